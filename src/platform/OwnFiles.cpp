#include "OwnFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

#include "FolderIdentity.h"
#include "SharedRoutines.h"
#include "SingleInstance.h"

namespace {

std::string Native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The file (or folder) a path leads to now, links followed; unknown when nothing is there.
FolderIdentity IdentifyFile(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(Native(path).c_str(), &info) != 0) return {};
    return {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
}

// True when `chosen` leads to the file `own`. Where neither is there yet, the same name in the
// same folder is the same file.
bool SameFile(const QString& chosen, const QString& own) {
    const FolderIdentity a = IdentifyFile(chosen);
    const FolderIdentity b = IdentifyFile(own);
    if (a.known() || b.known()) return a == b;
    const QFileInfo c(chosen), o(own);
    return c.fileName() == o.fileName() &&
           IdentifyFolder(Native(c.absolutePath())) == IdentifyFolder(Native(o.absolutePath()));
}

QString Refusal(const QString& path, const QString& why) {
    return QStringLiteral("Nie można zapisać do pliku:\n%1\n%2 Wybierz inny plik.").arg(path, why);
}

}  // namespace

QString WhyNotWriteOver(const QString& path) {
    if (path.isEmpty()) return {};
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString lockWhy = QStringLiteral(
        "To plik, po którym program poznaje, że już działa: zapisany innym tekstem nie "
        "pozwoliłby uruchomić programu.");
    if (SameFile(absolute, RuntimeLockPath())) return Refusal(path, lockWhy);
    if (GetInstallPath().empty()) return {};
    const QString db = QString::fromStdU16String(DbFolder());
    if (SameFile(absolute, QDir(db).filePath(QString::fromLatin1(kDataFolderLockFile))))
        return Refusal(path, lockWhy);
    for (const Text& file : {PigeonsDbPath(), ExtraDbPath()}) {
        const QString database = QString::fromStdU16String(file);
        // SQLite's journal files beside a database are part of it.
        for (const char* companion : {"", "-journal", "-wal", "-shm"}) {
            if (SameFile(absolute, database + QLatin1String(companion))) {
                return Refusal(path, QStringLiteral("To plik bazy danych programu: zapis w nim "
                                                    "zniszczyłby dane hodowli."));
            }
        }
    }
    const QStringList folders = QDir(db).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : folders) {
        const QString folder = QDir(db).filePath(name);
        if (IsSameOrInside(Native(absolute), IdentifyFolder(Native(folder)))) {
            return Refusal(path, QStringLiteral("Folder %1 należy do danych programu (zdjęcia, "
                                                "dokumenty, notatki gołębi).")
                                     .arg(folder));
        }
    }
    return {};
}
