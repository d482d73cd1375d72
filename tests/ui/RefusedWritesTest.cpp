// Writes the database file refuses, through every window that writes: the user is told what was
// not done and why, and the windows go on showing what the file holds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QTest>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "DataStore.h"
#include "DodajEdytujHodowce.h"
#include "DodajEdytujKlienta.h"
#include "DodajEdytujPare2.h"
#include "DodajGolebia.h"
#include "DodajGolebiaDoLotu.h"
#include "DodajGolebiaTab1.h"
#include "DodajZmienTransakcje.h"
#include "Globals.h"
#include "ListView.h"
#include "MainDialog.h"
#include "NowaNazwa.h"
#include "NowyLot.h"
#include "Seams.h"
#include "SharedRoutines.h"
#include "StandardControls.h"
#include "WindowTestSupport.h"
#include "WybierzPsaZListy.h"
#include "ZakladkaEdycjaPtaka.h"
#include "ZakladkaListaPsow.h"
#include "ZakladkaLotyGolebi.h"
#include "ZakladkaNotatnik.h"
#include "ZakladkaTransakcje.h"
#include "ZarzadzajHodowcami.h"
#include "ZarzadzajKlientami.h"
#include "ZarzadzajStatusami.h"

// Checks that every window that writes to the database reports a refused write and leaves its view
// and the files unchanged. For each case the test makes one file refuse writes, either with a
// trigger that raises an error or with a header write version that SQLite will not write. It then
// runs the user's command, scripting any modal windows and message boxes through the seams, and
// makes the file writable again. Finally it checks that the last message box names the file and
// the reason, that the window's rows match those read before the command, and that a fresh store
// reads the same holdings as before any case ran. This PrintTo overload lets gtest show QString
// values as quoted UTF-8 text when an expectation fails.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// What SQLite says of a trigger's RAISE, in the program's words.
const QString kTriggerReason = QStringLiteral("reguła zapisana w pliku bazy danych odrzuciła zmianę");

// Opens the file with its own connection, separate from the program's store, and runs one or more
// SQL statements. ASSERT_EQ in a void function returns at once if the open fails, and the
// statement text is attached to a failed exec.
void Execute(const Text& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ToUtf8(file).c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// The header's write version: above 2, SQLite reads the file but writes nothing to it.
void SetWriteVersion(const Text& file, char version) {
    // Opened for both input and output so the stream keeps the file's contents instead of
    // truncating it. Only the single byte at offset 18 of the SQLite header is overwritten, and
    // the test loop later puts it back to 1.
    std::fstream bytes(ToFsPath(file), std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(18);
    bytes.put(version);
}

// Runs `act` on the modal window that opens (of type T) and answers with its end code.
template <class T>
seams::ModalHandler On(std::function<void(T&)> act) {
    // A cast that fails records a test failure and skips `act`. A window that refused to close,
    // because its save failed, is answered as IDCANCEL, so the code that opened it sees a
    // cancelled window rather than one still waiting.
    return [act](Dialog& dialog) {
        auto* window = qobject_cast<T*>(&dialog);
        EXPECT_NE(window, nullptr);
        if (window) act(*window);
        return dialog.HasEnded() ? dialog.EndCode() : IDCANCEL;
    };
}

// The bird chooser that opens next picks the bird.
void ChooseNextBird(int id) {
    // The handler casts without checking, so it must be queued only right before a command that
    // opens CWybierzPsaZListy. It sets the chosen id and marks it valid before ending the window
    // with IDOK, as a user's pick would.
    seams::QueueModalHandler([id](Dialog& dialog) {
        auto& chooser = static_cast<CWybierzPsaZListy&>(dialog);
        chooser.chosenId = id;
        chooser.chosenValid = 1;
        chooser.EndDialog(IDOK);
        return IDOK;
    });
}

// Every cell of a list, row by row.
QStringList Cells(ListView* list) {
    // Each row becomes one string with its columns joined by '|', for example "100|Grom|..."; an
    // empty list gives an empty result, so two lists compare equal only when every cell matches.
    QStringList cells;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        QStringList line;
        for (int column = 0; column < list->GetColumnCount(); ++column)
            line << list->GetItemText(row, column);
        cells << line.join(QLatin1Char('|'));
    }
    return cells;
}

// The list box counterpart of Cells: one string per line, in order.
QStringList Lines(ListBoxControl* list) {
    QStringList lines;
    for (int i = 0; i < list->GetCount(); ++i) lines << list->GetText(i);
    return lines;
}

// A loft with a category of three birds, a pair, a flight with a result, a sale, a client, a
// breeder, a status and a note, all shown in the main window.
class RefusedWritesTest : public MainWindowTest {
protected:
    // A fatal failure in the base setup stops this setup before any record is written.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        CDataStore& store = TheDataStore();
        loft_ = AddLoft(u"Gołębnik");
        category_ = AddCategory(loft_, u"Lotne");
        cock_ = AddBird(category_, u"100", u"Grom");
        hen_ = AddBird(category_, u"200", u"Iskra");
        AddBird(category_, u"300", u"Wicher");
        // The birds' sexes are set after they are added: the cock gets plec 1 and the hen plec 2,
        // and the pair below joins these two birds.
        ChangeBird(cock_, [](PigeonRecord& bird) { bird.plec = 1; });
        ChangeBird(hen_, [](PigeonRecord& bird) { bird.plec = 2; });
        PairRecord pair{.id_hodowli = loft_, .id_samca = cock_, .id_samicy = hen_};
        pair.DataParowania = pair.DataDodania = *MakeLocalTime(2, 3, 2024, 9, 0, 0);
        ASSERT_TRUE(store.WritePair(WriteMode::Insert, pair));
        FlightRecord flight{.id_hodowli = loft_, .miejscowosc = u"Opole"};
        flight.czasodlotu = *MakeLocalTime(16, 5, 2024, 7, 0, 0);
        flight.odleglosckm = 300;
        ASSERT_TRUE(store.WriteFlight(WriteMode::Insert, flight));
        FlightResultEntry result;
        // The result refers to the flight through the id left in `flight` after its insert, and it
        // belongs to the cock.
        result.id_lotu = flight.id;
        result.id_hodowli = loft_;
        result.id_golebia = cock_;
        result.DataCzasPrzylotu = *MakeLocalTime(16, 5, 2024, 11, 0, 0);
        ASSERT_TRUE(store.WriteFlightResult(WriteMode::Insert, result));
        PersonRecord client;
        client.imie = u"Jan";
        client.nazwisko = u"Kowalski";
        ASSERT_TRUE(store.WriteClient(WriteMode::Insert, client));
        PersonRecord breeder;
        breeder.imie = u"Adam";
        breeder.nazwisko = u"Nowak";
        ASSERT_TRUE(store.WriteBreeder(WriteMode::Insert, breeder));
        TransactionRecord sale;
        sale.id_hodowli = loft_;
        // The sale links the hen to the client inserted above through the client's id.
        sale.id_klienta = client.id;
        sale.id_golebia = hen_;
        sale.cena = 150;
        sale.data = *MakeLocalTime(3, 4, 2024, 12, 0, 0);
        ASSERT_TRUE(store.WriteTransaction(WriteMode::Insert, sale));
        ASSERT_TRUE(store.AddStatus(loft_, u"w lotach"));
        NoteRecord note;
        note.id_hodowli = loft_;
        note.nazwa = u"Karmienie";
        ASSERT_TRUE(store.WriteNote(WriteMode::Insert, note));
        // The note's text is kept in its own file, named from the note's id, outside both
        // databases.
        ASSERT_TRUE(WriteUnicodeFile(NoteFilePath(note.id), u"<p>jęczmień</p>"));
        // The shared store is reloaded from the files so the main window opened next shows exactly
        // what was written.
        store.LoadLofts();
        store.LoadPigeonsDb(loft_);
        store.LoadExtraDb(loft_);
        Open(1280, 900);
    }

    // Everything both files hold, read by a store of its own.
    std::string Holdings() const {
        // A separate store reads the files afresh, so the result reflects what the files hold, not
        // what the shared store has cached. Each kind of record yields one line per record, in the
        // order the store returns them. The note's text file is not included.
        CDataStore fresh;
        fresh.LoadLofts();
        fresh.LoadPigeonsDb(loft_);
        fresh.LoadExtraDb(loft_);
        std::ostringstream o;
        for (const LoftRecord& loft : fresh.Lofts()) {
            o << "loft " << ToUtf8(loft.nazwahodowli);
            for (const CategoryRecord& c : loft.categories) o << " / " << ToUtf8(c.nazwakategorii);
            o << '\n';
        }
        for (const CategoryMember& m : fresh.LoadCategoryMembers(category_)) o << "member " << m.pigeonId << '\n';
        for (const auto& [id, b] : fresh.Pigeons())
            o << "bird " << id << ' ' << ToUtf8(b.nr_obraczki) << ' ' << ToUtf8(b.nazwa) << '\n';
        for (const PairRecord& p : fresh.Pairs())
            o << "pair " << p.id << ' ' << p.id_samca << 'x' << p.id_samicy << ' ' << p.DataParowania << '\n';
        for (const FlightRecord& f : fresh.Flights()) {
            o << "flight " << f.id << ' ' << ToUtf8(f.miejscowosc);
            for (const FlightResultEntry& r : f.entries) o << " result " << r.id << ' ' << ToUtf8(r.notatki);
            o << '\n';
        }
        for (const auto& [id, t] : fresh.Transactions()) o << "sale " << id << ' ' << t.cena << '\n';
        for (const auto& [id, p] : fresh.Clients()) o << "client " << ToUtf8(p.imie) << '\n';
        for (const auto& [id, p] : fresh.Breeders()) o << "breeder " << ToUtf8(p.imie) << '\n';
        for (const auto& [id, name] : fresh.StatusNames()) o << "status " << ToUtf8(name) << '\n';
        for (const NoteRecord& n : fresh.Notes()) o << "note " << ToUtf8(n.nazwa) << '\n';
        return o.str();
    }

    // Fills the transaction list, selects its first row and sends the click notification, so the
    // page has a current sale before an edit or delete command runs.
    void ClickTransaction() {
        CZakladkaTransakcje* page = dialog_->TransactionsPage();
        page->FillTransactionList();
        page->TransactionList()->SelectRow(0);
        page->Fire(CZakladkaTransakcje::kTransactionList, Notification::Clicked);
    }

    // Ids of the records made in SetUp; they stay 0 until SetUp sets them.
    int loft_ = 0, category_ = 0, cock_ = 0, hen_ = 0;
};

TEST_F(RefusedWritesTest, EveryWindowSaysWhatWasNotDoneAndWhyAndShowsWhatTheFileHolds) {
    using Pair = CDodajEdytujPare2;
    // One row of the table below: a command, how its file refuses it, and what the user must then
    // see.
    struct Case {
        const char* what;
        const char* refusedBy;  // "INSERT ON pigeons": a trigger raising an error; null: read-only
        bool extraFile;         // the trigger lies in dodatkowe_informacje.db
        std::function<void()> open;    // the window the command is in, when it is not the main one
        std::function<void()> act;     // the user's command, answering every question with Tak
        std::function<QStringList()> shown;  // what the window shows of the records concerned
        QString message;               // %1: the file's name and the reason
    };
    // Windows that open outside the main one are held here and released at the end of each case,
    // so every case opens a fresh window. The lambdas below capture these pointers by reference
    // and read them only after `open` has set them.
    std::unique_ptr<PersonManager> people;
    std::unique_ptr<CZarzadzajStatusami> statuses;
    const auto birdRows = [this] { return Cells(BirdList().PigeonList()); };
    const auto pairRows = [this] { return Cells(Pairing().PairList()); };
    const auto flightRows = [this] { return Cells(Flights().FlightList()) + Cells(Flights().ResultList()); };
    const auto saleRows = [this] { return Cells(dialog_->TransactionsPage()->TransactionList()); };
    const auto noteRows = [this] { return Cells(dialog_->NotebookPage()->NoteList()); };
    const auto loftsShown = [this] {
        return ComboTexts(dialog_->LoftCombo()) + ComboTexts(dialog_->CategoryCombo());
    };
    const auto personRows = [&people] { return Cells(people->PersonList()); };
    const auto statusLines = [&statuses] { return Lines(statuses->NameList()); };
    const auto openPeople = [&people](std::unique_ptr<PersonManager> manager) {
        people = std::move(manager);
        people->show();
    };
    const auto openStatuses = [&statuses] {
        statuses = std::make_unique<CZarzadzajStatusami>();
        statuses->show();
    };

    // `refusedBy` is appended after "BEFORE" in the trigger text, so "DELETE ON pary" gives a
    // trigger that fires before any delete from pary.
    const std::vector<Case> cases = {
        {"add bird", "INSERT ON pigeons", false, {},
         [this] {
             seams::QueueModalHandler(On<CDodajGolebia>([](CDodajGolebia& editor) {
                 editor.Tab1()->SetItemText(CDodajGolebiaTab1::kRing, u"999");
                 editor.RunCommand(IDOK);
                 // The editor must still be open after a refused save, so the user's input is not
                 // lost; On then answers the window with IDCANCEL.
                 EXPECT_FALSE(editor.HasEnded());
             }));
             BirdList().AddPigeon();
         },
         birdRows, "Błąd dodawania ptaka do hodowli (%1)"},
        {"edit bird", "UPDATE ON pigeons", false, {},
         [this] {
             seams::QueueModalHandler(On<CDodajGolebia>([](CDodajGolebia& editor) {
                 editor.Tab1()->SetItemText(CDodajGolebiaTab1::kName, u"Burza");
                 editor.RunCommand(IDOK);
                 EXPECT_FALSE(editor.HasEnded());
             }));
             BirdList().EditPigeon();
         },
         birdRows, "Nie udało się zapisać zmian gołębia (%1)."},
        {"delete bird", "DELETE ON pigeons", false, {}, [this] { BirdList().DeletePigeon(); }, birdRows,
         "Nie udało się usunąć gołębia (%1)."},
        {"delete bird from a read-only file", nullptr, false, {}, [this] { BirdList().DeletePigeon(); },
         birdRows, "Nie udało się usunąć gołębia (%1)."},
        {"add pair", "INSERT ON pary", false, {},
         [this] {
             seams::QueueModalHandler(On<Pair>([this](Pair& editor) {
                 // Each chooser handler is queued just before the command that opens the chooser,
                 // so the first pick takes the cock and the second the hen.
                 ChooseNextBird(cock_);
                 editor.RunCommand(Pair::kChooseMale);
                 ChooseNextBird(hen_);
                 editor.RunCommand(Pair::kChooseFemale);
                 editor.SetItemText(Pair::kDay, u"1");
                 editor.SetItemText(Pair::kMonth, u"6");
                 editor.SetItemText(Pair::kYear, u"2024");
                 editor.RunCommand(Pair::kSave);
                 EXPECT_FALSE(editor.HasEnded());
             }));
             Pairing().AddPair();
         },
         pairRows, "Nie udało się zapisać pary (%1)."},
        {"edit pair", "UPDATE ON pary", false, {},
         [this] {
             // Only the day is changed, so the update touches an existing pair rather than
             // inserting one.
             seams::QueueModalHandler(On<Pair>([](Pair& editor) {
                 editor.SetItemText(Pair::kDay, u"5");
                 editor.RunCommand(Pair::kSave);
             }));
             Pairing().EditPair();
         },
         pairRows, "Nie udało się zapisać pary (%1)."},
        {"delete pair", "DELETE ON pary", false, {}, [this] { Pairing().DeletePair(); }, pairRows,
         "Nie udało się usunąć pary (%1)."},
        {"edit flight", "UPDATE ON loty", false, {},
         [this] {
             seams::QueueModalHandler(On<CNowyLot>([](CNowyLot& editor) {
                 editor.SetItemText(CNowyLot::kPlace, u"Nysa");
                 editor.RunCommand(IDOK);
                 EXPECT_FALSE(editor.HasEnded());
             }));
             Flights().EditFlight();
         },
         flightRows, "Nie udało się zapisać lotu (%1)."},
        {"delete flight", "DELETE ON loty", false, {}, [this] { Flights().DeleteFlight(); }, flightRows,
         "Nie udało się usunąć lotu (%1)."},
        {"edit result", "UPDATE ON lotniki", false, {},
         [this] {
             seams::QueueModalHandler(On<CDodajGolebiaDoLotu>([](CDodajGolebiaDoLotu& editor) {
                 editor.SetItemText(CDodajGolebiaDoLotu::kNotes, u"szybko");
                 editor.RunCommand(IDOK);
                 EXPECT_FALSE(editor.HasEnded());
             }));
             Flights().EditFlightResult();
         },
         flightRows, "Nie udało się zapisać wyniku gołębia (%1)."},
        {"delete result", "DELETE ON lotniki", false, {}, [this] { Flights().DeleteFlightResult(); },
         flightRows, "Nie udało się usunąć wyniku gołębia (%1)."},
        {"edit transaction", "UPDATE ON transakcje", false, {},
         [this] {
             // A sale is selected first, because the edit command works on the current row of the
             // list.
             ClickTransaction();
             seams::QueueModalHandler(On<CDodajZmienTransakcje>([](CDodajZmienTransakcje& editor) {
                 editor.SetItemText(CDodajZmienTransakcje::kAmount, u"175");
                 editor.RunCommand(CDodajZmienTransakcje::kSave);
                 EXPECT_FALSE(editor.HasEnded());
             }));
             dialog_->TransactionsPage()->EditTransaction();
         },
         saleRows, "Nie udało się zapisać transakcji (%1)."},
        {"delete transaction", "DELETE ON transakcje", false, {},
         [this] {
             ClickTransaction();
             dialog_->TransactionsPage()->DeleteTransaction();
         },
         saleRows, "Nie udało się usunąć transakcji (%1)."},
        {"add client", "INSERT ON klienci", true,
         [&] { openPeople(std::make_unique<CZarzadzajKlientami>()); },
         [&] {
             seams::QueueModalHandler(On<CDodajEdytujKlienta>([](CDodajEdytujKlienta& editor) {
                 editor.SetItemText(1025, u"Ewa");
                 editor.RunCommand(CDodajEdytujKlienta::kSaveButton);
                 EXPECT_FALSE(editor.HasEnded());
             }));
             people->RunCommand(CZarzadzajKlientami::kNewButton);
         },
         personRows, "Nie udało się zapisać danych (%1)."},
        {"add breeder", "INSERT ON hodowcy", true,
         [&] { openPeople(std::make_unique<CZarzadzajHodowcami>()); },
         [&] {
             seams::QueueModalHandler(On<CDodajEdytujHodowce>([](CDodajEdytujHodowce& editor) {
                 editor.SetItemText(1025, u"Ewa");
                 editor.RunCommand(CDodajEdytujHodowce::kSaveButton);
                 EXPECT_FALSE(editor.HasEnded());
             }));
             people->RunCommand(CZarzadzajHodowcami::kNewButton);
         },
         personRows, "Nie udało się zapisać danych (%1)."},
        {"delete breeder", "DELETE ON hodowcy", true,
         [&] { openPeople(std::make_unique<CZarzadzajHodowcami>()); },
         [&] {
             // Row 0 is selected and the click handler runs, so the delete button works on that
             // breeder.
             people->PersonList()->SelectRow(0);
             people->OnListClick();
             people->RunCommand(CZarzadzajHodowcami::kDeleteButton);
         },
         personRows, "Nie udało się usunąć danych (%1)."},
        {"add status", "INSERT ON statusy", true, openStatuses,
         [&] {
             statuses->SetItemText(CZarzadzajStatusami::kNameEdit, u"chory");
             statuses->RunCommand(CZarzadzajStatusami::kAddButton);
         },
         statusLines, "Nie udało się dodać nazwy do listy (%1)."},
        {"remove status", "DELETE ON statusy", true, openStatuses,
         [&] {
             // Selects the second line of the status list before removing it.
             statuses->NameList()->SetCurSel(1);
             statuses->RunCommand(CZarzadzajStatusami::kRemoveButton);
         },
         statusLines, "Nie udało się usunąć nazwy z listy (%1)."},
        {"add note", "INSERT ON notatki", true, {},
         [this] {
             seams::QueueModalHandler(On<CNowaNazwa>([](CNowaNazwa& window) {
                 window.SetItemText(CNowaNazwa::kNameEdit, u"Szczepienia");
                 window.RunCommand(IDOK);
             }));
             dialog_->NotebookPage()->RunCommand(CZakladkaNotatnik::kNewNote);
         },
         noteRows, "Nie udało się dodać notatki (%1)."},
        {"delete note", "DELETE ON notatki", true, {},
         [this] {
             CZakladkaNotatnik* page = dialog_->NotebookPage();
             page->NoteList()->SelectRow(0);
             page->OnNoteClicked();
             page->RunCommand(CZakladkaNotatnik::kDeleteNote);
         },
         noteRows, "Nie udało się usunąć notatki (%1)."},
        {"add loft", "INSERT ON hodowla", false, {},
         [this] {
             // The name prompt that AddLoft opens is answered with "Drugi"; the category case does
             // the same with "Młode".
             seams::QueueModalHandler(Enter(u"Drugi"));
             dialog_->AddLoft();
         },
         loftsShown, "Nie udało się zapisać gołębnika (%1)."},
        {"delete loft", "DELETE ON hodowla", false, {}, [this] { dialog_->DeleteLoft(); }, loftsShown,
         "Nie udało się usunąć gołębnika (%1)."},
        {"add category", "INSERT ON kategoria", false, {},
         [this] {
             seams::QueueModalHandler(Enter(u"Młode"));
             dialog_->AddCategory();
         },
         loftsShown, "Nie udało się zapisać kategorii (%1)."},
        {"delete category", "DELETE ON kategoria", false, {}, [this] { dialog_->DeleteCategory(); },
         loftsShown, "Nie udało się usunąć kategorii (%1)."},
    };

    // Taken once, before any case runs, so every case must leave both files exactly as SetUp wrote
    // them.
    const std::string held = Holdings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Queued handlers and scripted answers from the previous case are cleared, and the first
        // rows are chosen again, so a case does not start from where the last one stopped.
        seams::Reset();
        ChooseFirstRows();
        const Text file = c.extraFile ? ExtraDbPath() : PigeonsDbPath();
        if (c.refusedBy) {
            // A BEFORE trigger that runs RAISE(ABORT) makes SQLite fail the statement and leave
            // the table unchanged.
            Execute(file, std::string("CREATE TRIGGER ox_refuse BEFORE ") + c.refusedBy +
                              " BEGIN SELECT RAISE(ABORT, 'x'); END;");
        } else {
            // A write version of 3 lets the program open and read the file but makes every write
            // fail.
            SetWriteVersion(file, 3);
        }
        if (c.open) c.open();
        // Read after the window is open and the refusal is in place, but before the command, so
        // any refresh done while opening is already included.
        const QStringList before = c.shown();
        // Answers Yes to up to three questions, so every confirmation lets the command go on to
        // the write that fails.
        seams::ScriptMessageBoxAnswers({IDYES, IDYES, IDYES});
        c.act();
        // Each refusal is removed before anything is checked. This lets the next case create a
        // trigger with the same name, and it leaves no trigger in place while the holdings are
        // read.
        if (c.refusedBy) {
            Execute(file, "DROP TRIGGER ox_refuse;");
        } else {
            SetWriteVersion(file, 1);
        }

        // The file that refused, by its name, and why.
        const QString why = QString::fromStdU16String(file.substr(file.find_last_of(u'/') + 1)) +
                            ": " +
                            (c.refusedBy ? kTriggerReason : QStringLiteral("plik jest tylko do odczytu"));
        // For a note refused by its trigger, "Nie udało się usunąć notatki (%1)." becomes "Nie
        // udało się usunąć notatki (dodatkowe_informacje.db: " followed by the trigger reason and
        // ")."
        const QString expected =
            c.message.contains(QLatin1String("%1")) ? c.message.arg(why) : c.message;
        // If no message box appeared, value() returns an empty string, so a missing message shows
        // up as a mismatch rather than a crash.
        EXPECT_EQ(MessageTexts().value(MessageTexts().size() - 1), expected);
        // The window must still show the records that were there before the command, not an edit
        // that was never saved.
        EXPECT_EQ(c.shown(), before);
        EXPECT_EQ(Holdings(), held);
        // The windows are destroyed before the next case resets the seams and changes the files.
        people.reset();
        statuses.reset();
    }
}

}  // namespace
