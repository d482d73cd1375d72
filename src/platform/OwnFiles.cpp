#include "OwnFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "FolderIdentity.h"
#include "Places.h"
#include "Settings.h"
#include "SharedRoutines.h"
#include "SingleInstance.h"

namespace {

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The folder part of a path as the system reads it ("a/link/.." stays: cleaned to "a" it
// would lead elsewhere than the system goes).
QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// The path a file written at `path` is written at: links at its end followed one after another,
// whether or not anything is there yet (a link leading to a file not written yet writes it).
QString FollowLinks(QString path) {
    for (int step = 0; step < 40; ++step) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(Native(path).c_str(), target, sizeof target);
        if (length <= 0) break;
        const QString to = QFile::decodeName(QByteArray(target, static_cast<int>(length)));
        path = to.startsWith(QLatin1Char('/')) ? to : FolderOf(path) + QLatin1Char('/') + to;
    }
    return path;
}

// The file (or folder) a path leads to now, links followed; unknown when nothing is there.
FolderIdentity IdentifyFile(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(Native(path).c_str(), &info) != 0) return {};
    return {static_cast<unsigned long long>(info.st_dev),
            static_cast<unsigned long long>(info.st_ino)};
}

// Where a path leads while part of it is not there yet: the nearest folder on its way that is
// (told by what it is) and the names below it.
struct Reach {
    FolderIdentity folder;
    QStringList rest;
    bool operator==(const Reach& other) const { return folder == other.folder && rest == other.rest; }
};

Reach ReachOf(const QString& path) {
    Reach reach;
    QString existing = path;
    while (!(reach.folder = IdentifyFolder(Native(existing))).known()) {
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash < 0 || existing == QLatin1String("/")) return {};
        const QString name = existing.mid(slash + 1);
        if (!name.isEmpty() && name != QLatin1String(".")) reach.rest.prepend(name);
        existing = slash == 0 ? QStringLiteral("/") : existing.left(slash);
    }
    return reach;
}

// True when `chosen` leads to the file `own`. Where neither is there yet, the same names below
// the same folder are the same file.
bool SameFile(const QString& chosen, const QString& own) {
    const FolderIdentity a = IdentifyFile(chosen);
    const FolderIdentity b = IdentifyFile(own);
    if (a.known() || b.known()) return a == b;
    const Reach c = ReachOf(chosen);
    return c.folder.known() && c == ReachOf(own);
}

// True when `chosen` is the folder `own` or lies inside it, however it is reached; for a folder
// not there yet, when its path goes through where that folder would be.
bool InsideFolder(const QString& chosen, const QString& own) {
    if (IdentifyFolder(Native(own)).known()) return IsSameOrInside(Native(chosen), Native(own));
    const Reach c = ReachOf(chosen);
    const Reach o = ReachOf(own);
    return o.folder.known() && c.folder == o.folder && c.rest.size() >= o.rest.size() &&
           c.rest.mid(0, o.rest.size()) == o.rest;
}

// A file that may be one lying in a folder of the program's under another name: one with more
// names than one (a hard link), or one mounted a second time by itself.
bool MayLieElsewhereToo(const QString& path) {
    struct stat info {};
    if (::stat(Native(path).c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    if (info.st_nlink > 1) return true;
#if defined(STATX_ATTR_MOUNT_ROOT)
    struct statx extra {};
    if (::statx(AT_FDCWD, Native(path).c_str(), 0, STATX_BASIC_STATS, &extra) == 0 &&
        (extra.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0) {
        return (extra.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    }
#endif
    return false;
}

// True when the folder `folder` holds the file `file` at any depth (links there not followed).
bool HoldsFile(const QString& folder, const FolderIdentity& file) {
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        struct stat info {};
        if (::lstat(Native(it.next()).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        if (FolderIdentity{static_cast<unsigned long long>(info.st_dev),
                           static_cast<unsigned long long>(info.st_ino)} == file) {
            return true;
        }
    }
    return false;
}

// One of the program's own: a file, or a folder with all that lies in it, and why the user may
// not name it. The first that holds the chosen file gives the reason.
struct Own {
    QString path;
    bool folder = false;
    QString why;
};

QString FolderWhy(const QString& folder, const char* whose, const char* holding) {
    return QStringLiteral("Folder %1 należy do %2 (%3).")
        .arg(folder, QString::fromUtf8(whose), QString::fromUtf8(holding));
}

// Every file the program reads or writes of itself. By folder wherever the program keeps a
// folder for itself alone, so that a file put there later is covered without a new line here;
// by name at the top of the install folder, which the setting may make a folder of the user's
// holding files of the user's too (and so data/pedigrees and html/help, not data and html).
std::vector<Own> OwnFiles() {
    const QString lockWhy = QStringLiteral(
        "To plik, po którym program poznaje, że już działa: zapisany innym tekstem nie "
        "pozwoliłby uruchomić programu.");
    std::vector<Own> own;
    own.push_back({RuntimeLockPath(), false, lockWhy});
    const QString config = QFileInfo(settings::FilePath()).absolutePath();
    own.push_back({config, true, FolderWhy(config, "programu", "jego ustawienia")});
    const QString cache = places::CacheFolder();
    own.push_back({cache, true,
                   FolderWhy(cache, "programu",
                             "ustawienia czcionek i strony zapisywane przed podglądem wydruku")});
    if (GetInstallPath().empty()) return own;

    const QString install = QString::fromStdU16String(GetInstallPath());
    const QString db = QString::fromStdU16String(DbFolder());
    own.push_back({QDir(db).filePath(QString::fromLatin1(kDataFolderLockFile)), false, lockWhy});
    for (const Text& file : {PigeonsDbPath(), ExtraDbPath()}) {
        const QString database = QString::fromStdU16String(file);
        // SQLite's journal files beside a database are part of it.
        for (const char* companion : {"", "-journal", "-wal", "-shm"}) {
            own.push_back({database + QLatin1String(companion), false,
                           QStringLiteral("To plik bazy danych programu: zapis w nim zniszczyłby "
                                          "dane hodowli.")});
        }
    }
    QStringList folders = QDir(db).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const Text& folder : {ImagesFolder(), DocumentsFolder(), NotesFolder()}) {
        const QString name = QFileInfo(QString::fromStdU16String(folder)).fileName();
        if (!folders.contains(name)) folders << name;
    }
    for (const QString& name : folders) {
        const QString folder = QDir(db).filePath(name);
        own.push_back({folder, true,
                       FolderWhy(folder, "danych programu", "zdjęcia, dokumenty, notatki gołębi")});
    }
    // What else lies in db: the notes and kept copies of a restore under way.
    own.push_back({db, true,
                   FolderWhy(db, "danych programu",
                             "baza danych, zdjęcia, dokumenty, notatki gołębi")});
    // The folders the program lays its bundled files out in, and writes its pedigree and list
    // previews in.
    const QString pedigrees = QDir(install).filePath(QStringLiteral("data/pedigrees"));
    own.push_back({pedigrees, true,
                   FolderWhy(pedigrees, "programu", "szablony rodowodów z ich obrazami")});
    const QString help = QDir(install).filePath(QStringLiteral("html/help"));
    own.push_back({help, true, FolderWhy(help, "programu", "strony pomocy")});
    const struct {
        const char* name;
        const char* what;
        const char* broken;
    } columnFiles[] = {
        {"rows.dat", "kolumny listy gołębi", "tę listę"},
        {"rows2.dat", "kolumny drukowanej listy gołębi", "jej wydruk"},
        {"rows3.dat", "kolumny wydruku wyników lotowych", "ten wydruk"},
    };
    for (const auto& file : columnFiles) {
        own.push_back({QDir(install).filePath(QString::fromLatin1(file.name)), false,
                       QStringLiteral("To plik, w którym program trzyma %1: zapis w nim zepsułby %2.")
                           .arg(QString::fromUtf8(file.what), QString::fromUtf8(file.broken))});
    }
    return own;
}

QString Refusal(const QString& path, const QString& why) {
    return QStringLiteral("Nie można zapisać do pliku:\n%1\n%2 Wybierz inny plik.").arg(path, why);
}

}  // namespace

QString WhyNotWriteOver(const QString& path) {
    if (path.isEmpty()) return {};
    const QString absolute = FollowLinks(
        path.startsWith(QLatin1Char('/')) ? path : QDir::currentPath() + QLatin1Char('/') + path);
    const std::vector<Own> own = OwnFiles();
    for (const Own& file : own) {
        if (file.folder ? InsideFolder(absolute, file.path) : SameFile(absolute, file.path))
            return Refusal(path, file.why);
    }
    // Only a file that may have other names is looked for in the program's folders.
    if (!MayLieElsewhereToo(absolute)) return {};
    const FolderIdentity identity = IdentifyFile(absolute);
    for (const Own& file : own) {
        if (file.folder && HoldsFile(file.path, identity)) return Refusal(path, file.why);
    }
    return {};
}
