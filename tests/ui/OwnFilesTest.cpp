// No file the user names for the program to write replaces one of the program's own: the
// database files, whatever lies in db, the column files, the pedigree templates and help pages,
// the settings, the fonts' configuration and the pages written before a preview, the lock files;
// however the path reaches them (a link, a hard link, "..", a second mount).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "BundledFiles.h"
#include "ColumnLayout.h"
#include "DatabaseRestore.h"
#include "EksportListyDoHTML.h"
#include "MainDialog.h"
#include "OwnFiles.h"
#include "Pedigree.h"
#include "Places.h"
#include "PodgladHTML.h"
#include "Pomoc.h"
#include "Settings.h"
#include "SharedRoutines.h"
#include "SingleInstance.h"
#include "WindowTestSupport.h"
#include "menu/MainMenu.h"

static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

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
    static QString SettingsFolder() { return QFileInfo(settings::FilePath()).absolutePath(); }
    static QString RuntimeFolder() { return QFileInfo(RuntimeLockPath()).absolutePath(); }
};

// Second mounts made by a test, undone however the test ends.
class SecondMounts {
public:
    ~SecondMounts() {
        for (const QByteArray& point : points_) ::umount2(point.constData(), MNT_DETACH);
    }
    // Mounts the folder (or file) `what` again at `where` too; false when this system does not
    // let us.
    bool Add(const QString& what, const QString& where) {
        if (QFileInfo(what).isDir()) QDir().mkpath(where);
        const QByteArray point = QFile::encodeName(where);
        if (::mount(QFile::encodeName(what).constData(), point.constData(), nullptr, MS_BIND,
                    nullptr) != 0) {
            error_ = std::strerror(errno);
            return false;
        }
        points_.push_back(point);
        return true;
    }
    const std::string& error() const { return error_; }

private:
    std::vector<QByteArray> points_;
    std::string error_;
};

bool ExpectRefused(const QString& named, const QString& reason) {
    const QString why = WhyNotWriteOver(named);
    const bool refused = why.startsWith("Nie można zapisać do pliku:\n" + named + "\n") &&
                         why.contains(reason) && why.endsWith(" Wybierz inny plik.");
    EXPECT_TRUE(refused) << named.toStdString() << "\n  expected: " << reason.toStdString()
                         << "\n  got: " << why.toStdString();
    return refused;
}

// Every file the program keeps, each where the program itself finds it, is refused with its
// reason: by its own path, through a link to it (one leading nowhere yet for a file not written
// yet), a hard link, a path through "..", and through a second mount of the folder holding it.
// Files of the same names elsewhere, and a new file beside the program's in the install folder
// or the desktop's own folders, may be written.
TEST_F(OwnFilesTest, EveryFileTheProgramKeepsIsRefusedHoweverItIsNamed) {
    ASSERT_TRUE(LayOutBundledFiles());
    const QString install = places::InstallFolder();
    const QString db = Q(DbFolder());
    const QString cache = places::CacheFolder();
    QDir().mkpath(cache);
    Put(db + "/notes/7.html", "notatka");
    Put(db + "/ornivex6.lock", "");
    ColumnLayoutFile columns;
    columns.codes = {1, 2};
    columns.widths = {{1, 120}, {2, 60}};
    ASSERT_TRUE(columns.Write(ListLayoutPath()));
    ASSERT_TRUE(QFile::exists(Q(PigeonsDbPath())) && QFile::exists(settings::FilePath()));
    ASSERT_FALSE(QFile::exists(Q(ExportLayoutPath())));   // not written yet: its path is the program's

    const QString database = "To plik bazy danych programu: zapis w nim zniszczyłby dane hodowli.";
    const QString lock = "To plik, po którym program poznaje, że już działa";
    const auto programs = [](const QString& folder) {
        return "Folder " + folder + " należy do programu (";
    };
    const auto data = [](const QString& folder) {
        return "Folder " + folder + " należy do danych programu (";
    };
    struct Own {
        QString path;
        QString reason;
    };
    std::vector<Own> own;
    for (const Text& file : {PigeonsDbPath(), ExtraDbPath()}) {
        for (const char* companion : {"", "-journal", "-wal", "-shm"})
            own.push_back({Q(file) + companion, database});
    }
    own.push_back({db + "/ornivex6.lock", lock});
    own.push_back({RuntimeLockPath(), lock});
    own.push_back({db + "/notes/7.html", data(db + "/notes")});
    own.push_back({db + "/images/nowe.jpg", data(db + "/images")});
    own.push_back({Q(KeptCopyPath(PigeonsDbPath())), data(db)});   // what a restore keeps in db
    own.push_back({Q(ListLayoutPath()), "To plik, w którym program trzyma kolumny listy gołębi"});
    own.push_back({Q(ExportLayoutPath()), "To plik, w którym program trzyma kolumny drukowanej listy"});
    own.push_back({Q(FlightResultLayoutPath()), "kolumny wydruku wyników lotowych"});
    for (const QString& file : BundledFiles()) {
        own.push_back({install + "/" + file, programs(install + "/" + file.section('/', 0, 1))});
    }
    own.push_back({Q(CPomoc::HelpPagePath(u"help.html")), programs(install + "/html/help")});
    own.push_back({Q(PedigreeTemplatePath(3)), programs(install + "/data/pedigrees")});
    own.push_back({Q(PedigreePreviewPath()), programs(install + "/data/pedigrees")});
    own.push_back({Q(ListPreviewPath()), programs(install + "/data/pedigrees")});
    own.push_back({settings::FilePath(), programs(SettingsFolder())});
    own.push_back({cache + "/fonts.conf", programs(cache)});
    for (const char* page : {"ox_lista.html", "ox_wyniki.html", "wyniki.html"})
        own.push_back({places::OutputPage(page), programs(cache)});

    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString away = elsewhere.path();
    QDir().mkpath(away + "/linki");
    QDir().mkpath(away + "/twarde");
    SecondMounts mounts;
    std::vector<std::pair<QString, QString>> seconds;   // each folder the files lie in, mounted again
    for (const QString& root : {install, SettingsFolder(), cache, RuntimeFolder()}) {
        const QString second = away + "/drugie-" + QString::number(seconds.size());
        if (!mounts.Add(root, second)) break;
        seconds.emplace_back(root + "/", second + "/");
    }

    // A template mounted a second time by itself, over a file of the user's
    // (before the loop below gives it a second name).
    const QString mountedFile = away + "/zamontowany.html";
    Put(mountedFile, "");
    if (!seconds.empty() && mounts.Add(Q(PedigreeTemplatePath(3)), mountedFile))
        ExpectRefused(mountedFile, programs(install + "/data/pedigrees"));

    int number = 0;
    for (const Own& file : own) {
        const QFileInfo info(file.path);
        const QString folder = info.absolutePath();
        ExpectRefused(file.path, file.reason);
        ExpectRefused(folder + "/../" + QFileInfo(folder).fileName() + "/" + info.fileName(),
                      file.reason);
        const QString link = away + "/linki/" + QString::number(++number) + ".html";
        ASSERT_TRUE(QFile::link(file.path, link));
        ExpectRefused(link, file.reason);
        if (info.isFile()) {
            const QString hard = away + "/twarde/" + QString::number(number) + ".html";
            ASSERT_EQ(::link(QFile::encodeName(file.path).constData(),
                             QFile::encodeName(hard).constData()), 0)
                << std::strerror(errno);
            ExpectRefused(hard, file.reason);
        }
        for (const auto& [root, second] : seconds) {
            if (file.path.startsWith(root))
                ExpectRefused(second + file.path.mid(root.size()), file.reason);
        }
    }
    // A link to a folder of db, and the folder itself.
    ASSERT_TRUE(QFile::link(db + "/documents", away + "/dokumenty"));
    ExpectRefused(away + "/dokumenty/lista.html", data(db + "/documents"));
    ExpectRefused(db + "/notes", data(db + "/notes"));

    Put(away + "/kopia/pigeons.db", "kopia");
    Put(away + "/rows.dat", "inne");
    Put(away + "/lista.html", "lista");
    ASSERT_EQ(::link(QFile::encodeName(away + "/lista.html").constData(),
                     QFile::encodeName(away + "/lista-2.html").constData()), 0);
    for (const QString& free : {away + "/kopia/pigeons.db", away + "/rows.dat", away + "/rows2.dat",
                                away + "/lista.html", away + "/lista-2.html",
                                install + "/lista.html",   // the install folder may be the user's own
                                install + "/kopia/pigeons.db", install + "/data/lista.html",
                                QFileInfo(cache).absolutePath() + "/lista.html",
                                QFileInfo(SettingsFolder()).absolutePath() + "/lista.html",
                                RuntimeFolder() + "/lista.html"}) {
        EXPECT_EQ(WhyNotWriteOver(free), QString()) << free.toStdString();
    }
    if (seconds.size() < 4) GTEST_SKIP() << "no second mount can be made here: " << mounts.error();
}

// "Zapisz listę do pliku..." in the real chooser, the way a user answers it: the bird list's
// column file named is refused with the reason, before any question whether to replace it, and
// the chooser stays open; so is a pedigree template named through a link; the file named next is
// written. Both files of the program stay byte for byte as they were.
TEST_F(OwnFilesTest, SavingTheListOverTheProgramsFilesInTheChooserLeavesThemAsTheyWere) {
    ASSERT_TRUE(LayOutBundledFiles());
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"PL-0123-24-1");
    ColumnLayoutFile columns;
    columns.codes = {1, 2, 3};
    columns.widths = {{1, 120}, {2, 60}, {3, 80}};
    ASSERT_TRUE(columns.Write(ListLayoutPath()));
    const QString rows = Q(ListLayoutPath());
    const QString pedigree = Q(PedigreeTemplatePath(3));
    const QByteArray rowsBefore = Bytes(rows);
    const QByteArray pedigreeBefore = Bytes(pedigree);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString link = elsewhere.filePath("rodowod.html");
    ASSERT_TRUE(QFile::link(pedigree, link));
    const QString chosen = elsewhere.filePath("lista.html");
    CMainDialog& main = Open();

    // The user: types each name into the chooser's name field over what it shows, closes a list
    // of completions that opens over it, presses Enter, and answers every message with its first
    // button ("Tak" to a question whether to replace a file).
    QStringList typed{rows, link, chosen};
    QStringList shown;
    enum class Step { Type, Enter, Wait } step = Step::Type;
    int waited = 0;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (QWidget* completions = QApplication::activePopupWidget())
            return QTest::keyClick(completions, Qt::Key_Escape);
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            shown << box->text();
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            (yes ? yes : box->buttons().constFirst())->click();
            step = Step::Type;
            return;
        }
        auto* chooser = qobject_cast<QFileDialog*>(modal);
        auto* name = chooser ? chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (!name) return;
        if (step == Step::Type) {
            if (typed.isEmpty()) return chooser->reject();
            // A click in the field gives it the focus back from the message that was there.
            QApplication::setActiveWindow(chooser);
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, typed.takeFirst());
            step = Step::Enter;
        } else if (step == Step::Enter) {
            // Posted, so that the chooser's answer (a message of its own) runs outside this call.
            QCoreApplication::postEvent(
                name, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            step = Step::Wait;
            waited = 0;
        } else if (++waited > 250) {
            ADD_FAILURE() << "Enter in the chooser did nothing: " << name->text().toStdString();
            chooser->reject();
        }
    });
    user.start(20);
    seams::SetTestMode(false);
    seams::QueueModalHandler([&](Dialog& window) {
        QTest::mouseClick(window.Item(CEksportListyDoHTML::kSaveButton), Qt::LeftButton);
        return IDCANCEL;
    });
    main.RunCommand(kCmdPrintCategory);
    seams::SetTestMode(true);
    user.stop();

    EXPECT_EQ(shown, (QStringList{WhyNotWriteOver(rows), WhyNotWriteOver(link)}))
        << shown.join("\n---\n").toStdString();
    EXPECT_TRUE(shown.value(0).startsWith("Nie można zapisać do pliku:\n" + rows +
                                          "\nTo plik, w którym program trzyma kolumny listy gołębi"));
    EXPECT_EQ(Bytes(rows), rowsBefore);
    EXPECT_EQ(Bytes(pedigree), pedigreeBefore);
    EXPECT_TRUE(Bytes(chosen).startsWith("\xFF\xFE<"));
    EXPECT_TRUE(typed.isEmpty());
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
