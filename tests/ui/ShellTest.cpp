// The desktop services: copying a folder tree (the database backup and restore) with the
// question before each replaced file, finding the calculator, and the scripted choosers.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include "Seams.h"
#include "Shell.h"

namespace {

// Write makes the parent folders first, so a caller can name a file several levels below a folder
// that does not exist yet. A failed open ends only this helper, as ASSERT in a void function does;
// the calling test goes on, with the failure recorded.
void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as the marker "<missing>", so a comparison against the
// expected contents fails with a readable value instead of an empty one.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// In the fixture the source holds three files and the target already holds two of them with other
// contents, so exactly pigeons.db and images/1000.jpg collide, while notes/7.html is new to the
// target.
class CopyFolderTreeTest : public ::testing::Test {
protected:
    // Reset clears the scripted answers and recorded calls left by earlier tests; TearDown repeats
    // it so that nothing scripted here leaks into later tests.
    void SetUp() override {
        seams::Reset();
        source_ = dir_.filePath(QStringLiteral("db"));
        // The target lies two levels down under "kopia"; the bind-mount test mounts that parent a
        // second time.
        target_ = dir_.filePath(QStringLiteral("kopia/OXKopiaDanych"));
        Write(source_ + QStringLiteral("/pigeons.db"), "nowa baza");
        Write(source_ + QStringLiteral("/images/1000.jpg"), "nowe zdjęcie");
        Write(source_ + QStringLiteral("/notes/7.html"), "notatka");
        Write(target_ + QStringLiteral("/pigeons.db"), "stara baza");
        Write(target_ + QStringLiteral("/images/1000.jpg"), "stare zdjęcie");
    }
    void TearDown() override { seams::Reset(); }
    QString Source(const char* name) const { return source_ + QLatin1Char('/') + QLatin1String(name); }
    QString Target(const char* name) const { return target_ + QLatin1Char('/') + QLatin1String(name); }

    QTemporaryDir dir_;
    QString source_, target_;
};

// Answers are used in the order the questions come, images/1000.jpg before pigeons.db, so YES
// replaces the picture and NO keeps the old database.
TEST_F(CopyFolderTreeTest, EachExistingFileIsAskedAboutAndNewFilesAreCopiedSilently) {
    seams::ScriptMessageBoxAnswers({IDYES, IDNO});  // images/1000.jpg first, then pigeons.db
    EXPECT_TRUE(shell::CopyFolderTree(source_, target_));
    ASSERT_EQ(seams::MessageBoxCalls().size(), 2u);
    EXPECT_TRUE(seams::MessageBoxCalls()[0].text.contains(QStringLiteral("1000.jpg")));
    // Only the low four bits of the flags are compared, where the button set sits, so other bits
    // set alongside do not affect the check.
    EXPECT_EQ(seams::MessageBoxCalls()[0].flags & 0xF, MB_YESTOALLNOCANCEL);
    EXPECT_EQ(Read(Target("images/1000.jpg")), QByteArray("nowe zdjęcie"));
    EXPECT_EQ(Read(Target("pigeons.db")), QByteArray("stara baza"));  // "No" keeps it
    EXPECT_EQ(Read(Target("notes/7.html")), QByteArray("notatka"));
    // The declined file must leave no ".oxcopy-part" file beside it.
    EXPECT_FALSE(QFile::exists(Target("pigeons.db.oxcopy-part")));
}

// A file that is mostly holes (a picture of 100 GB of which a few bytes were ever written) is
// copied as it is: its bytes where it has them and holes elsewhere, so the copy takes as long
// and as much room as its bytes do, and fits a disk of a few MB.
TEST_F(CopyFolderTreeTest, AFileOfHolesIsCopiedAsHolesAndFitsASmallDisk) {
    // mounting tmpfs needs mount privileges; where the call fails the test is skipped, not failed.
    const QString disk = dir_.filePath(QStringLiteral("maly-dysk"));
    QDir().mkpath(disk);
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                "size=4m") != 0) {
        GTEST_SKIP() << "no disk can be mounted here: " << std::strerror(errno);
    }
    // The guard's destructor detaches the small disk however the test ends, even after a failed
    // ASSERT; MNT_DETACH unmounts lazily, even while the disk is still busy.
    struct Unmount {
        QString at;
        ~Unmount() { ::umount2(QFile::encodeName(at).constData(), MNT_DETACH); }
    } unmount{disk};
    // 100ull << 30 is 107,374,182,400 bytes, 25,600 times the 4 MB disk, so only a copy that keeps
    // the holes can fit.
    constexpr unsigned long long kSize = 100ull << 30;
    const std::string picture = QFile::encodeName(Source("images/wielkie.jpg")).toStdString();
    // "koniec" is 6 bytes, so written at kSize - 6 it ends exactly on the last byte and gives the
    // file its full length; the middle piece starts at 53,687,091,200.
    const std::vector<std::pair<unsigned long long, std::string>> written = {
        {0, "początek"}, {kSize / 2, "środek"}, {kSize - 6, "koniec"}};
    {
        // Seeking past the end and writing leaves the skipped ranges unwritten; the stream closes
        // at the closing brace, before the size is checked.
        std::fstream file(picture, std::ios::out | std::ios::binary);
        for (const auto& [at, text] : written) {
            file.seekp(static_cast<std::streamoff>(at));
            file << text;
        }
    }
    ASSERT_EQ(std::filesystem::file_size(picture), kSize);

    const QString target = disk + QStringLiteral("/OXKopiaDanych");
    // The destination does not exist yet, so nothing collides and no question is asked.
    ASSERT_TRUE(shell::CopyFolderTree(source_, target));
    const std::string copy = QFile::encodeName(target + "/images/wielkie.jpg").toStdString();
    EXPECT_EQ(std::filesystem::file_size(copy), kSize);
    std::ifstream file(copy, std::ios::binary);
    for (const auto& [at, text] : written) {
        // The buffer is prefilled with '?', so a short read shows up as a mismatch rather than
        // passing.
        std::string read(text.size(), '?');
        file.seekg(static_cast<std::streamoff>(at));
        file.read(read.data(), static_cast<std::streamsize>(read.size()));
        EXPECT_EQ(read, text) << at;
    }
    // Offset kSize / 4 lies in the hole between the start and the middle, and a hole reads back as
    // zero bytes.
    std::string between(16, '?');
    file.seekg(static_cast<std::streamoff>(kSize / 4));
    file.read(between.data(), static_cast<std::streamsize>(between.size()));
    EXPECT_EQ(between, std::string(16, '\0'));
    // The small file must still arrive after the huge one.
    EXPECT_EQ(Read(target + "/notes/7.html"), QByteArray("notatka"));
}

// One IDYESTOALL answers every later collision too: two files collide, yet only one question is
// asked.
TEST_F(CopyFolderTreeTest, YesToAllAsksOnce) {
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    EXPECT_TRUE(shell::CopyFolderTree(source_, target_));
    EXPECT_EQ(seams::MessageBoxCalls().size(), 1u);
    EXPECT_EQ(Read(Target("images/1000.jpg")), QByteArray("nowe zdjęcie"));
    EXPECT_EQ(Read(Target("pigeons.db")), QByteArray("nowa baza"));
}

TEST_F(CopyFolderTreeTest, CancelStopsAndReportsFailure) {
    seams::ScriptMessageBoxAnswers({IDCANCEL});
    // Cancelling reports failure, so a caller can treat the backup as not made.
    EXPECT_FALSE(shell::CopyFolderTree(source_, target_));
    EXPECT_EQ(Read(Target("images/1000.jpg")), QByteArray("stare zdjęcie"));
    EXPECT_EQ(Read(Target("pigeons.db")), QByteArray("stara baza"));
    EXPECT_FALSE(QFile::exists(Target("notes/7.html")));  // nothing after the cancel
}

// The fresh destination holds nothing, so no question may be asked. Times are compared in whole
// seconds.
TEST_F(CopyFolderTreeTest, CopyKeepsTheModificationTime) {
    const QString fresh = dir_.filePath(QStringLiteral("nowa"));
    ASSERT_TRUE(shell::CopyFolderTree(source_, fresh));
    EXPECT_EQ(QFileInfo(fresh + QStringLiteral("/pigeons.db")).lastModified().toSecsSinceEpoch(),
              QFileInfo(Source("pigeons.db")).lastModified().toSecsSinceEpoch());
    EXPECT_TRUE(seams::MessageBoxCalls().empty());
}

// A link is followed out of the copied folder only: one that leads into it, to it or to the
// destination through a second mount of their disk (a bind mount) is the same folder all the
// same, and is not copied again beneath the copy.
TEST_F(CopyFolderTreeTest, ALinkThroughASecondMountIntoTheSourceOrTheDestinationIsNotFollowed) {
    // Each bind mount that succeeded is detached when the test ends, whatever way it ends.
    struct Mounts {
        std::vector<QString> at;
        ~Mounts() {
            for (const QString& point : at) ::umount2(QFile::encodeName(point).constData(), MNT_DETACH);
        }
    } mounts;
    // bind records a mount point only when the mount succeeds; on failure it returns false and
    // leaves errno for the skip message.
    const auto bind = [&](const QString& what, const QString& where) {
        QDir().mkpath(where);
        if (::mount(QFile::encodeName(what).constData(), QFile::encodeName(where).constData(),
                    nullptr, MS_BIND, nullptr) != 0) {
            return false;
        }
        mounts.at.push_back(where);
        return true;
    };
    const QString secondDb = dir_.filePath(QStringLiteral("drugie wejscie"));
    const QString secondCopies = dir_.filePath(QStringLiteral("trzecie-wejscie"));
    // If the first bind fails, the second is not tried, so errno is the first mount's.
    if (!bind(source_, secondDb) || !bind(dir_.filePath(QStringLiteral("kopia")), secondCopies)) {
        GTEST_SKIP() << "no second mount can be made here: " << std::strerror(errno);
    }
    const QString elsewhere = dir_.filePath(QStringLiteral("inny-dysk"));
    Write(elsewhere + QStringLiteral("/2000.jpg"), "zdjęcie z innego dysku");
    // "daleko" leads outside both trees and is followed. "cala-baza" reaches the source itself
    // through the second mount, "notatki" a folder inside it, and "kopie" the folder holding the
    // destination.
    ASSERT_TRUE(QFile::link(elsewhere, Source("daleko")));
    ASSERT_TRUE(QFile::link(secondDb, Source("cala-baza")));
    ASSERT_TRUE(QFile::link(secondDb + QStringLiteral("/notes"), Source("notatki")));
    ASSERT_TRUE(QFile::link(secondCopies, Source("kopie")));

    shell::CopyOptions options;
    options.followFolderLinks = true;
    // Two files already collide in the target and no answers are scripted here.
    options.replaceAll = true;
    ASSERT_TRUE(shell::CopyFolderTree(source_, target_, nullptr, options));
    // A followed link is copied as a real folder under the link's name.
    EXPECT_EQ(Read(Target("daleko/2000.jpg")), QByteArray("zdjęcie z innego dysku"));
    EXPECT_EQ(Read(Target("notes/7.html")), QByteArray("notatka"));
    for (const char* notFollowed : {"cala-baza", "notatki", "kopie"}) {
        EXPECT_FALSE(QFileInfo::exists(Target(notFollowed))) << notFollowed;
    }
}

// The destination lies inside the source. The nested copy must be skipped while walking the
// source, or the copy would descend into what it is writing.
TEST_F(CopyFolderTreeTest, DestinationInsideTheSourceIsNotCopiedIntoItself) {
    const QString inside = source_ + QStringLiteral("/OXKopiaDanych");
    EXPECT_TRUE(shell::CopyFolderTree(source_, inside));
    EXPECT_EQ(Read(inside + QStringLiteral("/images/1000.jpg")), QByteArray("nowe zdjęcie"));
    EXPECT_FALSE(QFileInfo::exists(inside + QStringLiteral("/OXKopiaDanych")));
}

TEST_F(CopyFolderTreeTest, FolderCopiedOntoItselfStaysWhole) {
    // source + "/." names the same folder by another path; it is copied onto itself without a
    // question and stays intact. A source that does not exist gives false.
    EXPECT_TRUE(shell::CopyFolderTree(source_, source_ + QStringLiteral("/.")));
    EXPECT_EQ(Read(Source("pigeons.db")), QByteArray("nowa baza"));
    EXPECT_TRUE(seams::MessageBoxCalls().empty());
    EXPECT_FALSE(shell::CopyFolderTree(dir_.filePath(QStringLiteral("brak")), target_));
}

class PathGuard {
public:
    // The old PATH is saved before the new one is set and is put back by the destructor.
    explicit PathGuard(const QString& path) : saved_(qgetenv("PATH")) { qputenv("PATH", QFile::encodeName(path)); }
    ~PathGuard() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

TEST(ShellTest, CalculatorIsTheFirstOneFoundOnThePath) {
    seams::Reset();
    QTemporaryDir bin;
    // Both scripts get owner execute permission, and mate-calc is expected though xcalc sorts
    // first, so the search prefers mate-calc.
    for (const char* name : {"xcalc", "mate-calc"}) {
        const QString path = bin.filePath(QLatin1String(name));
        Write(path, "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    {
        PathGuard guard(bin.path());
        EXPECT_EQ(shell::FindCalculator(), bin.filePath(QStringLiteral("mate-calc")));
        EXPECT_TRUE(shell::StartCalculator());
        ASSERT_EQ(seams::StartedPrograms().size(), 1u);
        EXPECT_EQ(seams::StartedPrograms()[0], bin.filePath(QStringLiteral("mate-calc")));
    }
    QTemporaryDir empty;
    PathGuard guard(empty.path());
    EXPECT_TRUE(shell::FindCalculator().isEmpty());
    EXPECT_FALSE(shell::StartCalculator());
    // The failed start adds nothing, so the count stays at the one earlier start.
    EXPECT_EQ(seams::StartedPrograms().size(), 1u);
    seams::Reset();
}

// The desktop's opener says whether a program took the document: one that finds none fails,
// one that keeps running is running the program.
TEST(ShellTest, OpeningADocumentFailsWhenNoProgramTakesIt) {
    QTemporaryDir bin;
    const QString opener = bin.filePath(QStringLiteral("xdg-open"));
    const QString log = bin.filePath(QStringLiteral("log"));
    // Each script logs its first argument, then runs the given body; quoting keeps the log path
    // one word.
    const auto script = [&](const QByteArray& body) {
        Write(opener, "#!/bin/sh\necho \"$1\" >> '" + QFile::encodeName(log) + "'\n" + body);
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    const QString document = bin.filePath(QStringLiteral("umowa 1.pdf"));
    // The fake opener comes first on PATH, and /usr/bin and /bin follow so that sh and sleep are
    // found.
    PathGuard guard(bin.path() + QStringLiteral(":/usr/bin:/bin"));
    script("echo \"no method available\" >&2\nexit 3\n");
    EXPECT_FALSE(OpenWithDesktopProgram(document));
    script("exit 0\n");
    EXPECT_TRUE(OpenWithDesktopProgram(document));
    script("sleep 5\n");
    EXPECT_TRUE(OpenWithDesktopProgram(document));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The path, space included, must arrive as one argument on each of the three calls.
    EXPECT_EQ(file.readAll().count(QFile::encodeName(document) + "\n"), 3);
}

TEST(ShellTest, ChoosersTakeScriptedPathsAndEmptyMeansCancelled) {
    seams::Reset();
    // Each chooser takes the next scripted path; once they run out, the chooser gets an empty
    // answer, meaning cancelled.
    seams::ScriptPaths({QStringLiteral("/tmp/wyniki"), QStringLiteral("/tmp/kopie")});
    // The default extension is added: "/tmp/wyniki" becomes "/tmp/wyniki.html".
    EXPECT_EQ(GetSaveFileName(nullptr, QStringLiteral("Plik HTML"), QStringLiteral("html"),
                              QStringLiteral("*.html")),
              QStringLiteral("/tmp/wyniki.html"));
    QString folder = QStringLiteral("unchanged");
    EXPECT_TRUE(shell::ChooseFolder(folder, QStringLiteral("Wybierz folder")));
    EXPECT_EQ(folder, QStringLiteral("/tmp/kopie"));
    // A cancelled ChooseFolder returns false and leaves the folder as it was.
    EXPECT_FALSE(shell::ChooseFolder(folder, QStringLiteral("Wybierz folder")));
    EXPECT_EQ(folder, QStringLiteral("/tmp/kopie"));
    EXPECT_TRUE(GetOpenFileName(nullptr, QStringLiteral("All Files (*.*)|*.*||")).isEmpty());
    // Cancelled calls are recorded too: the two answered ones and the two cancelled ones make
    // four.
    ASSERT_EQ(seams::ChooserCalls().size(), 4u);
    EXPECT_EQ(seams::ChooserCalls()[0].filter, QStringLiteral("Plik HTML"));
    EXPECT_TRUE(shell::Open(QStringLiteral("http://example.invalid/")));
    EXPECT_EQ(seams::OpenedDocuments().size(), 1u);
    seams::Reset();
}

// Description and pattern alternate between '|' marks and "||" ends the list. Patterns split on
// ';' and spaces are listed in brackets, space-separated, after the description. A bracket listing
// the same patterns is rewritten, as "(*.jpg;*.jpeg)" becomes "(*.jpg *.jpeg)".
TEST(ShellTest, FilterTextsBecomeQtFilters) {
    EXPECT_EQ(FileFilterForQt(QStringLiteral(
                  "JPEG files (*.jpg;*.jpeg)|*.jpg; *.jpeg|Bitmap files (*.bmp)|*.bmp|All Files (*.*)|*.*||")),
              QStringLiteral("JPEG files (*.jpg *.jpeg);;Bitmap files (*.bmp);;All Files (*.*)"));
    // A description with no pattern gets "(*)".
    EXPECT_EQ(FileFilterForQt(QStringLiteral("Plik HTML")), QStringLiteral("Plik HTML (*)"));
    // Each pattern shows once; brackets that name other patterns than the real ones stay and
    // the real ones follow, so the dialog still filters by what the program asked for.
    EXPECT_EQ(FileFilterForQt(QStringLiteral("Pliki tekstowe (*.txt)|*.txt|Wszystkie pliki (*.*)|*.*||")),
              QStringLiteral("Pliki tekstowe (*.txt);;Wszystkie pliki (*.*)"));
    // The bracket "(*.doc;*.xls)" differs from the real "*.doc *.docx", so it stays and the real
    // list follows; "Wszystkie pliki" with no bracket gets "(*.*)".
    EXPECT_EQ(FileFilterForQt(QStringLiteral("Dokumenty (*.doc;*.xls)|*.doc; *.docx|Wszystkie pliki|*.*")),
              QStringLiteral("Dokumenty (*.doc;*.xls) (*.doc *.docx);;Wszystkie pliki (*.*)"));
}

TEST(ShellTest, PrintingGoesToThePdfFileWhileItIsSet) {
    QPrinter printer;
    EXPECT_FALSE(PreparePrinter(printer, nullptr, false));  // tests never reach a printer
    seams::SetPrintToPdf(QStringLiteral("/tmp/wydruk.pdf"));
    EXPECT_TRUE(PreparePrinter(printer, nullptr, true));
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(printer.outputFileName(), QStringLiteral("/tmp/wydruk.pdf"));
    // Clearing the PDF file keeps later tests from printing to it.
    seams::SetPrintToPdf({});
}

}  // namespace
