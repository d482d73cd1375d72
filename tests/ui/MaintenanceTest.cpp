// Database maintenance driven by control id through the seams: the SQL console, the
// pigeon-database management window with its purge, backup and restore of the db folder, and
// the import of a version-5 folder from the main window. What they do is read back from the files.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <chrono>
#include <future>
#include <map>
#include <thread>
#include <memory>

#include "../SmallDisk.h"
#include "DataStore.h"
#include "DatabaseRestore.h"
#include "Globals.h"
#include "ImportujDaneZWersji5.h"
#include "KonsolaSQL.h"
#include "ListView.h"
#include "ZakladkaListaPsow.h"
#include "MainDialog.h"
#include "Settings.h"
#include "SharedRoutines.h"
#include "StandardControls.h"
#include "V5FolderWriter.h"
#include "WindowTestSupport.h"
#include "ZarzadzajBazaGolebi.h"

namespace {

namespace fs = std::filesystem;

class MaintenanceTest : public MainWindowTest {
protected:
    void TearDown() override {
        gFileBytesStep = nullptr;
        MainWindowTest::TearDown();
    }

    // The disk that held `folder` goes away (see Unplug) the `nth` time a file whose name ends
    // with `name` is about to be opened to be read or written whole; true once it went.
    static std::shared_ptr<bool> UnplugAsOpened(const QString& name, int nth, const QString& folder,
                                                const QString& beneath) {
        auto unplugged = std::make_shared<bool>(false);
        auto seen = std::make_shared<int>(0);
        gFileBytesStep = [=](const std::string& file, FileBytesStep step) {
            if (step == FileBytesStep::Open && QString::fromStdString(file).endsWith(name) &&
                ++*seen == nth) {
                *unplugged = true;
                Unplug(folder, beneath);
            }
            return 0;
        };
        return unplugged;
    }

    template <class D>
    static int Run(D& dialog, std::function<void(D&)> hands) {
        seams::QueueModalHandler([&](Dialog&) {
            hands(dialog);
            return dialog.HasEnded() ? dialog.EndCode() : IDCANCEL;
        });
        return dialog.DoModal();
    }

    static long long Query(const Text& sql, const Text& file = PigeonsDbPath()) {
        SqlDatabase db(file);
        return db.QueryInt64(sql, {}, -99);
    }

    // The folder the tests' backups are made in (each backup its "OXKopiaDanych" there).
    QString BackupsFolder() const {
        const QString backups = folder_.filePath("kopie");
        QDir().mkpath(backups);
        return backups;
    }

    static void Put(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Every file under `folder` with its bytes, by its path within the folder.
    static std::map<QString, QByteArray> FilesIn(const QString& folder) {
        std::map<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            files[QDir(folder).relativeFilePath(file.fileName())] =
                file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
        }
        return files;
    }

    // A whole backup without a mark, made once while the backup disk was not plugged in: the
    // database files of `backup` and pictures and notes of its own, each beginning "star".
    QString BackupBeneathTheMountPoint(const QString& backup) const {
        const QString beneath = folder_.filePath("pod-dyskiem");
        for (const char* name : {"pigeons.db", "dodatkowe_informacje.db"}) {
            QDir().mkpath(beneath);
            QFile::copy(backup + "/" + name, beneath + "/" + name);
        }
        for (const char* name : {"a", "b", "c"}) {
            Put(beneath + "/images/" + name + ".jpg", "stary obraz");
        }
        Put(beneath + "/notes/7.html", "stara notatka");
        // What a copy cut short there once left: a backup clearing its own leftovers must not
        // reach it.
        Put(beneath + "/images/d.jpg.oxcopy-part", "niedokończony obraz");
        return beneath;
    }

    // The disk that held `folder` goes away: its path now leads to `beneath`, the folder under
    // the mount point. What was on the disk stays reachable for the program's open folders only,
    // here at `folder` + ".odlaczony".
    static void Unplug(const QString& folder, const QString& beneath) {
        ASSERT_TRUE(QDir().rename(folder, folder + ".odlaczony"));
        ASSERT_TRUE(QDir().rename(beneath, folder));
    }

    static std::vector<int> BirdsOnDisk() {
        std::vector<int> ids;
        SqlDatabase db(PigeonsDbPath());
        SqlStatement st = db.Prepare(u"SELECT id FROM pigeons ORDER BY id;");
        while (st.NextRow()) ids.push_back(st.Int(0));
        return ids;
    }
};

TEST_F(MaintenanceTest, SqlConsoleRunsOnTheChosenFileAndShowsWhatSqliteRefused) {
    CKonsolaSQL console;
    Run<CKonsolaSQL>(console, [](CKonsolaSQL& c) {
        EXPECT_EQ(c.Combo(CKonsolaSQL::kFileCombo)->GetCurSel(), -1);
        c.SetItemText(CKonsolaSQL::kSqlEdit, u"INSERT INTO hodowla(nazwahodowli) VALUES ('Konsola');");
        c.RunCommand(CKonsolaSQL::kRunButton);  // no file chosen: nothing runs, and it says so
        EXPECT_EQ(Query(u"SELECT count(*) FROM hodowla;"), 0);
        EXPECT_EQ(MessageTexts(), QStringList{"Polecenie nie zostało wykonane. Wybierz z listy "
                                              "plik bazy danych, na którym ma działać."});
        EXPECT_EQ(c.focusWidget(), c.Item(CKonsolaSQL::kFileCombo));

        c.Combo(CKonsolaSQL::kFileCombo)->SetCurSel(0);
        c.RunCommand(CKonsolaSQL::kRunButton);
        c.SetItemText(CKonsolaSQL::kSqlEdit, u"INSRT INTO hodowla VALUES (1);");
        c.RunCommand(CKonsolaSQL::kRunButton);
        c.SetItemText(CKonsolaSQL::kSqlEdit, u"   ");
        c.RunCommand(CKonsolaSQL::kRunButton);

        c.Combo(CKonsolaSQL::kFileCombo)->SetCurSel(1);
        c.SetItemText(CKonsolaSQL::kSqlEdit, u"INSERT INTO statusy(nazwa) VALUES ('a'); "
                                             u"INSERT INTO statusy(nazwa) VALUES ('b');");
        c.RunCommand(CKonsolaSQL::kRunButton);
    });
    EXPECT_EQ(Query(u"SELECT count(*) FROM hodowla WHERE nazwahodowli = 'Konsola';"), 1);
    EXPECT_EQ(Query(u"SELECT count(*) FROM statusy WHERE nazwa IN ('a', 'b');", ExtraDbPath()), 1);
    const QStringList messages = MessageTexts();
    ASSERT_EQ(messages.size(), 3) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[1].contains("syntax error")) << messages[1].toStdString();
    EXPECT_TRUE(messages[2].startsWith("Wykonano tylko pierwsze polecenie"));
}

// A statement typed over two lines with Enter between them: the window stays open and the
// statement runs whole.
TEST_F(MaintenanceTest, EnterInTheConsolesStatementStartsANewLine) {
    CKonsolaSQL console;
    Run<CKonsolaSQL>(console, [](CKonsolaSQL& c) {
        c.Combo(CKonsolaSQL::kFileCombo)->SetCurSel(0);
        QApplication::setActiveWindow(&c);
        QWidget* field = c.Item(CKonsolaSQL::kSqlEdit);
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("INSERT INTO hodowla(nazwahodowli)"));
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, QStringLiteral("VALUES ('Dwie linie');"));
        EXPECT_FALSE(c.HasEnded());
        EXPECT_EQ(c.GetDlgItemText(CKonsolaSQL::kSqlEdit),
                  QStringLiteral("INSERT INTO hodowla(nazwahodowli)\nVALUES ('Dwie linie');"));
        c.RunCommand(CKonsolaSQL::kRunButton);
    });
    EXPECT_EQ(Query(u"SELECT count(*) FROM hodowla WHERE nazwahodowli = 'Dwie linie';"), 1);
    EXPECT_TRUE(MessageTexts().isEmpty());
}

TEST_F(MaintenanceTest, ManagementWindowDeletesAndAddsToTheCurrentCategory) {
    const int loft = AddLoft(u"Dom");
    const int first = AddCategory(loft, u"Lotniki");
    const int second = AddCategory(loft, u"Młode");
    const int a = AddBird(first, u"100", u"As");
    const int b = AddBird(0, u"200");
    EXPECT_TRUE(TheDataStore().AddPigeonToCategory(second, a));
    TheDataStore().AddToIldList(a);

    CZarzadzajBazaGolebi window;
    Run<CZarzadzajBazaGolebi>(window, [&](CZarzadzajBazaGolebi& w) {
        ListView* list = w.List(CZarzadzajBazaGolebi::kList);
        EXPECT_EQ(ListColumn(list, 1), QStringList({"PL 0123 24 100 [As]", "PL 0123 24 200"}));
        // Nothing chosen: adding says so, deleting does nothing.
        w.RunCommand(CZarzadzajBazaGolebi::kAddToCategoryButton);
        w.RunCommand(CZarzadzajBazaGolebi::kDeleteButton);
        // No current category: adding says so.
        list->SelectRow(1);
        w.Fire(CZarzadzajBazaGolebi::kList, Notification::Clicked);
        w.RunCommand(CZarzadzajBazaGolebi::kAddToCategoryButton);
        // Into the current category, once.
        g_currentLoftIndex = 0;
        g_currentCategoryIndex = 0;
        w.RunCommand(CZarzadzajBazaGolebi::kAddToCategoryButton);
        w.RunCommand(CZarzadzajBazaGolebi::kAddToCategoryButton);
        // Deleting asks: No keeps the bird, Yes takes it with its places everywhere.
        list->SelectRow(0);
        w.Fire(CZarzadzajBazaGolebi::kList, Notification::Clicked);
        seams::ScriptMessageBoxAnswers({IDNO, IDYES});
        w.RunCommand(CZarzadzajBazaGolebi::kDeleteButton);
        EXPECT_EQ(BirdsOnDisk(), (std::vector<int>{a, b}));
        w.RunCommand(CZarzadzajBazaGolebi::kDeleteButton);
        EXPECT_EQ(ListColumn(list, 1), QStringList({"PL 0123 24 200"}));
        EXPECT_EQ(w.selectedRow, -1);
    });
    EXPECT_EQ(MessageTexts(),
              QStringList({"Należy wybrać gołębia z listy.",
                           "Nie można dodać gołębia do listy nie wybierając kategorii",
                           "Ten gołąb jest już w aktualnej kategorii.",
                           "Czy napewno usunąć wybranego gołębia?",
                           "Czy napewno usunąć wybranego gołębia?"}));
    EXPECT_EQ(BirdsOnDisk(), std::vector<int>{b});
    EXPECT_EQ(TheDataStore().Pigeons().count(a), 0u);
    std::vector<int> members;
    for (const CategoryMember& m : TheDataStore().LoadCategoryMembers(first)) members.push_back(m.pigeonId);
    EXPECT_EQ(members, std::vector<int>{b});
    EXPECT_EQ(Query(u"SELECT count(*) FROM kategoria_id WHERE id_golebia = " +
                    NumberText(a) + u";"), 0);
    EXPECT_TRUE(TheDataStore().LoadIldList().empty());
}

// A row reached by the keyboard after a click is the one the next command acts on.
TEST_F(MaintenanceTest, ManagementWindowDeletesTheBirdTheKeyboardMovedTo) {
    const int loft = AddLoft(u"Dom");
    const int category = AddCategory(loft, u"Lotniki");
    const int a = AddBird(category, u"100");
    const int b = AddBird(category, u"200");
    const int c = AddBird(category, u"300");

    CZarzadzajBazaGolebi window;
    Run<CZarzadzajBazaGolebi>(window, [&](CZarzadzajBazaGolebi& w) {
        ListView* list = w.List(CZarzadzajBazaGolebi::kList);
        ClickListRow(list, 0, 1);
        QTest::keyClick(list, Qt::Key_Down);
        seams::ScriptMessageBoxAnswers({IDYES});
        w.RunCommand(CZarzadzajBazaGolebi::kDeleteButton);
        EXPECT_EQ(BirdsOnDisk(), (std::vector<int>{a, c}));
        // A click on the first row, End to the last: the last goes.
        ClickListRow(list, 0, 1);
        QTest::keyClick(list, Qt::Key_End);
        seams::ScriptMessageBoxAnswers({IDYES});
        w.RunCommand(CZarzadzajBazaGolebi::kDeleteButton);
    });
    EXPECT_EQ(BirdsOnDisk(), std::vector<int>{a});
    EXPECT_EQ(TheDataStore().Pigeons().count(b), 0u);
}

TEST_F(MaintenanceTest, PurgeKeepsEveryBirdThatAnythingNames) {
    CDataStore& store = TheDataStore();
    const int home = AddLoft(u"Dom");
    const int away = AddLoft(u"Działka");
    const int category = AddCategory(home, u"Lotniki");
    const int listed = AddBird(category, u"1");
    const int father = AddBird(0, u"2");
    const int grandfather = AddBird(0, u"3");
    const int hen = AddBird(0, u"4");
    const int young = AddBird(0, u"5");
    const int flier = AddBird(0, u"6");
    const int sold = AddBird(0, u"7");
    const int strayParent = AddBird(0, u"8");
    const int strayChild = AddBird(0, u"9");
    const int lonely = AddBird(0, u"10");
    const auto setFather = [&](int child, int parent) {
        PigeonRecord bird = store.Pigeons().at(child);
        bird.id_ojca = parent;
        ASSERT_TRUE(store.WritePigeon(WriteMode::Update, bird));
    };
    setFather(listed, father);
    setFather(father, grandfather);
    setFather(strayChild, strayParent);
    // Pairs, young and results of a loft that is not the loaded one, and a transaction.
    PairRecord pair;
    pair.id_hodowli = away;
    pair.id_samicy = hen;
    ASSERT_TRUE(store.WritePair(WriteMode::Insert, pair));
    YoungRecord child{.id_golebia = young, .id_pary = pair.id, .id_hodowli = away};
    ASSERT_TRUE(store.WriteYoung(WriteMode::Insert, child));
    FlightRecord flight;
    flight.id_hodowli = away;
    ASSERT_TRUE(store.WriteFlight(WriteMode::Insert, flight));
    FlightResultEntry result;
    result.id_lotu = flight.id;
    result.id_golebia = flier;
    ASSERT_TRUE(store.WriteFlightResult(WriteMode::Insert, result));
    TransactionRecord sale;
    sale.id_golebia = sold;
    ASSERT_TRUE(store.WriteTransaction(WriteMode::Insert, sale));
    // What the lonely bird owns goes with it.
    TreatmentRecord treatment;
    treatment.id_golebia = lonely;
    ASSERT_TRUE(store.WriteTreatment(WriteMode::Insert, treatment));
    ASSERT_TRUE(store.AddToIldList(lonely));
    const QString picture = folder_.filePath("p.png");
    QFile(picture).open(QIODevice::WriteOnly);
    PhotoRecord photo;
    photo.path = picture.toStdU16String();
    photo.id_golebia = lonely;
    photo.rozszerzenie = u"png";
    ASSERT_TRUE(store.AddPhoto(photo));
    const Text storedPhoto = JoinPath(ImagesFolder(), photo.FileName());
    ASSERT_TRUE(QFile::exists(QString::fromStdU16String(storedPhoto)));

    const QString question = "Wszystkie: 10, do usunięcia: 3. Czy usunąć te gołębie?\nCzekaj "
                             "cierpliwie aż proces się skończy.";
    // No keeps everything.
    CZarzadzajBazaGolebi first;
    seams::ScriptMessageBoxAnswers({IDNO});
    Run<CZarzadzajBazaGolebi>(first, [](CZarzadzajBazaGolebi& w) {
        w.RunCommand(CZarzadzajBazaGolebi::kPurgeButton);
    });
    EXPECT_EQ(MessageTexts(), QStringList{question});
    EXPECT_EQ(seams::MessageBoxCalls()[0].flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(BirdsOnDisk().size(), 10u);

    seams::Reset();
    CZarzadzajBazaGolebi second;
    seams::ScriptMessageBoxAnswers({IDYES});
    const int code = Run<CZarzadzajBazaGolebi>(second, [](CZarzadzajBazaGolebi& w) {
        w.RunCommand(CZarzadzajBazaGolebi::kPurgeButton);
    });
    EXPECT_EQ(code, IDOK);
    EXPECT_EQ(MessageTexts(), QStringList{question});
    EXPECT_EQ(BirdsOnDisk(),
              (std::vector<int>{listed, father, grandfather, hen, young, flier, sold}));
    EXPECT_EQ(store.Pigeons().size(), 7u);
    EXPECT_EQ(store.Pigeons().count(lonely), 0u);
    EXPECT_EQ(Query(u"SELECT count(*) FROM lekisuplementy;"), 0);
    EXPECT_EQ(Query(u"SELECT count(*) FROM zdjecia;"), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdU16String(storedPhoto)));
    EXPECT_TRUE(store.LoadIldList().empty());

    // Nothing left to purge: the count is shown, nothing is asked, and the window closes.
    seams::Reset();
    CZarzadzajBazaGolebi third;
    EXPECT_EQ(Run<CZarzadzajBazaGolebi>(third, [](CZarzadzajBazaGolebi& w) {
                  w.RunCommand(CZarzadzajBazaGolebi::kPurgeButton);
              }),
              IDOK);
    ASSERT_EQ(seams::MessageBoxCalls().size(), 1u);
    EXPECT_EQ(seams::MessageBoxCalls()[0].text,
              "Wszystkie: 7, do usunięcia: 0. Czekaj cierpliwie aż proces się skończy.");
    EXPECT_EQ(seams::MessageBoxCalls()[0].flags & 0xF, MB_OK);
}

TEST_F(MaintenanceTest, TheMainWindowShowsTheSameLoftAndCategoryAfterTheManagementWindow) {
    AddLoft(u"Dom");
    const int away = AddLoft(u"Działka");
    AddCategory(away, u"Lotniki");
    const int young = AddCategory(away, u"Młode");
    const int bird = AddBird(young, u"100");
    CMainDialog& main = Open();
    main.SelectLoftAndCategory(1, 1);
    // The bird leaves the category in the window; the main window shows the category without it.
    seams::QueueModalHandler([&](Dialog& w) {
        TheDataStore().RemovePigeonFromCategory(young, bird);
        return IDCANCEL;
    });
    main.ManagePigeonDatabase();
    EXPECT_EQ(g_currentLoftIndex, 1);
    EXPECT_EQ(g_currentCategoryIndex, 1);
    EXPECT_EQ(main.CategoryCombo()->GetCurSel(), 1);
    EXPECT_EQ(main.LoftCombo()->GetCurSel(), 1);
    EXPECT_EQ(main.BirdListPage()->PigeonList()->GetItemCount(), 0);
}

TEST_F(MaintenanceTest, BackupAndRestoreTheDbFolder) {
    const int loft = AddLoft(u"Dom");
    const int kept = AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString backups = BackupsFolder();
    const QString db = QString::fromStdU16String(DbFolder());

    // Cancelled, inside db, and then into a folder of the user's.
    seams::ScriptPaths({QString(), db + "/images", backups});
    main.BackupDatabase();
    main.BackupDatabase();
    main.BackupDatabase();
    const QString copy = backups + "/OXKopiaDanych";
    EXPECT_TRUE(QFile::exists(copy + "/pigeons.db"));
    EXPECT_TRUE(QFile::exists(copy + "/dodatkowe_informacje.db"));
    EXPECT_TRUE(QDir(copy + "/notes").exists());
    QStringList messages = MessageTexts();
    ASSERT_EQ(messages.size(), 3) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[0].startsWith("Kopii bazy danych nie można zapisać w folderze bazy"));
    EXPECT_EQ(messages[1], QString::fromStdU16String(GetInstallPath()) + "/db/*");
    EXPECT_EQ(messages[2], "Kopia bazy danych została zapisana w folderze " + copy + ".");

    // After the backup: a new loft and bird, in the files and in memory.
    const int later = AddBird(0, u"200");
    AddLoft(u"Nowy");
    ASSERT_EQ(TheDataStore().Pigeons().count(later), 1u);

    // A folder without the database files, one inside db, and then the copy (replace all).
    seams::Reset();
    const QString empty = folder_.filePath("pusty");
    QDir().mkpath(empty);
    seams::ScriptPaths({empty, db, copy});
    main.RestoreDatabase();
    main.RestoreDatabase();
    EXPECT_EQ(BirdsOnDisk(), (std::vector<int>{kept, later}));  // nothing copied so far
    // A journal that a copy of the folder caught beside its database file would be played back
    // into the restored file; so would one the db folder still holds.
    const auto writeJunk = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\x5a'));
    };
    writeJunk(copy + "/pigeons.db-journal");
    writeJunk(db + "/dodatkowe_informacje.db-wal");
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    EXPECT_FALSE(QFile::exists(db + "/pigeons.db-journal"));
    EXPECT_FALSE(QFile::exists(db + "/dodatkowe_informacje.db-wal"));
    messages = MessageTexts();
    ASSERT_EQ(messages.size(), 3) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[0].startsWith("W wybranym folderze nie ma kopii bazy danych"));
    EXPECT_TRUE(messages[1].startsWith("Kopii bazy danych nie można wczytać z folderu bazy"));
    EXPECT_TRUE(messages[2].contains("już istnieją"));  // one question for both files
    // The files and memory are those of the copy.
    EXPECT_EQ(BirdsOnDisk(), std::vector<int>{kept});
    EXPECT_EQ(TheDataStore().Pigeons().count(later), 0u);
    ASSERT_EQ(TheDataStore().Lofts().size(), 1u);
    EXPECT_EQ(ComboTexts(main.LoftCombo()), QStringList{"Dom"});
    EXPECT_EQ(g_currentLoftIndex, 0);
}

TEST_F(MaintenanceTest, ABackupHoldsTheCommittedDatabaseAndTellsWhenAFileWasKeptOld) {
    const int loft = AddLoft(u"Dom");
    const int kept = AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    const Text copiedBirds = (copy + "/pigeons.db").toStdU16String();
    const auto check = [](const Text& file) {
        SqlDatabase db(file);
        SqlStatement st = db.Prepare(u"PRAGMA integrity_check;");
        return st.NextRow() ? st.String(0) : Text(u"(brak wyniku)");
    };
    const auto birdsIn = [](const Text& file) {
        std::vector<int> ids;
        SqlDatabase db(file);
        SqlStatement st = db.Prepare(u"SELECT id FROM pigeons ORDER BY id;");
        while (st.NextRow()) ids.push_back(st.Int(0));
        return ids;
    };

    // Another connection is in the middle of a write: the backup holds what was committed and
    // nothing of the write, whole, with no journal beside it.
    int written = 0;
    {
        SqlDatabase writer(PigeonsDbPath());
        ASSERT_TRUE(writer.Exec(u"BEGIN IMMEDIATE;"));
        ASSERT_TRUE(writer.Exec(u"INSERT INTO pigeons(nr_obraczki) VALUES ('w toku');"));
        written = static_cast<int>(writer.LastInsertRowId());
        ASSERT_TRUE(QFile::exists(QString::fromStdU16String(PigeonsDbPath()) + "-journal"));
        seams::ScriptPaths({backups});
        main.BackupDatabase();
        ASSERT_TRUE(writer.Exec(u"COMMIT;"));
    }
    ASSERT_EQ(MessageTexts().size(), 2) << MessageTexts().join('|').toStdString();
    EXPECT_EQ(MessageTexts()[1], "Kopia bazy danych została zapisana w folderze " + copy + ".");
    EXPECT_FALSE(QFile::exists(copy + "/pigeons.db-journal"));
    EXPECT_EQ(check(copiedBirds), u"ok");
    EXPECT_EQ(birdsIn(copiedBirds), std::vector<int>{kept});

    // A second backup into the same folder with one replace declined: that file stays old, the
    // rest is new, and the user is told the backup is not whole.
    seams::Reset();
    const QByteArray oldExtra = [&] {
        QFile file(copy + "/dodatkowe_informacje.db");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(oldExtra.isEmpty());
    ASSERT_TRUE(TheDataStore().AddToIldList(kept));  // the print list is in the other file
    seams::ScriptPaths({backups});
    seams::ScriptMessageBoxAnswers({IDOK, IDNO, IDYESTOALL});  // the path, then the questions
    main.BackupDatabase();
    const QStringList messages = MessageTexts();
    ASSERT_EQ(messages.size(), 4) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[1].contains("dodatkowe_informacje.db"));
    EXPECT_TRUE(messages[2].contains("pigeons.db"));
    EXPECT_TRUE(messages[3].startsWith("Nie wszystkie pliki zostały skopiowane do folderu " + copy))
        << messages[3].toStdString();
    QFile extra(copy + "/dodatkowe_informacje.db");
    ASSERT_TRUE(extra.open(QIODevice::ReadOnly));
    EXPECT_EQ(extra.readAll(), oldExtra);
    EXPECT_EQ(birdsIn(copiedBirds), (std::vector<int>{kept, written}));
    EXPECT_EQ(check(copiedBirds), u"ok");
}

TEST_F(MaintenanceTest, ARestoreOfADamagedOrHalfBackupReplacesNothingAndNamesTheFile) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    ASSERT_TRUE(QFile::exists(copy + "/pigeons.db"));
    // After the backup the data moves on; a note of the backup's that is not in db.
    const int later = AddBird(0, u"200");
    const QString db = QString::fromStdU16String(DbFolder());
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    write(copy + "/notes/99.html", "<p>z kopii</p>");
    const auto live = [&] { return QList<QByteArray>{read(db + "/pigeons.db"),
                                                     read(db + "/dodatkowe_informacje.db")}; };
    const QList<QByteArray> before = live();
    const QByteArray goodBirds = read(copy + "/pigeons.db");
    const QByteArray goodExtra = read(copy + "/dodatkowe_informacje.db");

    struct Case {
        const char* what;
        std::function<void()> spoil;
        QString named;   // the file the message names
        QString says;    // and what it says of it
    };
    const std::vector<Case> cases = {
        {"pigeons.db cut to half",
         [&] { write(copy + "/pigeons.db", goodBirds.left(goodBirds.size() / 2)); },
         copy + "/pigeons.db", "jest uszkodzony"},
        {"dodatkowe_informacje.db made a text file",
         [&] { write(copy + "/dodatkowe_informacje.db", QByteArray(5000, 'x')); },
         copy + "/dodatkowe_informacje.db", "jest uszkodzony"},
        {"dodatkowe_informacje.db missing",
         [&] { QFile::remove(copy + "/dodatkowe_informacje.db"); },
         "dodatkowe_informacje.db", "brakuje pliku"},
        {"pigeons.db of a layout without DataF1",
         [&] {
             SqlDatabase file((copy + "/pigeons.db").toStdU16String());
             ASSERT_TRUE(file.Exec(u"ALTER TABLE pigeons DROP COLUMN DataF1;"));
         },
         copy + "/pigeons.db",
         "(w tabeli pigeons nie ma kolumny DataF1). Nic nie zostało zmienione."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seams::Reset();
        write(copy + "/pigeons.db", goodBirds);
        write(copy + "/dodatkowe_informacje.db", goodExtra);
        c.spoil();
        seams::ScriptPaths({copy});
        seams::ScriptMessageBoxAnswers({IDYESTOALL, IDYESTOALL});
        main.RestoreDatabase();
        const QStringList messages = MessageTexts();
        ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();  // nothing was asked
        EXPECT_TRUE(messages[0].contains(c.named)) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(c.says)) << messages[0].toStdString();
        EXPECT_TRUE(live() == before);
        EXPECT_FALSE(QFile::exists(db + "/notes/99.html"));
        EXPECT_EQ(TheDataStore().Pigeons().count(later), 1u);
    }

    // A sound backup whose second file cannot be written (a full disk): both files in use stay
    // as they were, byte for byte, nothing else is copied, and the file is named.
    seams::Reset();
    write(copy + "/pigeons.db", goodBirds);
    write(copy + "/dodatkowe_informacje.db", goodExtra);
    seams::FailFileCopies(
        [&](const QString& path) { return path == db + "/dodatkowe_informacje.db"; });
    seams::ScriptPaths({copy});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    QStringList messages = MessageTexts();
    ASSERT_EQ(messages.size(), 2) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[1].startsWith("Kopii bazy danych nie można wczytać: pliku " + db +
                                       "/dodatkowe_informacje.db nie dało się zapisać (na dysku "
                                       "zabrakło miejsca). Nic nie zostało zmienione."))
        << messages[1].toStdString();
    EXPECT_TRUE(live() == before);
    EXPECT_FALSE(QFile::exists(db + "/notes/99.html"));
    EXPECT_EQ(TheDataStore().Pigeons().count(later), 1u);
    EXPECT_TRUE(QDir(db).entryList({"*.oxrestore-keep"}, QDir::Files).isEmpty());

    // The same backup restored: the question, then the files and memory are the backup's.
    seams::Reset();
    seams::ScriptPaths({copy});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    messages = MessageTexts();
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[0].startsWith("Pliki „" + db + "/pigeons.db” i „" + db +
                                       "/dodatkowe_informacje.db” już istnieją"));
    EXPECT_TRUE(QFile::exists(db + "/notes/99.html"));
    EXPECT_EQ(TheDataStore().Pigeons().count(later), 0u);
    EXPECT_EQ(BirdsOnDisk().size(), 1u);
}

TEST_F(MaintenanceTest, ARestoreThatCannotPutAFileBackEndsTheProgramAndLeavesItsCopy) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString backups = BackupsFolder();
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    AddBird(0, u"200");
    const QString db = QString::fromStdU16String(DbFolder());
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = read(db + "/pigeons.db");

    // The second file cannot be written, and the first, already restored, cannot go back.
    seams::Reset();
    seams::FailFileCopies([&](const QString& path) {
        return path == db + "/dodatkowe_informacje.db" || path == db + "/pigeons.db.oxrestore-keep";
    });
    seams::ScriptPaths({backups + "/OXKopiaDanych"});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    const QStringList messages = MessageTexts();
    ASSERT_EQ(messages.size(), 2) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[1].contains("a pliku " + db + "/pigeons.db nie dało się przywrócić"))
        << messages[1].toStdString();
    EXPECT_TRUE(messages[1].contains("zachowana jako " + db + "/pigeons.db.oxrestore-keep"));
    EXPECT_TRUE(main.HasEnded());  // nothing is shown or written from the mix
    EXPECT_EQ(read(db + "/pigeons.db.oxrestore-keep"), before);
    EXPECT_TRUE(QFile::exists(db + "/oxrestore-unfinished"));

    // What the next start does.
    seams::Reset();
    EXPECT_EQ(FinishInterruptedRestore().outcome, InterruptedRestore::PutBack);
    EXPECT_EQ(read(db + "/pigeons.db"), before);
}

TEST_F(MaintenanceTest, TheRestoresOwnFilesAreNeverBackedUpNorRestored) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    const auto write = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("pigeons.db kept\n");
    };
    // A backup's mark copied into the db folder by hand would mark every later backup.
    const QStringList own = {"oxrestore-folders", "pigeons.db.oxrestore-keep",
                             "oxrestore-unfinished.oxrestore-part", "oxbackup-unfinished"};
    for (const QString& name : own) write(db + "/" + name);
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    ASSERT_TRUE(QFile::exists(copy + "/pigeons.db"));
    EXPECT_TRUE(QDir(copy).entryList({"*oxrestore*", "*oxbackup*"}, QDir::Files).isEmpty());
    EXPECT_TRUE(CheckBackupFolder(copy.toStdU16String()).ok());

    // A backup folder that holds such files (copied by hand): none is brought in, so no marker
    // appears that would make the next start undo the restore.
    for (const QString& name : own) QFile::remove(db + "/" + name);
    write(copy + "/oxrestore-unfinished");
    write(copy + "/pigeons.db.oxrestore-keep");
    seams::Reset();
    seams::ScriptPaths({copy});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    EXPECT_EQ(MessageTexts().size(), 1) << MessageTexts().join('|').toStdString();
    EXPECT_TRUE(QDir(db).entryList({"*oxrestore*"}, QDir::Files).isEmpty());
    EXPECT_FALSE(main.HasEnded());
}

TEST_F(MaintenanceTest, ARestoreWhoseFoldersAreNotAllCopiedIsAskedForAgainUntilTheyAre) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    {
        QFile note(copy + "/notes/7.html");
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("<p>z kopii</p>");
    }
    // The database goes in, a note of the backup does not.
    seams::Reset();
    seams::FailFileCopies([&](const QString& path) { return path.endsWith("/notes/7.html"); });
    seams::ScriptPaths({copy});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    ASSERT_EQ(MessageTexts().size(), 2) << MessageTexts().join('|').toStdString();
    EXPECT_TRUE(MessageTexts()[1].startsWith("Nie wszystkie pliki kopii zostały wczytane"));
    EXPECT_TRUE(QFile::exists(db + "/oxrestore-folders"));
    EXPECT_TRUE(FinishInterruptedRestore().foldersPending);

    // Loaded again, whole: nothing is owed any more.
    seams::Reset();
    seams::ScriptPaths({copy});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    EXPECT_EQ(MessageTexts().size(), 1) << MessageTexts().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(db + "/notes/7.html"));
    EXPECT_FALSE(FinishInterruptedRestore().foldersPending);
    EXPECT_TRUE(QDir(db).entryList({"*oxrestore*"}, QDir::Files).isEmpty());
}

TEST_F(MaintenanceTest, ARestoreThatRunsOutOfRoomChangesNothingAndTheProgramGoesOn) {
    const int loft = AddLoft(u"Dom");
    const int bird = AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    {
        SqlDatabase big((copy + "/pigeons.db").toStdU16String());
        // Grown in a table of the program's: a restore brings nothing else.
        ASSERT_TRUE(big.Exec(u"INSERT INTO pigeons(nazwa) SELECT randomblob(3000000);"));
    }
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The db folder's disk has room for the copies kept of its files and a little more.
    SmallDisk disk(ToFsPath(DbFolder()), 64 << 20);
    if (!disk.ok()) GTEST_SKIP() << "no small disk can be mounted here: " << disk.error();
    const unsigned long long files = static_cast<unsigned long long>(
        QFileInfo(db + "/pigeons.db").size() + QFileInfo(db + "/dodatkowe_informacje.db").size());
    ASSERT_TRUE(disk.Resize(disk.Used() + files + (300 << 10)));
    const QByteArray before = read(db + "/pigeons.db");
    seams::Reset();
    seams::ScriptPaths({copy});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    ASSERT_EQ(MessageTexts().size(), 2) << MessageTexts().join('|').toStdString();
    EXPECT_EQ(MessageTexts()[1], "Kopii bazy danych nie można wczytać: pliku " + db +
                                     "/pigeons.db nie dało się zapisać (na dysku zabrakło "
                                     "miejsca). Nic nie zostało zmienione.");
    EXPECT_FALSE(main.HasEnded());
    EXPECT_EQ(read(db + "/pigeons.db"), before);
    EXPECT_TRUE(QDir(db).entryList({"*oxrestore*", "*-journal"}, QDir::Files).isEmpty());
    EXPECT_EQ(TheDataStore().Pigeons().count(bird), 1u);
}

TEST_F(MaintenanceTest, ACopyOfTheFoldersThatRunsOutOfRoomSaysTheDiskIsFullAndWhere) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    for (int i = 1; i <= 6; ++i) {
        QFile picture(copy + QStringLiteral("/images/%1.jpg").arg(i));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write(QByteArray(100 * 1024, char('a' + i)));
    }
    // The pictures' folder lies on a disk with room for three of them.
    const SmallDisk disk(ToFsPath(db.toStdU16String() + u"/images"), 360 * 1024);
    if (!disk.ok()) GTEST_SKIP() << "no small disk can be mounted here: " << disk.error();
    seams::Reset();
    seams::ScriptPaths({copy});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    ASSERT_EQ(MessageTexts().size(), 2) << MessageTexts().join('|').toStdString();
    EXPECT_TRUE(MessageTexts()[1].startsWith(
        "Nie wszystkie pliki kopii zostały wczytane: na dysku zabrakło miejsca, więc w folderze " +
        db + "/images nie dało się zapisać pliku "))
        << MessageTexts()[1].toStdString();
    EXPECT_TRUE(MessageTexts()[1].contains("Zwolnij miejsce na dysku, a potem wczytaj kopię bazy "
                                           "danych z folderu " + copy + " ponownie."))
        << MessageTexts()[1].toStdString();
    // Every start says so until the backup is loaded again, and nothing half-written stays.
    const InterruptedRestore start = FinishInterruptedRestore();
    EXPECT_TRUE(start.foldersPending);
    EXPECT_EQ(QString::fromStdU16String(start.folders.fullFolder), db + "/images");
    EXPECT_EQ(QString::fromStdU16String(start.folders.backupFolder), copy);
    EXPECT_TRUE(QDir(db + "/images").entryList({"*.oxcopy-part"}, QDir::Files).isEmpty());
}

// A folder of the backup that the disk has no room to make is named, not the files that were to
// go into it (which fail only because it is not there).
TEST_F(MaintenanceTest, ACopyOfTheFoldersNamesAFolderThatFoundNoRoom) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    ASSERT_TRUE(QDir().mkpath(copy + "/images/album"));
    {
        QFile picture(copy + "/images/album/1.jpg");
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write(QByteArray(1024, 'a'));
    }
    // The pictures' folder lies on a disk with room in bytes but for no new file or folder.
    SmallDisk disk(ToFsPath(db.toStdU16String() + u"/images"), 4 << 20);
    if (!disk.ok()) GTEST_SKIP() << "no small disk can be mounted here: " << disk.error();
    ASSERT_TRUE(disk.LimitFiles(0));
    seams::Reset();
    seams::ScriptPaths({copy});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    ASSERT_EQ(MessageTexts().size(), 2) << MessageTexts().join('|').toStdString();
    EXPECT_EQ(MessageTexts()[1],
              "Nie wszystkie pliki kopii zostały wczytane: na dysku zabrakło miejsca, więc w "
              "folderze " + db + "/images nie dało się utworzyć folderu album. Zwolnij miejsce na "
              "dysku, a potem wczytaj kopię bazy danych z folderu " + copy + " ponownie. Program "
              "pokazuje to, co teraz zawierają pliki bazy danych.");
}

TEST_F(MaintenanceTest, ACopyOfTheFoldersRefusedForAnotherReasonNamesTheFolderTheFileAndWhy) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    {
        QFile picture(copy + "/images/1.jpg");
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write(QByteArray(1024, 'a'));
    }
    // The pictures' folder may not be changed, not even by root.
    const QByteArray images = QFile::encodeName(db + "/images");
    if (std::system(("chattr +i '" + images + "' 2>/dev/null").constData()) != 0) {
        GTEST_SKIP() << "chattr +i is not available on this file system";
    }
    struct Unlock {
        QByteArray folder;
        ~Unlock() { std::system(("chattr -i '" + folder + "'").constData()); }
    } unlock{images};
    seams::Reset();
    seams::ScriptPaths({copy});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    ASSERT_EQ(MessageTexts().size(), 2) << MessageTexts().join('|').toStdString();
    EXPECT_EQ(MessageTexts()[1],
              "Nie wszystkie pliki kopii zostały wczytane: w folderze " + db + "/images nie dało "
              "się skopiować pliku 1.jpg (brak uprawnień). Gdy ten plik da się skopiować, wczytaj "
              "kopię bazy danych z folderu " + copy + " ponownie. Program pokazuje to, co teraz "
              "zawierają pliki bazy danych.");
    // Every start asks for the backup again.
    EXPECT_TRUE(FinishInterruptedRestore().foldersPending);
}

TEST_F(MaintenanceTest, WhatACopyCutShortLeftIsNeitherBackedUpNorKeptByARestoreThatCompletes) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const auto write = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("pół pliku");
    };
    write(db + "/images/1.jpg");
    write(db + "/images/2.jpg.oxcopy-part");
    write(db + "/documents/3.pdf.oxcopy-part");
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    ASSERT_TRUE(QFile::exists(copy + "/images/1.jpg"));
    EXPECT_FALSE(QFile::exists(copy + "/images/2.jpg.oxcopy-part"));
    EXPECT_FALSE(QFile::exists(copy + "/documents/3.pdf.oxcopy-part"));

    // A backup made before carries one; the restore that completes the folders leaves none.
    write(copy + "/notes/4.html.oxcopy-part");
    seams::Reset();
    seams::ScriptPaths({copy});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    ASSERT_EQ(MessageTexts().size(), 1) << MessageTexts().join('|').toStdString();
    for (const char* left : {"/images/2.jpg.oxcopy-part", "/documents/3.pdf.oxcopy-part",
                             "/notes/4.html.oxcopy-part"}) {
        EXPECT_FALSE(QFile::exists(db + left)) << left;
    }
    EXPECT_TRUE(QFile::exists(db + "/images/1.jpg"));
}

TEST_F(MaintenanceTest, ARestoreOfTheFoldersAloneWritesTheFoldersNoteUntilTheyAreIn) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    {
        QFile note(copy + "/notes/7.html");
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("<p>z kopii</p>");
    }
    // "Nie" to the database question: the note lies there while the folders are copied, and
    // stays when one of them fails.
    seams::Reset();
    QList<bool> noteWhileCopying;
    seams::FailFileCopies([&](const QString& path) {
        noteWhileCopying << QFile::exists(db + "/oxrestore-folders");
        return path.endsWith("/notes/7.html");
    });
    seams::ScriptPaths({copy});
    seams::ScriptMessageBoxAnswers({IDNO, IDYESTOALL});
    main.RestoreDatabase();
    ASSERT_FALSE(noteWhileCopying.isEmpty());
    EXPECT_FALSE(noteWhileCopying.contains(false));
    const InterruptedRestore start = FinishInterruptedRestore();
    EXPECT_TRUE(start.foldersPending);
    EXPECT_FALSE(start.folders.databaseLoaded);
    EXPECT_EQ(QString::fromStdU16String(start.folders.backupFolder), copy);
}

TEST_F(MaintenanceTest, ARestoreRefusedForAnUnfinishedOneSaysWhyInPolish) {
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString backups = BackupsFolder();
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    {
        QFile marker(db + "/oxrestore-unfinished");
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write("pigeons.db kept\n");
    }
    seams::Reset();
    seams::ScriptPaths({backups + "/OXKopiaDanych"});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    ASSERT_EQ(MessageTexts().size(), 2) << MessageTexts().join('|').toStdString();
    const QString text = MessageTexts()[1];
    EXPECT_TRUE(text.contains("poprzednie wczytywanie kopii nie zostało dokończone (plik " + db +
                              "/oxrestore-unfinished)"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("an earlier restore")) << text.toStdString();
    EXPECT_FALSE(text.contains("nie dało się zapisać")) << text.toStdString();
}

TEST_F(MaintenanceTest, ABackupWithAFileThatCouldNotBeCopiedSaysSoAndKeepsTheOldCopyWhole) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    {
        QFile note(db + "/notes/1.html");
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("<p>notatka</p>");
        // The lock of a running copy is no part of the data.
        QFile lock(db + "/ornivex6.lock");
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write("12345\n");
    }
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    ASSERT_TRUE(MessageTexts().last().startsWith("Kopia bazy danych została zapisana"));
    EXPECT_FALSE(QFile::exists(copy + "/ornivex6.lock"));
    AddBird(0, u"200");
    for (const char* failing : {"pigeons.db", "notes/1.html"}) {
        SCOPED_TRACE(failing);
        const QString target = copy + "/" + failing;
        const auto read = [&] {
            QFile file(target);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray old = read();
        ASSERT_FALSE(old.isEmpty());
        seams::Reset();
        seams::FailFileCopies([&](const QString& path) { return path == db + "/" + failing; });
        seams::ScriptPaths({backups});
        seams::ScriptMessageBoxAnswers({IDOK, IDYESTOALL});
        main.BackupDatabase();
        const QStringList messages = MessageTexts();
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages.last().startsWith("Nie wszystkie pliki zostały skopiowane do folderu " +
                                               copy))
            << messages.join('|').toStdString();
        EXPECT_EQ(read(), old);  // the file that failed is the old one, whole
    }

    // A folder where nothing at all can be written: the message does not speak of a copy that
    // may be incomplete, as if some of it were there.
    seams::Reset();
    seams::FailFileCopies([](const QString&) { return true; });
    const QString elsewhere = folder_.filePath("inne");
    QDir().mkpath(elsewhere);
    seams::ScriptPaths({elsewhere});
    main.BackupDatabase();
    EXPECT_EQ(MessageTexts().last(), "Do folderu " + elsewhere + "/OXKopiaDanych nie skopiowano "
              "żadnego pliku: pliku " + elsewhere + "/OXKopiaDanych/dodatkowe_informacje.db nie "
              "dało się zapisać. Kopia bazy danych nie została zapisana.");
}

TEST_F(MaintenanceTest, AfterTheConsoleChangedAFileTheWindowShowsAndKeepsWhatTheFileHolds) {
    const int loft = AddLoft(u"Dom");
    AddLoft(u"Działka");
    const int category = AddCategory(loft, u"Lotniki");
    const int bird = AddBird(category, u"100", u"As", loft);
    AddBird(category, u"101", u"", loft);
    CMainDialog& main = Open();
    const auto console = [&](const Text& sql) {
        seams::QueueModalHandler([sql](Dialog& dialog) {
            auto& c = dynamic_cast<CKonsolaSQL&>(dialog);
            c.Combo(CKonsolaSQL::kFileCombo)->SetCurSel(0);
            c.SetItemText(CKonsolaSQL::kSqlEdit, sql);
            c.RunCommand(CKonsolaSQL::kRunButton);
            return IDCANCEL;
        });
        main.OpenSqlConsole();
    };
    const auto shown = [&] {
        QStringList cells;
        ListView* list = dialog_->BirdListPage()->PigeonList();
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            cells << ListColumn(list, column);
        }
        return cells.join('|');
    };
    ASSERT_TRUE(shown().contains("100"));

    console(u"UPDATE pigeons SET nr_obraczki = '999' WHERE nr_obraczki = '100';");
    EXPECT_EQ(TheDataStore().Pigeons().at(bird).nr_obraczki, u"999");
    EXPECT_TRUE(shown().contains("999")) << shown().toStdString();
    EXPECT_EQ(g_currentLoftIndex, 0);
    EXPECT_EQ(g_currentCategoryIndex, 0);
    // An edit of the bird afterwards keeps what the console wrote.
    ChangeBird(bird, [](PigeonRecord& b) { b.nazwa = u"Nowy"; });
    {
        SqlDatabase file(PigeonsDbPath());
        SqlStatement st = file.Prepare(u"SELECT nr_obraczki, nazwa FROM pigeons WHERE id = ?1;");
        ASSERT_TRUE(st.Bind({SqlInt(bird)}) && st.NextRow());
        EXPECT_EQ(st.String(0), u"999");
        EXPECT_EQ(st.String(1), u"Nowy");
    }

    // A dropped table: the window holds no birds and the loft counts none, and it shows what
    // the next start shows.
    console(u"DROP TABLE pigeons;");
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join('|').toStdString();
    EXPECT_TRUE(TheDataStore().Pigeons().empty());
    EXPECT_FALSE(shown().contains("999"));
    EXPECT_EQ(main.GetDlgItemText(CMainDialog::kLoftCountLabel), "(0)");
    const QStringList afterConsole = {shown(), main.GetDlgItemText(CMainDialog::kLoftCountLabel),
                                      main.GetDlgItemText(CMainDialog::kCategoryCountLabel)};
    CMainDialog& next = Open();
    EXPECT_EQ(afterConsole, (QStringList{shown(), next.GetDlgItemText(CMainDialog::kLoftCountLabel),
                                         next.GetDlgItemText(CMainDialog::kCategoryCountLabel)}));
}

TEST_F(MaintenanceTest, ImportFromTheMainWindow) {
    using namespace v5write;
    const QString v5 = folder_.filePath("ox5");
    V5LoftRecord loft;
    loft.byteName = "Dom";
    loft.texts = {u"Gołębnik z piątki"};
    loft.groups = {{{u"Lotniki"}, {u"V5-1", u"V5-2"}}};
    WriteFolder(ToFsPath(v5.toStdU16String()), {Bird(1), Bird(2)}, {loft});
    CMainDialog& main = Open();
    const auto tickFlightsAndImport = [](Dialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(CImportujDaneZWersji5::kPigeonsBox), 1);
        EXPECT_EQ(d.IsDlgButtonChecked(CImportujDaneZWersji5::kPairsBox), 1);
        EXPECT_EQ(d.IsDlgButtonChecked(CImportujDaneZWersji5::kFlightsBox), 0);
        d.CheckDlgButton(CImportujDaneZWersji5::kFlightsBox, 1);
        d.RunCommand(IDOK);
        return d.EndCode();
    };

    // Cancelled: nothing is asked or written.
    main.ImportVersion5();
    EXPECT_TRUE(seams::ChooserCalls().empty());

    // No setting: the folder is asked for; a cut file is named and nothing is written.
    const fs::path idsFile = V5Data::IdsFile(ToFsPath(v5.toStdU16String()));
    const Bytes ids = IdsBytes({u"V5-1", u"PL-Żuraw-9", u"V5-2"});  // the second has no file
    WriteFile(idsFile, Bytes(ids.begin(), ids.end() - 1));
    seams::QueueModalHandler(tickFlightsAndImport);
    seams::ScriptPaths({v5});
    main.ImportVersion5();
    ASSERT_EQ(MessageTexts().size(), 1);
    EXPECT_TRUE(MessageTexts()[0].contains(QString::fromStdString(idsFile.string())));
    EXPECT_EQ(Query(u"SELECT count(*) FROM hodowla;"), 0);

    // From the setting's folder, whole: the closing message, and the loft shows at once.
    seams::Reset();
    WriteFile(idsFile, ids);
    {
        QSettings ini(settings::FilePath(), QSettings::IniFormat);
        ini.setValue("Ornivex 5/InstallPath", v5);
    }
    seams::QueueModalHandler(tickFlightsAndImport);
    main.ImportVersion5();
    {
        QSettings ini(settings::FilePath(), QSettings::IniFormat);
        ini.remove("Ornivex 5");
    }
    EXPECT_TRUE(seams::ChooserCalls().empty());
    ASSERT_EQ(MessageTexts().size(), 1);
    EXPECT_TRUE(MessageTexts()[0].startsWith("Zakończono importowanie."));
    EXPECT_TRUE(MessageTexts()[0].contains("gołębie: 2"));
    EXPECT_TRUE(MessageTexts()[0].contains("gołębie bez pliku danych: 1 (PL-Żuraw-9);"))
        << MessageTexts()[0].toStdString();
    EXPECT_EQ(ComboTexts(main.LoftCombo()), QStringList{"Gołębnik z piątki"});
    EXPECT_EQ(TheDataStore().Pigeons().size(), 2u);
    EXPECT_EQ(ComboTexts(main.CategoryCombo()), QStringList{"Lotniki"});
}

// Records of the old folder that cannot be true do not stop the import: the closing message
// names each one left out, by the ids of the old files.
// An import the disk refuses says which file could not be written and why.
TEST_F(MaintenanceTest, AnImportTheDiskRefusesNamesTheFileAndTheCause) {
    using namespace v5write;
    const QString v5 = folder_.filePath("ox5");
    WriteFolder(ToFsPath(v5.toStdU16String()), {Bird(1)}, {});
    CMainDialog& main = Open();
    const fs::path db = ToFsPath(DbFolder());
    SmallDisk disk(db, 8 << 20);
    if (!disk.ok()) GTEST_SKIP() << "no small disk can be mounted here: " << disk.error();
    ASSERT_EQ(::mount("tmpfs", db.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                      nullptr), 0);
    seams::QueueModalHandler([](Dialog& d) {
        d.RunCommand(IDOK);
        return d.EndCode();
    });
    seams::ScriptPaths({v5});
    main.ImportVersion5();
    ASSERT_EQ(MessageTexts().size(), 1);
    EXPECT_EQ(MessageTexts()[0],
              QStringLiteral("Baza danych odrzuciła zapis importowanych danych: pliku %1 nie dało "
                             "się zapisać (dysk jest tylko do odczytu). Nic nie zostało "
                             "zaimportowane.")
                  .arg(QString::fromStdU16String(PigeonsDbPath())));
}

// Another program holds pigeons.db for longer than the import waits for it: the import's batch
// cannot begin, so nothing is written, not even once the file is free again, and the window
// says so, naming the file.
TEST_F(MaintenanceTest, AnImportWhoseBatchCannotBeginWritesNothingAndSaysSo) {
    using namespace v5write;
    const QString v5 = folder_.filePath("ox5");
    V5LoftRecord loft;
    loft.byteName = "Dom";
    loft.texts = {u"Gołębnik z piątki"};
    loft.groups = {{{u"Lotniki"}, {u"V5-1"}}};
    WriteFolder(ToFsPath(v5.toStdU16String()), {Bird(1)}, {loft});
    CMainDialog& main = Open();
    const std::string pigeons = ToUtf8(PigeonsDbPath());
    std::promise<bool> held;
    std::thread holder([&] {
        sqlite3* db = nullptr;
        const bool locked = sqlite3_open(pigeons.c_str(), &db) == SQLITE_OK &&
                            sqlite3_exec(db, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) == SQLITE_OK;
        held.set_value(locked);
        if (locked) {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
    });
    ASSERT_TRUE(held.get_future().get());
    seams::QueueModalHandler([](Dialog& d) {
        d.RunCommand(IDOK);
        return d.EndCode();
    });
    seams::ScriptPaths({v5});
    main.ImportVersion5();
    holder.join();
    EXPECT_EQ(MessageTexts(),
              QStringList{QStringLiteral("Baza danych odrzuciła zapis importowanych danych: pliku "
                                         "%1 nie dało się zapisać (plik jest używany przez inny "
                                         "program). Nic nie zostało zaimportowane.")
                              .arg(QString::fromStdU16String(PigeonsDbPath()))});
    EXPECT_EQ(Query(u"SELECT count(*) FROM hodowla;"), 0);
    EXPECT_EQ(Query(u"SELECT count(*) FROM pigeons;"), 0);
    EXPECT_EQ(Query(u"SELECT count(*) FROM kategoria;"), 0);
}

TEST_F(MaintenanceTest, ImportNamesTheRecordsItLeftOut) {
    using namespace v5write;
    const QString v5 = folder_.filePath("ox5");
    V5LoftRecord loft;
    loft.byteName = "Dom";
    loft.texts = {u"Dom"};
    V5BreedingSeasonRecord season;
    season.date = Date(20, 1, 2008);
    V5PairRecord pair{.cockId = u"V5-1", .henId = u"V5-2"};
    pair.young = {{u"V5-3", u""}, {u"V5-3", u""}};
    V5PairRecord oneBird{.cockId = u"V5-1", .henId = u"V5-1"};
    oneBird.young = {{u"V5-4", u""}};
    season.pairs = {pair, oneBird};
    loft.breedingSeasons = {season};
    V5FlightRecord flight;
    flight.texts = {u"Hannover"};
    flight.dates = {Date(17, 5, 2008, 7, 30, 0), Date(0, 0, 0, 2, 0, 0)};
    V5FlightResultRecord result;
    result.pigeonId = u"V5-2";
    flight.results = {result, result};
    loft.flightSeries = {{0, {}, {}, {flight}}};
    WriteFolder(ToFsPath(v5.toStdU16String()), {Bird(1), Bird(2), Bird(3), Bird(4)}, {loft});
    {
        QSettings ini(settings::FilePath(), QSettings::IniFormat);
        ini.setValue("Ornivex 5/InstallPath", v5);
    }
    CMainDialog& main = Open();
    seams::QueueModalHandler([](Dialog& d) {
        d.CheckDlgButton(CImportujDaneZWersji5::kFlightsBox, 1);
        d.RunCommand(IDOK);
        return d.EndCode();
    });
    main.ImportVersion5();
    ASSERT_EQ(MessageTexts().size(), 1);
    EXPECT_TRUE(MessageTexts()[0].contains("pary: 1, młode: 1, loty: 1, wyniki lotów: 1."));
    EXPECT_TRUE(MessageTexts()[0].endsWith(
        "\n\nPominięto zapisy, które nie mogą być prawdziwe: młode V5-3 pary V5-1 × V5-2 (już "
        "zapisane jako młode); para V5-1 × V5-1 (ten sam gołąb jako samiec i samica, z nią jej "
        "młode: 1); drugi wynik gołębia V5-2 w locie Hannover 17.05.2008."))
        << MessageTexts()[0].toStdString();
    EXPECT_EQ(Query(u"SELECT count(*) FROM pary;"), 1);
    EXPECT_EQ(Query(u"SELECT count(*) FROM lotniki;"), 1);
}

// However a backup into a folder that held a whole backup ends, the folder is either loadable as
// a whole backup or refused, saying that its backup was cut short and when it began: never a
// pair of files of two backups loaded without a word.
TEST_F(MaintenanceTest, ABackupCutShortIsNeverLoadedAndSaysWhenItBegan) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    for (int i = 1; i <= 4; ++i) {
        QFile picture(db + QStringLiteral("/images/%1.jpg").arg(i));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write(QByteArray(8192, char('a' + i)));
    }
    struct Case {
        const char* what;
        const char* at;  // the file whose copy the backup ends at
        bool killed;     // the program is killed there (else the copy of that file fails)
        bool loads;      // the folder still loads afterwards
        const char* says;  // the backup's last message begins so (when not killed)
    };
    const std::vector<Case> cases = {
        {"killed while a picture is copied", "/images/2.jpg", true, false, nullptr},
        {"killed while pigeons.db is copied", "/pigeons.db", true, false, nullptr},
        {"a picture could not be written", "/images/2.jpg", false, false,
         "Nie wszystkie pliki zostały skopiowane do folderu "},
        {"nothing at all could be written", "", false, true, "Do folderu "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A whole backup of one bird, and then a second bird in the files in use.
        seams::Reset();
        QDir(copy).removeRecursively();
        seams::ScriptPaths({backups});
        main.BackupDatabase();
        ASSERT_TRUE(MessageTexts().last().startsWith("Kopia bazy danych została zapisana"));
        const int later = AddBird(0, u"200");
        const std::vector<int> birds = BirdsOnDisk();

        seams::Reset();
        seams::ScriptPaths({backups});
        seams::ScriptMessageBoxAnswers({IDOK, IDYESTOALL});
        // Read from the clock the backup reads: time() runs on the kernel's coarse clock, which can
        // still be in the last second when the precise one has passed into the next.
        const qint64 began = std::time(nullptr);
        const QString at = QString::fromLatin1(c.at);
        if (c.killed) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                seams::FailFileCopies([&](const QString& path) {
                    if (path == db + at) kill(getpid(), SIGKILL);
                    return false;
                });
                main.BackupDatabase();
                _exit(3);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the backup ended on its own";
        } else {
            seams::FailFileCopies([&](const QString& path) { return at.isEmpty() || path == db + at; });
            main.BackupDatabase();
            ASSERT_TRUE(MessageTexts().last().startsWith(QString::fromUtf8(c.says)))
                << MessageTexts().last().toStdString();
            if (!c.loads) {
                EXPECT_TRUE(MessageTexts().last().contains("nie będzie można jej wczytać"))
                    << MessageTexts().last().toStdString();
                // The file that was not written is named.
                EXPECT_TRUE(MessageTexts().last().contains(copy + at + " nie dało się zapisać"))
                    << MessageTexts().last().toStdString();
            }
        }

        seams::Reset();
        seams::ScriptPaths({copy});
        seams::ScriptMessageBoxAnswers({IDYESTOALL});
        main.RestoreDatabase();
        ASSERT_EQ(MessageTexts().size(), 1) << MessageTexts().join('|').toStdString();
        const QString text = MessageTexts()[0];
        if (c.loads) {
            EXPECT_TRUE(text.contains("już istnieją")) << text.toStdString();
            EXPECT_EQ(TheDataStore().Pigeons().count(later), 0u);
            continue;
        }
        BackupMark mark;
        ASSERT_TRUE(ReadBackupMark(copy.toStdU16String(), mark));
        EXPECT_GE(mark.began, began);
        EXPECT_LE(mark.began, QDateTime::currentSecsSinceEpoch());
        EXPECT_TRUE(text.startsWith("Kopii bazy danych z folderu " + copy + " nie można wczytać: "
                                    "jej zapisywanie, rozpoczęte " +
                                    QDateTime::fromSecsSinceEpoch(mark.began)
                                        .toString("dd.MM.yyyy 'o' HH:mm") +
                                    ", zostało przerwane, zanim się zakończyło"))
            << text.toStdString();
        EXPECT_TRUE(text.contains("Nic nie zostało zmienione.")) << text.toStdString();
        EXPECT_EQ(BirdsOnDisk(), birds);
        EXPECT_EQ(TheDataStore().Pigeons().count(later), 1u);
        EXPECT_FALSE(FinishInterruptedRestore().foldersPending);

        // A backup that completes in that folder makes it whole again, without the half file a
        // kill inside a copy leaves.
        {
            QFile half(copy + "/images/9.jpg.oxcopy-part");
            ASSERT_TRUE(half.open(QIODevice::WriteOnly));
            half.write("pół");
        }
        seams::Reset();
        seams::ScriptPaths({backups});
        seams::ScriptMessageBoxAnswers({IDOK, IDYESTOALL});
        main.BackupDatabase();
        EXPECT_EQ(MessageTexts().last(), "Kopia bazy danych została zapisana w folderze " + copy + ".");
        EXPECT_TRUE(CheckBackupFolder(copy.toStdU16String()).ok());
        EXPECT_TRUE(QDir(copy).entryList({"*oxbackup*"}, QDir::Files).isEmpty());
        EXPECT_FALSE(QFile::exists(copy + "/images/9.jpg.oxcopy-part"));
    }
}

// A backup while a restore's pictures, documents and notes are still to come copies what the db
// folder holds, which is not all of them: its message says so.
TEST_F(MaintenanceTest, ABackupWhileARestoresPicturesAreStillToComeSaysTheyMayBeMissing) {
    CMainDialog& main = Open();
    // The pictures, documents and notes of a backup are being copied ("Nie" to the database).
    const QString from = folder_.filePath("kopie/OXKopiaDanych");
    std::string error;
    ASSERT_TRUE(BeginRestoreFolders(from.toStdU16String(), error)) << error;
    const QString other = folder_.filePath("inne");
    QDir().mkpath(other);
    seams::ScriptPaths({other});
    main.BackupDatabase();
    ASSERT_EQ(MessageTexts().size(), 2) << MessageTexts().join('|').toStdString();
    EXPECT_EQ(MessageTexts()[1],
              "Kopia bazy danych została zapisana w folderze " + other + "/OXKopiaDanych, ale może "
              "w niej nie być wszystkich zdjęć, dokumentów i notatek: wczytywanie zdjęć, dokumentów "
              "i notatek z kopii bazy danych z folderu " + from + " nie zostało dokończone, więc "
              "nie ma ich wszystkich w folderze bazy danych. Wczytaj kopię bazy danych z folderu " +
              from + " ponownie, a następnie zapisz kopię bazy danych jeszcze raz.");
    EXPECT_EQ(seams::MessageBoxCalls()[1].flags & 0xF0, MB_ICONWARNING);
}

// The pictures, documents and notes keep their permissions through a backup and a restore.
TEST_F(MaintenanceTest, ABackedUpOrRestoredFileKeepsItsPermissions) {
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const std::vector<std::pair<QString, fs::perms>> files = {
        {"/images/1.jpg", static_cast<fs::perms>(0644)},
        {"/documents/2.pdf", static_cast<fs::perms>(0440)}};
    for (const auto& [name, permissions] : files) {
        QFile file(db + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("bajty");
        file.close();
        fs::permissions(ToFsPath((db + name).toStdU16String()), permissions);
    }
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    for (const auto& [name, permissions] : files) {
        EXPECT_EQ(fs::status(ToFsPath((copy + name).toStdU16String())).permissions(), permissions)
            << name.toStdString();
        QFile::remove(db + name);
    }
    seams::Reset();
    seams::ScriptPaths({copy});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    for (const auto& [name, permissions] : files) {
        EXPECT_EQ(fs::status(ToFsPath((db + name).toStdU16String())).permissions(), permissions)
            << name.toStdString();
    }
}

// The message of a copy of the folders that failed more than once, and the folders' note, name
// the first file that found no room, even when another file failed before it or after it.
TEST_F(MaintenanceTest, ACopyOfTheFoldersNamesTheFirstFileThatFoundNoRoom) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    for (const char* name : {"/documents/a.pdf", "/notes/b.html"}) {
        QFile file(copy + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(200 * 1024, 'z'));
    }
    // Both folders lie on disks too small for their file; documents/ is copied first.
    const SmallDisk documents(ToFsPath(db.toStdU16String() + u"/documents"), 100 * 1024);
    const SmallDisk notes(ToFsPath(db.toStdU16String() + u"/notes"), 100 * 1024);
    if (!documents.ok() || !notes.ok()) GTEST_SKIP() << "no small disk can be mounted here";
    struct Case {
        const char* what;
        bool firstFailsOtherwise;  // documents/a.pdf fails, but not for room
        const char* named;         // the file the message and the note name
    };
    const std::vector<Case> cases = {
        {"two files found no room", false, "documents/a.pdf"},
        {"a file failed otherwise before one found no room", true, "notes/b.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seams::Reset();
        if (c.firstFailsOtherwise) {
            seams::FailFileCopies([](const QString& path) { return path.endsWith("/documents/a.pdf"); });
        }
        seams::ScriptPaths({copy});
        seams::ScriptMessageBoxAnswers({IDYESTOALL});
        main.RestoreDatabase();
        ASSERT_EQ(MessageTexts().size(), 2) << MessageTexts().join('|').toStdString();
        const QFileInfo named(db + "/" + c.named);
        EXPECT_TRUE(MessageTexts()[1].startsWith(
            "Nie wszystkie pliki kopii zostały wczytane: na dysku zabrakło miejsca, więc w folderze " +
            named.absolutePath() + " nie dało się zapisać pliku " + named.fileName() + "."))
            << MessageTexts()[1].toStdString();
        const InterruptedRestore start = FinishInterruptedRestore();
        EXPECT_EQ(QString::fromStdU16String(start.folders.fullFolder), named.absolutePath());
    }
}

// Fills the disk `folder` lies on, leaving `room` bytes free.
void FillDiskLeaving(const QString& folder, qint64 room) {
    QFile fill(folder + "/wypelnienie.bin");
    ASSERT_TRUE(fill.open(QIODevice::WriteOnly | QIODevice::Append));
    const QByteArray block(4096, 'x');
    while (fill.write(block) == block.size() && fill.flush()) {
    }
    fill.close();
    ASSERT_TRUE(fill.resize(std::max<qint64>(0, fill.size() - room)));
}

// A database file is copied through SQLite, not byte by byte, and is named with its cause like
// any other: the first file that found no room, even when a picture fails after it.
TEST_F(MaintenanceTest, ABackupNamesTheFirstFileThatFoundNoRoomDatabaseFilesToo) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    {
        QFile note(db + "/notes/1.html");
        ASSERT_TRUE(note.open(QIODevice::WriteOnly));
        note.write("<p>notatka</p>");
    }
    struct Case {
        const char* what;
        Text grown;           // the database file too large for the disk
        bool largePicture;    // a picture too large for it, copied after dodatkowe_informacje.db
        const char* named;
    };
    const std::vector<Case> cases = {
        {"pigeons.db, copied last", PigeonsDbPath(), false, "pigeons.db"},
        {"dodatkowe_informacje.db, before a picture", ExtraDbPath(), true,
         "dodatkowe_informacje.db"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        seams::Reset();
        {
            SqlDatabase grown(c.grown);
            ASSERT_TRUE(grown.Exec(u"CREATE TABLE z_wypelnienie(x);"));
            ASSERT_TRUE(grown.Exec(u"INSERT INTO z_wypelnienie SELECT randomblob(3000000);"));
        }
        const QString picture = db + "/images/1000.jpg";
        if (c.largePicture) {
            QFile file(picture);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(3000000, 'j'));
        }
        {
            const SmallDisk disk(backups.toStdString(), 2 << 20);
            if (!disk.ok()) GTEST_SKIP() << "no small disk can be mounted here";
            seams::ScriptPaths({backups});
            main.BackupDatabase();
            EXPECT_EQ(MessageTexts().last(),
                      "Nie wszystkie pliki zostały skopiowane do folderu " + copy + ": pliku " +
                          copy + "/" + c.named + " nie dało się zapisać (na dysku zabrakło "
                          "miejsca). Kopia bazy danych w tym folderze jest niepełna i nie będzie "
                          "można jej wczytać. Zapisz kopię bazy danych ponownie.");
        }
        SqlDatabase grown(c.grown);
        ASSERT_TRUE(grown.Exec(u"DROP TABLE z_wypelnienie;"));
        ASSERT_TRUE(grown.Exec(u"VACUUM;"));
        QFile::remove(picture);
    }
}

// A backup that copies nothing says what could not be written and why: on a full disk that the
// disk is full, not that the folder may be at fault.
TEST_F(MaintenanceTest, ABackupThatCopiesNothingSaysTheDiskIsFullWhenItIs) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    SmallDisk disk(backups.toStdString(), 4 << 20);
    if (!disk.ok()) GTEST_SKIP() << "no small disk can be mounted here";

    // A whole backup, and then 4 KB free: room for the mark, for no file.
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    ASSERT_EQ(MessageTexts().last(), "Kopia bazy danych została zapisana w folderze " + copy + ".");
    AddBird(0, u"200");
    FillDiskLeaving(backups, 4096);
    seams::Reset();
    seams::ScriptPaths({backups});
    seams::ScriptMessageBoxAnswers({IDOK, IDYESTOALL});
    main.BackupDatabase();
    EXPECT_EQ(MessageTexts().last(),
              "Do folderu " + copy + " nie skopiowano żadnego pliku: pliku " + copy +
                  "/dodatkowe_informacje.db nie dało się zapisać (na dysku zabrakło miejsca). "
                  "Kopia bazy danych nie została zapisana.");
    EXPECT_TRUE(CheckBackupFolder(copy.toStdU16String()).ok());  // the older backup, whole

    // A disk that takes no new folder for the backup.
    QFile::remove(backups + "/wypelnienie.bin");
    QDir(copy).removeRecursively();
    ASSERT_TRUE(disk.LimitFiles(0));
    seams::Reset();
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    EXPECT_EQ(MessageTexts().last(),
              "Do folderu " + copy + " nie skopiowano żadnego pliku: folderu nie dało się "
              "utworzyć (na dysku zabrakło miejsca). Kopia bazy danych nie została zapisana.");

    // A disk that takes the backup's folder and its mark, but no folder inside: that folder is
    // named, not a file that was to go into it.
    ASSERT_TRUE(disk.LimitFiles(2));
    seams::Reset();
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    EXPECT_EQ(MessageTexts().last(),
              "Do folderu " + copy + " nie skopiowano żadnego pliku: folderu " + copy +
                  "/documents nie dało się utworzyć (na dysku zabrakło miejsca). Kopia bazy "
                  "danych nie została zapisana.");
}

// A backup that does not finish leaves its folder marked: one that copies nothing into a folder
// cut short keeps the mark with the time of the backup that was cut, and one whose files the
// disk fails to flush keeps its mark and says that they may not be on the disk.
TEST_F(MaintenanceTest, ABackupThatDoesNotFinishLeavesItsFolderMarked) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    const Time64 cut = 1765432100;
    std::string error;
    bool diskFull = false;
    ASSERT_TRUE(BeginBackup(copy.toStdU16String(), cut, error, diskFull)) << error;

    for (const bool copiesNothing : {true, false}) {
        SCOPED_TRACE(copiesNothing ? "nothing copied" : "the flush fails");
        seams::Reset();
        seams::FailFileCopies([&](const QString& path) { return copiesNothing || path == copy; });
        seams::ScriptPaths({backups});
        seams::ScriptMessageBoxAnswers({IDOK, IDYESTOALL});
        main.BackupDatabase();
        BackupMark mark;
        ASSERT_TRUE(ReadBackupMark(copy.toStdU16String(), mark));
        if (copiesNothing) {
            EXPECT_EQ(mark.began, cut);
            continue;
        }
        EXPECT_EQ(MessageTexts().last(),
                  "Pliki skopiowano do folderu " + copy + ", ale nie dało się ich na pewno "
                  "zapisać na dysku (dysk zgłosił błąd odczytu lub zapisu). Kopia bazy danych w "
                  "tym folderze jest oznaczona jako niepełna i nie będzie można jej wczytać. "
                  "Zapisz kopię bazy danych ponownie.");
    }
}

// The backup disk goes away while the pictures are copied, and its path now leads to the
// folder beneath the mount point, which holds an older whole backup: nothing more is written
// there, and the backup says that its disk went away.
TEST_F(MaintenanceTest, ABackupWhoseDiskGoesAwayWritesNothingIntoTheFolderBeneath) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    for (const char* name : {"a", "b", "c"}) Put(db + "/images/" + name + ".jpg", "nowy obraz");
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    const QString beneath = BackupBeneathTheMountPoint(copy);
    const auto before = FilesIn(beneath);
    QDir(copy).removeRecursively();

    seams::Reset();
    bool unplugged = false;
    seams::FailFileCopies([&](const QString& path) {
        if (path == db + "/images/b.jpg" && !unplugged) {
            unplugged = true;
            Unplug(copy, beneath);
        }
        return false;
    });
    seams::ScriptPaths({backups});
    seams::ScriptMessageBoxAnswers({IDOK});
    main.BackupDatabase();
    EXPECT_EQ(MessageTexts().last(),
              "Zapisywanie kopii bazy danych przerwano: folder " + copy + " nie jest już tym "
              "samym folderem (dysk z kopią został odłączony). Do innego folderu nic nie "
              "zapisano. Kopia bazy danych na tamtym dysku jest niepełna i nie będzie można jej "
              "wczytać. Podłącz dysk i zapisz kopię bazy danych ponownie.");
    EXPECT_EQ(FilesIn(copy), before);
    BackupMark mark;
    EXPECT_TRUE(ReadBackupMark((copy + ".odlaczony").toStdU16String(), mark));
}

// The backup disk goes away between the two database files: the second is not read from the
// folder beneath the mount point, and the files in use stay as they were.
TEST_F(MaintenanceTest, ARestoreWhoseBackupDiskGoesAwayBetweenTheDatabaseFilesChangesNothing) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    const QString beneath = BackupBeneathTheMountPoint(copy);
    ASSERT_TRUE(SqlDatabase(PigeonsDbPath()).Exec(u"INSERT INTO hodowla(nazwahodowli) VALUES ('Po kopii');"));
    const auto before = FilesIn(db);

    seams::Reset();
    bool unplugged = false;
    seams::FailFileCopies([&](const QString& path) {
        if (path == db + "/dodatkowe_informacje.db" && !unplugged) {
            unplugged = true;
            Unplug(copy, beneath);
        }
        return false;
    });
    seams::ScriptPaths({copy});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    EXPECT_EQ(MessageTexts().last(),
              "Kopii bazy danych nie można wczytać: folder " + copy + " nie jest już tym samym "
              "folderem (dysk z kopią został odłączony), a z innego folderu nic nie wczytano. Nic "
              "nie zostało zmienione.");
    EXPECT_EQ(FilesIn(db), before);
}

// The backup disk goes away while the pictures are copied: none is read from the folder beneath
// the mount point, and the message names the backup folder to load again.
TEST_F(MaintenanceTest, ARestoreWhoseBackupDiskGoesAwayReadsNothingFromTheFolderBeneath) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    for (const char* name : {"a", "b", "c"}) Put(copy + "/images/" + name + ".jpg", "z kopii");
    Put(copy + "/notes/7.html", "<p>z kopii</p>");
    const QString beneath = BackupBeneathTheMountPoint(copy);

    seams::Reset();
    bool unplugged = false;
    seams::FailFileCopies([&](const QString& path) {
        if (path == copy + "/images/b.jpg" && !unplugged) {
            unplugged = true;
            Unplug(copy, beneath);
        }
        return false;
    });
    seams::ScriptPaths({copy});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    EXPECT_EQ(MessageTexts().last(),
              "Nie wszystkie pliki kopii zostały wczytane: folder " + copy + " nie jest już tym "
              "samym folderem (dysk z kopią został odłączony). Z innego folderu nic nie wczytano. "
              "Podłącz dysk z kopią, a potem wczytaj kopię bazy danych z folderu " + copy +
              " ponownie. Program pokazuje to, co teraz zawierają pliki bazy danych.");
    for (const auto& [name, bytes] : FilesIn(db)) {
        EXPECT_FALSE(bytes.startsWith("star")) << name.toStdString();
    }
    EXPECT_EQ(FilesIn(db)["images/b.jpg"], "z kopii");
    EXPECT_TRUE(FinishInterruptedRestore().foldersPending);
}

// The backup disk goes away as the copy of a database file is made, after that file was taken:
// the copy goes into the folder marked or nowhere, and nothing of it (the file, a journal, the
// part written first) lands in the folder beneath the mount point.
TEST_F(MaintenanceTest, ABackupWhoseDiskGoesAwayDuringADatabaseFilesCopyWritesNothingBeneath) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    const QString beneath = BackupBeneathTheMountPoint(copy);
    const auto before = FilesIn(beneath);
    QDir(copy).removeRecursively();

    seams::Reset();
    const auto unplugged = UnplugAsOpened("/pigeons.db.oxcopy-part", 1, copy, beneath);
    seams::ScriptPaths({backups});
    seams::ScriptMessageBoxAnswers({IDOK});
    main.BackupDatabase();
    EXPECT_TRUE(*unplugged);
    EXPECT_EQ(MessageTexts().last(),
              "Zapisywanie kopii bazy danych przerwano: folder " + copy + " nie jest już tym "
              "samym folderem (dysk z kopią został odłączony). Do innego folderu nic nie "
              "zapisano. Kopia bazy danych na tamtym dysku jest niepełna i nie będzie można jej "
              "wczytać. Podłącz dysk i zapisz kopię bazy danych ponownie.");
    EXPECT_EQ(FilesIn(copy), before);
}

// The backup disk goes away while the restore reads a database file of the backup, after the
// folder was checked: the file checked and loaded is the one on the disk or none, never the one
// beneath the mount point (here a file the check would refuse), and the files in use stay.
TEST_F(MaintenanceTest, ARestoreWhoseBackupDiskGoesAwayAsADatabaseFileIsReadLoadsNothingFromBeneath) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    const QString beneath = BackupBeneathTheMountPoint(copy);
    Put(beneath + "/dodatkowe_informacje.db", "stara, niedokończona kopia");
    ASSERT_TRUE(SqlDatabase(PigeonsDbPath()).Exec(u"INSERT INTO hodowla(nazwahodowli) VALUES ('Po kopii');"));
    const auto before = FilesIn(db);

    seams::Reset();
    // The window's check reads the file first; the restore reads it again for itself.
    const auto unplugged = UnplugAsOpened("pigeons.db", 2, copy, beneath);
    seams::ScriptPaths({copy});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    EXPECT_TRUE(*unplugged);
    EXPECT_EQ(MessageTexts().last(),
              "Kopii bazy danych nie można wczytać: folder " + copy + " nie jest już tym samym "
              "folderem (dysk z kopią został odłączony), a z innego folderu nic nie wczytano. Nic "
              "nie zostało zmienione.");
    EXPECT_EQ(FilesIn(db), before);
}

// A folder reached through a second mount of the db folder's disk is the db folder all the same.
TEST_F(MaintenanceTest, ABackupIntoTheDbFolderThroughASecondMountIsRefused) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString second = folder_.filePath("drugie-wejscie");
    QDir().mkpath(second);
    if (::mount(db.toUtf8().constData(), second.toUtf8().constData(), nullptr, MS_BIND, nullptr) != 0) {
        GTEST_SKIP() << "no second mount can be made here: " << std::strerror(errno);
    }
    seams::ScriptPaths({second + "/kopie"});
    main.BackupDatabase();
    ::umount2(second.toUtf8().constData(), MNT_DETACH);
    EXPECT_EQ(MessageTexts(),
              QStringList{"Kopii bazy danych nie można zapisać w folderze bazy danych ani w jego "
                          "podfolderze. Wybierz inny folder. Nic nie zostało zmienione."});
    EXPECT_FALSE(QFileInfo::exists(db + "/kopie"));
}

// A backup the program could not use whole is refused by the window before anything is asked,
// naming the file and what is wrong with it; one SQLite reads whole (a file left in
// write-ahead-log mode, a table's name in capitals) loads.
TEST_F(MaintenanceTest, ARestoreNamesWhatMakesABackupUnusableAndLoadsWhatSqliteReadsWhole) {
    const int loft = AddLoft(u"Dom");
    const int kept = AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    const QString pigeons = copy + "/pigeons.db";
    const QByteArray whole = FilesIn(copy)["pigeons.db"];
    // Beside the pictures, a named pipe no loaded backup waits on.
    QDir().mkpath(copy + "/images");
    ASSERT_EQ(::mkfifo(QFile::encodeName(copy + "/images/potok.jpg").constData(), 0644), 0);
    const auto sql = [&](const char16_t* statement) {
        SqlDatabase db(pigeons.toStdU16String());
        ASSERT_TRUE(db.Exec(statement)) << db.LastError();
    };
    struct Case {
        const char* what;
        std::function<void()> spoil;
        QString message;  // empty: the backup loads
        QString closing;  // what a backup that loads says once it is in
    };
    const std::vector<Case> cases = {
        {"birds copied into a table without a key",
         [&] {
             sql(u"CREATE TABLE pigeons_copy AS SELECT * FROM pigeons;");
             sql(u"DROP TABLE pigeons;");
             sql(u"ALTER TABLE pigeons_copy RENAME TO pigeons;");
         },
         "Kopii bazy danych nie można wczytać: plik " + pigeons + " jest uszkodzony albo nie jest "
         "plikiem bazy danych programu (w tabeli pigeons kolumna id nie jest kluczem INTEGER "
         "PRIMARY KEY, z którego nowe wiersze biorą swój numer). Nic nie zostało zmienione."},
        {"a named pipe",
         [&] {
             QFile::remove(pigeons);
             ASSERT_EQ(::mkfifo(QFile::encodeName(pigeons).constData(), 0644), 0);
         },
         "Kopii bazy danych nie można wczytać: " + pigeons + " nie jest zwykłym plikiem, więc nie "
         "może być plikiem bazy danych programu. Nic nie zostało zmienione."},
        {"a folder under its log's name",
         [&] { ASSERT_TRUE(QDir().mkpath(pigeons + "-wal")); },
         "Kopii bazy danych nie można wczytać: " + pigeons + "-wal nie jest zwykłym plikiem, więc "
         "nie może być dziennikiem zapisu bazy danych, a z nim obok plik bazy danych się nie "
         "otworzy. Nic nie zostało zmienione."},
        {"a file of 100 GB",
         [&] { ASSERT_TRUE(QFile::resize(pigeons, 100ll << 30)); },
         "Kopii bazy danych nie można wczytać: plik " + pigeons + " jest za duży (100 GB), a "
         "program wczytuje pliki bazy danych mające najwyżej 1 GB. Nic nie zostało zmienione."},
        {"write-ahead-log mode", [&] { sql(u"PRAGMA journal_mode=WAL;"); }, {}},
        {"a table's name in capitals",
         [&] {
             sql(u"ALTER TABLE pary RENAME TO pary_stara;");
             sql(u"ALTER TABLE pary_stara RENAME TO PARY;");
         },
         {}},
        {"a journal of a write not over beside it",
         [&] {
             Put(pigeons + "-journal",
                 QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8) + QByteArray(504, '\0'));
         },
         "Kopii bazy danych nie można wczytać: obok pliku " + pigeons + " leży dziennik "
         "niedokończonego zapisu (" + pigeons + "-journal), więc plik skopiowano w trakcie zapisu "
         "i może zawierać tylko jego część. Wskaż inną kopię bazy danych. Nic nie zostało "
         "zmienione."},
        {"two lofts of one name",
         [&] {
             sql(u"CREATE TABLE h2(id INTEGER PRIMARY KEY, nazwahodowli TEXT, opishodowli TEXT, "
                 u"notatka1 TEXT, notatka2 TEXT, notatka3 TEXT, id_hodowcy INTEGER);");
             sql(u"INSERT INTO h2 SELECT * FROM hodowla;");
             sql(u"DROP TABLE hodowla;");
             sql(u"ALTER TABLE h2 RENAME TO hodowla;");
             sql(u"INSERT INTO hodowla(id, nazwahodowli) VALUES (50, 'Dom');");
         },
         "Kopii bazy danych nie można wczytać: tabela hodowla programu nie przyjmuje wiersza o "
         "numerze 50 z pliku " + pigeons + " (wartość \u201EDom\u201D kolumny nazwahodowli ma już "
         "inny wiersz tej tabeli, a w niej każdy wiersz musi mieć inną). Nic nie zostało "
         "zmienione."},
        {"a trigger, an index, a view and a column made in the SQL console",
         [&] {
             sql(u"CREATE TRIGGER kasuj AFTER INSERT ON pigeons BEGIN DELETE FROM pigeons WHERE "
                 u"id = new.id; END;");
             sql(u"CREATE UNIQUE INDEX jedna_obraczka ON pigeons(nr_obraczki);");
             sql(u"CREATE VIEW samce AS SELECT * FROM pigeons WHERE plec = 1;");
             sql(u"ALTER TABLE pary ADD COLUMN moja TEXT;");
         },
         {},
         "Kopia bazy danych została wczytana. Z kopii wczytano wiersze tabel programu, w układzie "
         "tabel programu; pominięto to, czego program nie zna ani nie używa: w pliku pigeons.db: "
         "kolumna \u201Emoja\u201D tabeli pary, wyzwalacz \u201Ekasuj\u201D tabeli pigeons, indeks "
         "\u201Ejedna_obraczka\u201D tabeli pigeons, widok \u201Esamce\u201D."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        AddBird(0, u"po kopii");
        const std::vector<int> before = BirdsOnDisk();
        seams::Reset();
        seams::ScriptPaths({copy});
        seams::ScriptMessageBoxAnswers({IDYESTOALL});
        main.RestoreDatabase();
        if (c.message.isEmpty()) {
            ASSERT_EQ(MessageTexts().size(), c.closing.isEmpty() ? 1 : 2)
                << MessageTexts().join('|').toStdString();
            EXPECT_TRUE(MessageTexts()[0].contains("już istnieją"));
            if (!c.closing.isEmpty()) {
                EXPECT_EQ(MessageTexts()[1], c.closing);
            }
            EXPECT_EQ(BirdsOnDisk(), std::vector<int>{kept});
            // Nothing of the backup's own layout came in.
            EXPECT_EQ(SqlDatabase(PigeonsDbPath()).QueryInt64(
                          u"SELECT count(*) FROM sqlite_master WHERE type <> 'table' AND sql IS NOT NULL;"),
                      0);
        } else {
            EXPECT_EQ(MessageTexts(), QStringList{c.message});
            EXPECT_EQ(BirdsOnDisk(), before);
        }
        QFile::remove(pigeons);
        QDir(pigeons + "-wal").removeRecursively();
        Put(pigeons, whole);
    }
}

// A backup disk that goes away before the copy begins (while the window shows where the data
// comes from): nothing is made beneath its mount point, nor on the disk that went.
TEST_F(MaintenanceTest, ABackupWhoseDiskGoesAwayBeforeTheCopyMakesNothingBeneath) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString disk = BackupsFolder();
    const QString beneath = folder_.filePath("pod-dyskiem");
    Put(beneath + "/stary.txt", "stary plik");
    bool unplugged = false;
    seams::WatchMessageBoxes([&](const QString& text) {
        if (text.endsWith("db/*") && !unplugged) {
            unplugged = true;
            Unplug(disk, beneath);
        }
    });
    seams::ScriptPaths({disk});
    main.BackupDatabase();
    ASSERT_TRUE(unplugged);
    EXPECT_EQ(MessageTexts().last(),
              "Zapisywanie kopii bazy danych przerwano: folder " + disk + " nie jest już tym "
              "samym folderem (dysk z kopią został odłączony). Do innego folderu nic nie "
              "zapisano. Podłącz dysk i zapisz kopię bazy danych ponownie.");
    EXPECT_EQ(QDir(disk).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"stary.txt"});
    EXPECT_TRUE(QDir(disk + ".odlaczony").isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// A folder inside the db folder reached through a second mount of it (a bind mount of
// db/images elsewhere) is the db folder's all the same: no backup goes there, none is loaded
// from there.
TEST_F(MaintenanceTest, AFolderInsideTheDbFolderThroughASecondMountIsRefusedBothWays) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString backups = BackupsFolder();
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    for (const auto& [name, bytes] : FilesIn(backups + "/OXKopiaDanych")) {
        Put(db + "/images/OXKopiaDanych/" + name, bytes);
    }
    const auto before = FilesIn(db);
    const QString second = folder_.filePath("drugie-wejscie");
    QDir().mkpath(second);
    if (::mount(QFile::encodeName(db + "/images").constData(), QFile::encodeName(second).constData(),
                nullptr, MS_BIND, nullptr) != 0) {
        GTEST_SKIP() << "no second mount can be made here: " << std::strerror(errno);
    }
    seams::Reset();
    seams::ScriptPaths({second, second + "/OXKopiaDanych"});
    main.BackupDatabase();
    main.RestoreDatabase();
    ::umount2(QFile::encodeName(second).constData(), MNT_DETACH);
    EXPECT_EQ(MessageTexts(),
              (QStringList{"Kopii bazy danych nie można zapisać w folderze bazy danych ani w jego "
                           "podfolderze. Wybierz inny folder. Nic nie zostało zmienione.",
                           "Kopii bazy danych nie można wczytać z folderu bazy danych ani z jego "
                           "podfolderu. Wskaż katalog o nazwie OXKopiaDanych. Nic nie zostało "
                           "zmienione."}));
    EXPECT_EQ(FilesIn(db), before);
}

// A folder beside the db folder whose name begins as the db folder's does is a folder of the
// user's like any other: a backup goes there and loads from there. The db folder itself, a folder
// in it and the db folder reached through ".." take no backup and give none.
TEST_F(MaintenanceTest, AFolderBesideTheDbFolderNamedLikeItTakesABackupAndTheDbFolderNone) {
    const int loft = AddLoft(u"Dom");
    const int kept = AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString install = QFileInfo(db).absolutePath();
    for (const char* name : {"db_kopia", "db2", "db.old"}) {
        SCOPED_TRACE(name);
        const QString beside = install + "/" + name;
        QDir().mkpath(beside);
        seams::Reset();
        seams::ScriptPaths({beside});
        main.BackupDatabase();
        AddBird(0, u"po kopii");
        seams::ScriptPaths({beside + "/OXKopiaDanych"});
        seams::ScriptMessageBoxAnswers({IDYESTOALL});
        main.RestoreDatabase();
        const QStringList messages = MessageTexts();
        ASSERT_EQ(messages.size(), 3) << messages.join('|').toStdString();
        EXPECT_EQ(messages[1],
                  "Kopia bazy danych została zapisana w folderze " + beside + "/OXKopiaDanych.");
        EXPECT_TRUE(messages[2].contains("już istnieją")) << messages[2].toStdString();
        EXPECT_EQ(BirdsOnDisk(), std::vector<int>{kept});
    }
    const auto before = FilesIn(db);
    for (const QString& inside : {db, db + "/images", db + "/../db"}) {
        SCOPED_TRACE(inside.toStdString());
        QDir().mkpath(inside);
        seams::Reset();
        seams::ScriptPaths({inside, inside});
        main.BackupDatabase();
        main.RestoreDatabase();
        EXPECT_EQ(MessageTexts().join('|').toStdString(),
                  "Kopii bazy danych nie można zapisać w folderze bazy danych ani w jego "
                  "podfolderze. Wybierz inny folder. Nic nie zostało zmienione.|"
                  "Kopii bazy danych nie można wczytać z folderu bazy danych ani z jego "
                  "podfolderu. Wskaż katalog o nazwie OXKopiaDanych. Nic nie zostało zmienione.");
    }
    EXPECT_EQ(FilesIn(db), before);
}

// The folder a backup writes into is the chosen folder's OXKopiaDanych, which may already be
// there as a link: one that leads into the db folder (its notes) gets no backup, and nothing
// is written there.
TEST_F(MaintenanceTest, ABackupWhoseFolderIsALinkIntoTheDbFolderIsRefused) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    QDir().mkpath(db + "/notes");
    const QString backups = BackupsFolder();
    QDir().mkpath(backups);
    ASSERT_TRUE(QFile::link(db + "/notes", backups + "/OXKopiaDanych"));
    const auto before = FilesIn(db);
    seams::Reset();
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    EXPECT_EQ(MessageTexts(),
              QStringList{"Kopii bazy danych nie można zapisać w folderze bazy danych ani w jego "
                          "podfolderze, a folder " + backups + "/OXKopiaDanych do niego "
                          "prowadzi. Wybierz inny folder. Nic nie zostało zmienione."});
    EXPECT_EQ(FilesIn(db), before);
}

// Pictures kept on another disk, reached from db by a link, are part of the data: the backup
// holds them, and a restore puts them back where the link leads. A link that leads back into
// db, to a folder above it or into the backup is not followed.
TEST_F(MaintenanceTest, ABackupHoldsTheFolderALinkInTheDbFolderLeadsTo) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString elsewhere = folder_.filePath("inny-dysk/zdjecia");
    Put(elsewhere + "/1000.jpg", "zdjęcie");
    Put(elsewhere + "/stare/1001.jpg", "starsze zdjęcie");
    QDir(db + "/images").removeRecursively();
    ASSERT_TRUE(QFile::link(elsewhere, db + "/images"));
    const QString backups = BackupsFolder();
    ASSERT_TRUE(QFile::link(db, elsewhere + "/do-bazy"));
    ASSERT_TRUE(QFile::link(folder_.path(), elsewhere + "/wyzej"));
    ASSERT_TRUE(QFile::link(backups, elsewhere + "/do-kopii"));
    seams::Reset();
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    ASSERT_EQ(MessageTexts().size(), 2) << MessageTexts().join('|').toStdString();
    EXPECT_TRUE(MessageTexts()[1].startsWith("Kopia bazy danych została zapisana"))
        << MessageTexts()[1].toStdString();
    const auto copied = FilesIn(backups + "/OXKopiaDanych");
    EXPECT_EQ(copied.count("images/1000.jpg"), 1u);
    EXPECT_EQ(copied.count("images/stare/1001.jpg"), 1u);
    for (const auto& [name, bytes] : copied) {
        EXPECT_FALSE(name.startsWith("images/do-") || name.startsWith("images/wyzej"))
            << name.toStdString();
    }

    QFile::remove(elsewhere + "/1000.jpg");
    seams::Reset();
    seams::ScriptPaths({backups + "/OXKopiaDanych"});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    EXPECT_EQ(FilesIn(elsewhere)["1000.jpg"], QByteArray("zdjęcie"));
}

// A copy of the folders stopped by the user's quota is a copy that found no room: said so, and
// noted for every start until the backup is loaded again.
TEST_F(MaintenanceTest, ACopyOfTheFoldersStoppedByAQuotaIsToldAsAFullDisk) {
    const int loft = AddLoft(u"Dom");
    AddBird(AddCategory(loft, u"Lotniki"), u"100");
    CMainDialog& main = Open();
    const QString db = QString::fromStdU16String(DbFolder());
    const QString backups = BackupsFolder();
    const QString copy = backups + "/OXKopiaDanych";
    seams::ScriptPaths({backups});
    main.BackupDatabase();
    Put(copy + "/notes/7.html", "<p>z kopii</p>");

    seams::Reset();
    seams::FailFileCopies([](const QString& path) { return path.endsWith("/notes/7.html"); },
                          EDQUOT);
    seams::ScriptPaths({copy});
    seams::ScriptMessageBoxAnswers({IDYESTOALL});
    main.RestoreDatabase();
    EXPECT_EQ(MessageTexts().last(),
              "Nie wszystkie pliki kopii zostały wczytane: na dysku zabrakło miejsca, więc w "
              "folderze " + db + "/notes nie dało się zapisać pliku 7.html. Zwolnij miejsce na "
              "dysku, a potem wczytaj kopię bazy danych z folderu " + copy + " ponownie. Program "
              "pokazuje to, co teraz zawierają pliki bazy danych.");
    EXPECT_EQ(QString::fromStdU16String(FinishInterruptedRestore().folders.fullFolder),
              db + "/notes");
}

}  // namespace
