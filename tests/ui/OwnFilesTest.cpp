// No file the user names for the program to write replaces one of the program's own: the
// database files, whatever lies in the folders under db, the lock files; however the path
// reaches them (a link, "..").
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "EksportListyDoHTML.h"
#include "OwnFiles.h"
#include "PodgladHTML.h"
#include "SharedRoutines.h"
#include "SingleInstance.h"
#include "WindowTestSupport.h"

namespace {

class OwnFilesTest : public MainWindowTest {
protected:
    static QString Q(const Text& text) { return QString::fromStdU16String(text); }
    static void Put(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray Bytes(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<brak>");
    }
};

TEST_F(OwnFilesTest, TheProgramsOwnFilesAreRefusedWithTheirReason) {
    const QString db = Q(DbFolder());
    const QString here = folder_.path();
    ASSERT_TRUE(QFile::exists(Q(PigeonsDbPath())));
    ASSERT_TRUE(QFile::exists(Q(ExtraDbPath())));
    Put(db + "/notes/7.html", "notatka");
    Put(db + "/ornivex6.lock", "");
    Put(here + "/kopia/pigeons.db", "kopia");
    ASSERT_TRUE(QFile::link(Q(PigeonsDbPath()), here + "/skrot.db"));
    ASSERT_TRUE(QFile::link(db + "/documents", here + "/dokumenty"));

    const QString database = "To plik bazy danych programu";
    const QString lock = "po którym program poznaje, że już działa";
    const struct {
        QString path;
        QString reason;   // empty: the file may be written
    } rows[] = {
        {Q(PigeonsDbPath()), database},
        {Q(ExtraDbPath()), database},
        {Q(PigeonsDbPath()) + "-journal", database},
        {here + "/skrot.db", database},                       // a link to it
        {db + "/../db/./pigeons.db", database},
        {db + "/notes/7.html", "Folder " + db + "/notes należy do danych programu"},
        {db + "/images/nowy.html", "Folder " + db + "/images należy do danych programu"},
        {here + "/dokumenty/lista.html", "Folder " + db + "/documents należy do danych programu"},
        {db + "/notes", "Folder " + db + "/notes należy do danych programu"},
        {db + "/ornivex6.lock", lock},
        {RuntimeLockPath(), lock},
        {here + "/lista.html", ""},
        {here + "/kopia/pigeons.db", ""},                     // a file of the same name elsewhere
    };
    for (const auto& row : rows) {
        const QString why = WhyNotWriteOver(row.path);
        if (row.reason.isEmpty()) {
            EXPECT_EQ(why, QString()) << row.path.toStdString();
        } else {
            EXPECT_TRUE(why.startsWith("Nie można zapisać do pliku:\n" + row.path + "\n") &&
                        why.contains(row.reason) && why.endsWith(" Wybierz inny plik."))
                << row.path.toStdString() << ": " << why.toStdString();
        }
    }
}

// "Zapisz listę do pliku...": the data folder's lock file chosen is refused, saying why, and the
// chooser asks again; the file named next is written. A printout to a PDF file named as the
// database is refused too, and the database stays as it was.
TEST_F(OwnFilesTest, ASaveChooserAndAPrintoutToAFileRefuseThemAndWriteNothingThere) {
    const QString lockPath = Q(DbFolder()) + "/ornivex6.lock";
    Put(lockPath, "4242\nornivex6\nstajnia\n");
    const QString chosen = folder_.filePath("lista.html");
    seams::ScriptPaths({lockPath, chosen});
    CEksportListyDoHTML list;
    list.birdIds = {AddBird(0, u"1")};
    seams::QueueModalHandler([](Dialog& window) {
        window.RunCommand(CEksportListyDoHTML::kSaveButton);
        return IDCANCEL;
    });
    list.DoModal();
    ASSERT_EQ(seams::ChooserCalls().size(), 2u);
    ASSERT_EQ(MessageTexts().size(), 1);
    EXPECT_EQ(MessageTexts()[0], WhyNotWriteOver(lockPath));
    EXPECT_TRUE(MessageTexts()[0].startsWith("Nie można zapisać do pliku:\n" + lockPath));
    EXPECT_EQ(Bytes(lockPath), "4242\nornivex6\nstajnia\n");
    EXPECT_TRUE(Bytes(chosen).startsWith("\xFF\xFE<"));

    seams::Reset();
    const QByteArray database = Bytes(Q(PigeonsDbPath()));
    seams::SetPrintToPdf(Q(PigeonsDbPath()));
    seams::SetModalHandler([](Dialog& window) {
        window.RunCommand(1231);   // "Drukuj"
        return IDCANCEL;
    });
    CPodgladHTML preview;
    preview.path = folder_.filePath("lista.html").toStdU16String();
    ASSERT_TRUE(list.BuildListHtml(preview.path));
    preview.DoModal();
    seams::SetPrintToPdf({});
    seams::SetModalHandler({});
    EXPECT_EQ(MessageTexts(), QStringList{WhyNotWriteOver(Q(PigeonsDbPath()))});
    EXPECT_EQ(Bytes(Q(PigeonsDbPath())), database);
}

}  // namespace
