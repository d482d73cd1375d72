// Every whole-number field of every window, through the numbers at and past the ends of what a
// field holds: typed with the keys, kept with the window's own button, and read back from where
// the window stores it (the database files, rows*.dat, a saved page, the speeds shown). Each
// number is stored as typed, or refused with nothing stored; one the field cannot hold is refused
// by the field's name (or by the field's own message), the field given the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <charconv>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "BundledFiles.h"
#include "ColumnLayout.h"
#include "DataStore.h"
#include "Dialog.h"
#include "DodajEdytujPare2.h"
#include "DodajGolebia.h"
#include "DodajGolebiaDoLotu.h"
#include "DodajGolebiaTab1.h"
#include "DodajSerieObraczek.h"
#include "DodajSezon.h"
#include "DodajZmienTransakcje.h"
#include "DrukujRodowodGolebia.h"
#include "EksportListyDoHTML.h"
#include "KalkulatorPredkosci.h"
#include "LeczenieSuplementacjaDodajZmien.h"
#include "MainDialog.h"
#include "NowyLot.h"
#include "SharedRoutines.h"
#include "Sqlite.h"
#include "StandardControls.h"
#include "UstawKolumny.h"
#include "UstawKolumnyWynikiLotowe.h"
#include "WindowTestSupport.h"
#include "WprowadzKodKoloru.h"
#include "WyborKoloru.h"
#include "ZakladkaEdycjaPtaka.h"
#include "ZakladkaListaPsow.h"
#include "ZakladkaLotyGolebi.h"
#include "menu/MainMenu.h"

namespace {

// The ends of a 32-bit int and past them, one past an unsigned int, a million millions, zero
// with a sign, and a number between blanks. A field that takes digits only drops the rest.
const char* const kTyped[] = {"2147483647",    "2147483648", "4294967296",     "-2147483649",
                              "1000000000000", "-0",         "  2147483647  "};

constexpr long long kIntLowest = INT_MIN;
constexpr long long kIntHighest = INT_MAX;
constexpr long long kUnsignedHighest = UINT_MAX;

// The number a field shows, as the user reads it (blanks at the ends aside); none for any other
// text, or a number too large to read.
std::optional<long long> NumberShown(const QString& shown) {
    std::string text = shown.trimmed().toStdString();
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The one value a statement reads from a database file; none for NULL or no row.
std::optional<double> Query(const Text& file, const Text& sql) {
    SqlDatabase db(file);
    SqlStatement statement = db.Prepare(sql);
    if (!statement.ok() || !statement.NextRow() || statement.IsNull(0)) return std::nullopt;
    return statement.Double(0);
}

std::optional<double> LayoutWidth(const Text& path, std::int32_t code) {
    ColumnLayoutFile layout;
    if (!layout.Read(path) || layout.widths.count(code) == 0) return std::nullopt;
    return layout.WidthOf(code);
}

class IntegerFieldsTest;
struct IntegerField;

// What a test does in an open window: `window` has the save button, `fields` the field.
using Hands = std::function<void(Dialog& window, Dialog& fields)>;

// How a window is opened, by the command or link that opens it for the user, and the button that
// keeps what it holds.
struct Window {
    int save;
    std::function<void(IntegerFieldsTest&, const Hands&)> open;
    // Run before each number: clears what the last one left where this window stores.
    std::function<void(IntegerFieldsTest&)> prepare = [](IntegerFieldsTest&) {};
};

struct IntegerField {
    const char* where;
    const Window* window;
    int id;
    // What a refusal of a number the field cannot hold says: the field's name in quotes, or the
    // field's own message.
    std::u16string refusal;
    long long lowest, highest;               // the numbers the field holds
    long long takesLowest, takesHighest;     // of those, the ones the window stores
    std::function<std::optional<double>(IntegerFieldsTest&)> stored;
    // What is stored for a number taken (the number itself for most fields).
    std::function<double(long long)> storedAs = [](long long n) { return static_cast<double>(n); };
    double tolerance = 0;   // relative: a speed is shown to three digits
    // The window's other fields as this field's case wants them.
    std::function<void(Dialog& fields, IntegerFieldsTest&)> besides = [](Dialog&, IntegerFieldsTest&) {};
};

std::ostream& operator<<(std::ostream& out, const IntegerField* field) { return out << field->where; }

Text Lines(int generation) {
    Text note;
    for (int line = 1; line <= 12; ++line)
        note += u"g" + NumberText(generation) + u"w" + NumberText(line) + u"\n";
    return note;
}

// A loft holding one of every record a window with a number field edits: the bird list's first
// bird (hatched, bought, sold and gone, with four forebears and notes for every generation), its
// mate and their pair, a flight with the bird's result, a colour, a transaction and a treatment
// of the flock; the column layouts; the main window open with the first row of each list chosen.
class IntegerFieldsTest : public MainWindowTest, public ::testing::WithParamInterface<const IntegerField*> {
public:
    using MainWindowTest::BirdList;
    using MainWindowTest::ChooseFirstRows;
    using MainWindowTest::Flights;
    using MainWindowTest::Pairing;
    CMainDialog& Main() const { return *dialog_; }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        ASSERT_TRUE(LayOutBundledFiles());
        CDataStore& store = TheDataStore();
        loft = AddLoft(u"Gołębnik");
        category = AddCategory(loft, u"Lotne");
        bird = AddBird(category, u"100", u"Grom", loft);
        mate = AddBird(category, u"200", u"Iskra", loft);
        std::vector<int> line{bird};
        for (int generation = 1; generation <= 4; ++generation) {
            const int forebear = AddBird(0, u"9" + NumberText(generation), u"", loft);
            ChangeBird(line.back(), [&](PigeonRecord& b) { b.id_ojca = forebear; });
            line.push_back(forebear);
        }
        for (const int id : line) {
            ChangeBird(id, [](PigeonRecord& b) {
                b.NotatkaRodowodowa0 = Lines(0);
                b.NotatkaRodowodowa1 = Lines(1);
                b.NotatkaRodowodowa2 = Lines(2);
                b.NotatkaRodowodowa3 = Lines(3);
                b.NotatkaRodowodowa4 = Lines(4);
            });
        }
        ChangeBird(bird, [](PigeonRecord& b) {
            b.plec = 1;
            b.DataUrodzenia = *MakeLocalTime(10, 4, 2023, 1, 1, 1);
            b.DataKupna = *MakeLocalTime(11, 5, 2023, 1, 1, 1);
            b.DataSprzedazy = *MakeLocalTime(12, 6, 2024, 1, 1, 1);
            b.DataOdejscia = *MakeLocalTime(13, 7, 2024, 1, 1, 1);
        });
        ChangeBird(mate, [](PigeonRecord& b) { b.plec = 2; });
        PairRecord pair{.id_hodowli = loft, .id_samca = bird, .id_samicy = mate};
        pair.DataParowania = pair.DataDodania = *MakeLocalTime(2, 3, 2024, 9, 0, 0);
        ASSERT_TRUE(store.WritePair(WriteMode::Insert, pair));
        FlightRecord flight{.id_hodowli = loft, .miejscowosc = u"Opole"};
        flight.czasodlotu = *MakeLocalTime(16, 5, 2024, 7, 0, 0);
        flight.odleglosckm = 300;
        ASSERT_TRUE(store.WriteFlight(WriteMode::Insert, flight));
        FlightResultEntry result;
        result.id_lotu = flight.id;
        result.id_hodowli = loft;
        result.id_golebia = bird;
        result.DataCzasPrzylotu = *MakeLocalTime(16, 5, 2024, 12, 0, 0);
        ASSERT_TRUE(store.WriteFlightResult(WriteMode::Insert, result));
        ASSERT_TRUE(store.AddColour(0, u"Niebieski"));
        colour = NewestId(store.ColourNames());
        TransactionRecord transaction{.id_hodowli = loft};
        transaction.data = *MakeLocalTime(5, 5, 2024, 10, 0, 0);
        ASSERT_TRUE(store.WriteTransaction(WriteMode::Insert, transaction));
        TreatmentRecord treatment{.id_golebia = TreatmentRecord::kFlock, .nazwa = u"Paramyxo"};
        treatment.data_podania = *MakeLocalTime(6, 5, 2024, 10, 0, 0);
        ASSERT_TRUE(store.WriteTreatment(WriteMode::Insert, treatment));
        transactionRecord = transaction;
        treatmentRecord = treatment;
        ColumnLayoutFile layout;
        layout.codes = {ListColumnRing};
        layout.widths = {{ListColumnRing, 90}};
        ASSERT_TRUE(layout.Write(ListLayoutPath()));
        layout.codes = {FlightResultColumnArrival};
        layout.widths = {{FlightResultColumnArrival, 30}};
        ASSERT_TRUE(layout.Write(FlightResultLayoutPath()));
        layout.codes = {1};   // the ring
        layout.widths = {{1, 40}};
        ASSERT_TRUE(layout.Write(ExportLayoutPath()));
        Open(1280, 900);
    }

    // Runs `hands` in the window opened by `opener`, as the handler of its modal run.
    static void Within(const Hands& hands, const std::function<void()>& opener,
                       const std::function<Dialog&(Dialog&)>& fields = [](Dialog& d) -> Dialog& { return d; }) {
        seams::QueueModalHandler([hands, fields](Dialog& window) {
            QApplication::setActiveWindow(&window);
            hands(window, fields(window));
            return window.HasEnded() ? window.EndCode() : IDCANCEL;
        });
        opener();
    }

    // Picks the first column of a column setup's chosen list with a click.
    static void PickFirstColumn(Dialog& window) {
        ListBoxControl* chosen = window.ListBox(CUstawKolumny::kChosenList);
        QTest::mouseClick(chosen->viewport(), Qt::LeftButton, {},
                          chosen->visualItemRect(chosen->item(0)).center());
    }

    int loft = 0, category = 0, bird = 0, mate = 0, colour = 0;
    TransactionRecord transactionRecord;
    TreatmentRecord treatmentRecord;
    int run = 0;                 // the number typed, counted from 0
    QString speedShown;          // the speed calculator's m/s when it was left
    QString pedigreeFile() const { return folder_.filePath(QStringLiteral("rodowód.html")); }
};

// ---- the windows ----------------------------------------------------------------------------------

const Window kBirdListColumns{
    .save = CUstawKolumny::kSaveButton,
    .open = [](IntegerFieldsTest& t, const Hands& hands) {
        IntegerFieldsTest::Within(hands, [&] { t.BirdList().SetupColumns(); });
    }};

const Window kFlightResultColumns{
    .save = CUstawKolumny::kSaveButton,
    .open = [](IntegerFieldsTest&, const Hands& hands) {
        // As the preview panel's flights page opens it.
        IntegerFieldsTest::Within(hands, [] {
            CUstawKolumnyWynikiLotowe setup;
            setup.dialogTitle = u"Ustaw kolumny do wydruku";
            setup.DoModal();
        });
    }};

const Window kListExport{
    .save = CEksportListyDoHTML::kApplyWidthButton,
    .open = [](IntegerFieldsTest& t, const Hands& hands) {
        IntegerFieldsTest::Within(hands, [&] { t.BirdList().PrintCategory(); });
    }};

const Window kFlightEditor{
    .save = IDOK,
    .open = [](IntegerFieldsTest& t, const Hands& hands) {
        t.ChooseFirstRows();
        IntegerFieldsTest::Within(hands, [&] { t.Flights().EditFlight(); });
    }};

const Window kResultEditor{
    .save = IDOK,
    .open = [](IntegerFieldsTest& t, const Hands& hands) {
        t.ChooseFirstRows();
        IntegerFieldsTest::Within(hands, [&] { t.Flights().EditFlightResult(); });
    }};

const Window kPairEditor{
    .save = CDodajEdytujPare2::kSave,
    .open = [](IntegerFieldsTest& t, const Hands& hands) {
        t.ChooseFirstRows();
        IntegerFieldsTest::Within(hands, [&] { t.Pairing().EditPair(); });
    }};

// The colours' window from the main menu, its colour chosen and "Ustaw kod koloru" pressed.
const Window kColourCode{
    .save = IDOK,
    .open = [](IntegerFieldsTest& t, const Hands& hands) {
        seams::QueueModalHandler([&](Dialog& colours) {
            auto& window = static_cast<CWyborKoloru&>(colours);
            window.NameList()->SetCurSel(1);
            IntegerFieldsTest::Within(hands, [&] { window.RunCommand(CWyborKoloru::kColourCodeButton); });
            return IDCANCEL;
        });
        t.Main().RunCommand(kCmdManageColours);
    }};

const Window kRingSeries{
    .save = CDodajSerieObraczek::kAddButton,
    .open = [](IntegerFieldsTest& t, const Hands& hands) {
        IntegerFieldsTest::Within(hands, [&] { t.BirdList().AddRingSeries(); });
    }};

// The calculator keeps nothing: what it gives is the speed it shows, read as it is left.
const Window kSpeedCalculator{
    .save = CKalkulatorPredkosci::kCalculateButton,
    .open = [](IntegerFieldsTest& t, const Hands& hands) {
        IntegerFieldsTest::Within(
            [&](Dialog& window, Dialog& fields) {
                hands(window, fields);
                t.speedShown = window.GetDlgItemText(CKalkulatorPredkosci::kMetresPerSecondEdit);
            },
            [&] { t.Main().RunCommand(kCmdSpeedCalculator); });
    },
    .prepare = [](IntegerFieldsTest& t) { t.speedShown.clear(); }};

const Window kPedigree{
    .save = CDrukujRodowodGolebia::kSaveButton,
    .open = [](IntegerFieldsTest& t, const Hands& hands) {
        t.ChooseFirstRows();
        seams::ScriptPaths({t.pedigreeFile()});
        IntegerFieldsTest::Within(hands, [&] { t.BirdList().PrintPedigree(); });
    },
    .prepare = [](IntegerFieldsTest& t) { QFile::remove(t.pedigreeFile()); }};

const Window kTransactionEditor{
    .save = CDodajZmienTransakcje::kSave,
    .open = [](IntegerFieldsTest& t, const Hands& hands) {
        IntegerFieldsTest::Within(hands, [&] {
            CDodajZmienTransakcje editor;
            editor.mode = EditorMode::Edit;
            editor.record = t.transactionRecord;
            editor.DoModal();
        });
    }};

const Window kTreatmentEditor{
    .save = IDOK,
    .open = [](IntegerFieldsTest& t, const Hands& hands) {
        IntegerFieldsTest::Within(hands, [&] {
            CLeczenieSuplementacjaDodajZmien editor;
            editor.mode = EditorMode::Edit;
            editor.treatment = t.treatmentRecord;
            editor.DoModal();
        });
    }};

const Window kSeasonEditor{
    .save = IDOK,
    .open = [](IntegerFieldsTest& t, const Hands& hands) {
        IntegerFieldsTest::Within(hands, [&] { CDodajSezon::AddSeason(SeasonKind::Breeding, &t.Pairing()); });
    }};

const Window kBirdEditor{
    .save = IDOK,
    .open = [](IntegerFieldsTest& t, const Hands& hands) {
        t.ChooseFirstRows();
        IntegerFieldsTest::Within(hands, [&] { t.BirdList().EditPigeon(); },
                                  [](Dialog& editor) -> Dialog& {
                                      return *static_cast<CDodajGolebia&>(editor).Tab1();
                                  });
    }};

// ---- where they store ---------------------------------------------------------------------------

std::function<std::optional<double>(IntegerFieldsTest&)> InFlight(const char16_t* column) {
    return [column](IntegerFieldsTest&) {
        return Query(PigeonsDbPath(), u"SELECT " + Text(column) + u" FROM loty");
    };
}

std::function<std::optional<double>(IntegerFieldsTest&)> InFile(const Text& file, const Text& sql) {
    return [file, sql](IntegerFieldsTest&) { return Query(file == u"extra" ? ExtraDbPath() : PigeonsDbPath(), sql); };
}

std::function<std::optional<double>(IntegerFieldsTest&)> OfBird(const char16_t* column) {
    return [column](IntegerFieldsTest& t) {
        return Query(PigeonsDbPath(), u"SELECT " + Text(column) + u" FROM pigeons WHERE id = " +
                                          NumberText(t.bird));
    };
}

// The lowest or highest ring number of the birds the series typed in this run made: each run
// gives its series a year of its own, so no run's rings are another's.
Text SeriesYear(const IntegerFieldsTest& t) { return NumberText(40 + t.run); }
std::function<std::optional<double>(IntegerFieldsTest&)> SeriesEnd(const char16_t* end) {
    return [end](IntegerFieldsTest& t) {
        return Query(PigeonsDbPath(), u"SELECT " + Text(end) +
                                          u"(CAST(nr_obraczki AS INTEGER)) FROM pigeons WHERE rocznik = '" +
                                          SeriesYear(t) + u"'");
    };
}
void SeriesFields(Dialog& fields, IntegerFieldsTest& t, int other, const char16_t* otherNumber) {
    fields.SetItemText(CDodajSerieObraczek::kCountryEdit, u"PL");
    fields.SetItemText(CDodajSerieObraczek::kBranchEdit, u"0123");
    fields.SetItemText(CDodajSerieObraczek::kYearEdit, SeriesYear(t));
    fields.SetItemText(other, otherNumber);
}

// A time of 1000 ÷ n m/s whichever part of it n is typed into.
std::optional<double> SpeedBack(IntegerFieldsTest& t) {
    bool ok = false;
    const double metresPerSecond = t.speedShown.toDouble(&ok);
    if (!ok || metresPerSecond <= 0) return std::nullopt;
    return 1000.0 / metresPerSecond;
}
std::function<void(Dialog&, IntegerFieldsTest&)> SpeedFields(int a, int b, const char16_t* kilometres) {
    return [a, b, kilometres](Dialog& fields, IntegerFieldsTest&) {
        fields.SetItemText(a, u"0");
        fields.SetItemText(b, u"0");
        fields.SetItemText(CKalkulatorPredkosci::kDistanceEdit, kilometres);
    };
}

// How many lines of a generation's note the saved page prints.
std::function<std::optional<double>(IntegerFieldsTest&)> NoteLinesPrinted(int generation) {
    return [generation](IntegerFieldsTest& t) -> std::optional<double> {
        QFile file(t.pedigreeFile());
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        const QString page = QString::fromStdU16String(ReadUnicodeFile(t.pedigreeFile().toStdU16String()));
        return static_cast<double>(page.count(QStringLiteral("g%1w").arg(generation)));
    };
}
double LinesOfTwelve(long long limit) { return limit < 0 || limit > 12 ? 12.0 : static_cast<double>(limit); }
void AllGenerations(Dialog& fields, IntegerFieldsTest&) {
    fields.Combo(CDrukujRodowodGolebia::kLayoutCombo)->SetCurSel(6);
    fields.Fire(CDrukujRodowodGolebia::kLayoutCombo, Notification::SelChange);
}

// A date's boxes hold no number of the date's but the one typed: the others stay valid.
std::u16string InQuotes(const char16_t* name) { return u"„" + std::u16string(name) + u"”"; }

void SeasonFields(Dialog& fields, IntegerFieldsTest&) {
    fields.SetItemText(CDodajSezon::kName, u"Wiosna");
    const std::pair<int, const char16_t*> boxes[] = {
        {CDodajSezon::kStartDay, u"1"}, {CDodajSezon::kStartMonth, u"3"}, {CDodajSezon::kStartYear, u"2024"},
        {CDodajSezon::kEndDay, u"30"},  {CDodajSezon::kEndMonth, u"6"},   {CDodajSezon::kEndYear, u"2024"}};
    for (const auto& [id, text] : boxes) fields.SetItemText(id, text);
}

std::function<std::optional<double>(IntegerFieldsTest&)> SeasonsStored() {
    return InFile(u"extra", u"SELECT count(*) FROM sezonylegowe");
}

using Flight = CNowyLot;
using Result = CDodajGolebiaDoLotu;
using Pair = CDodajEdytujPare2;
using Speed = CKalkulatorPredkosci;
using Pedigree = CDrukujRodowodGolebia;
using Tab1 = CDodajGolebiaTab1;

// Numbers a date's box never takes: every number typed here is refused by the date's message.
constexpr long long kNoDateTakes[2] = {1, 0};

const IntegerField kFields[] = {
    {"bird list column width", &kBirdListColumns, CUstawKolumny::kWidthEdit, InQuotes(u"Szerokość kolumny"),
     0, kIntHighest, 0, kIntHighest,
     [](IntegerFieldsTest&) { return LayoutWidth(ListLayoutPath(), ListColumnRing); },
     {}, 0, [](Dialog& d, IntegerFieldsTest&) { IntegerFieldsTest::PickFirstColumn(d); }},
    {"flight results column width", &kFlightResultColumns, CUstawKolumny::kWidthEdit,
     InQuotes(u"Szerokość kolumny"), 0, kIntHighest, 0, kIntHighest,
     [](IntegerFieldsTest&) { return LayoutWidth(FlightResultLayoutPath(), FlightResultColumnArrival); },
     {}, 0, [](Dialog& d, IntegerFieldsTest&) { IntegerFieldsTest::PickFirstColumn(d); }},
    {"list export column width", &kListExport, CEksportListyDoHTML::kWidthEdit,
     InQuotes(u"Szer. kolumny w mm"), 0, kIntHighest, 0, kIntHighest,
     [](IntegerFieldsTest&) { return LayoutWidth(ExportLayoutPath(), 1); },
     {}, 0, [](Dialog& d, IntegerFieldsTest&) { IntegerFieldsTest::PickFirstColumn(d); }},

    // A distance is kept to six significant digits: whole kilometres up to 999999.
    {"flight kilometres", &kFlightEditor, Flight::kKilometres, InQuotes(u"Odległość (km)"),
     0, 999999, 0, 999999, InFlight(u"odleglosckm")},
    {"flight metres", &kFlightEditor, Flight::kMetres,
     u"Metry odległości podaj od 0 do 999; pełne kilometry wpisz w polu „km”.", 0, 999, 0, 999,
     InFlight(u"odlegloscm")},
    {"flight section birds", &kFlightEditor, Flight::kSectionBirds, InQuotes(u"Gołębi startujących w sekcji"),
     kIntLowest, kIntHighest, kIntLowest, kIntHighest, InFlight(u"golebi_sekcja")},
    {"flight branch birds", &kFlightEditor, Flight::kBranchBirds, InQuotes(u"Gołębi startujących w oddziele"),
     kIntLowest, kIntHighest, kIntLowest, kIntHighest, InFlight(u"golebi_oddzial")},
    {"flight section contests", &kFlightEditor, Flight::kSectionContests, InQuotes(u"Liczba konkursów(Sekcja)"),
     kIntLowest, kIntHighest, kIntLowest, kIntHighest, InFlight(u"konkursow_sekcja")},
    {"flight branch contests", &kFlightEditor, Flight::kBranchContests, InQuotes(u"Liczba konkursów(Oddział)"),
     kIntLowest, kIntHighest, kIntLowest, kIntHighest, InFlight(u"konkursow_oddzial")},
    {"flight basketed", &kFlightEditor, Flight::kBasketed, InQuotes(u"Włożonych"),
     kIntLowest, kIntHighest, kIntLowest, kIntHighest, InFlight(u"wlozonychgolebi")},
    {"flight in contest", &kFlightEditor, Flight::kInContest, InQuotes(u"W konkursie"),
     kIntLowest, kIntHighest, kIntLowest, kIntHighest, InFlight(u"iloscwkonkursie")},
    {"flight breeders", &kFlightEditor, Flight::kBreeders, InQuotes(u"Liczba hodowców"),
     kIntLowest, kIntHighest, kIntLowest, kIntHighest, InFlight(u"liczba_hodowcow")},
    {"flight contest hours", &kFlightEditor, Flight::kHours, InQuotes(u"Czas trwania konkursu – godziny"),
     kIntLowest, kIntHighest, kIntLowest, kIntHighest, InFlight(u"czas_trwania_konkursu_g")},
    {"flight contest minutes", &kFlightEditor, Flight::kMinutes, InQuotes(u"Czas trwania konkursu – minuty"),
     kIntLowest, kIntHighest, kIntLowest, kIntHighest, InFlight(u"czas_trwania_konkursu_m")},
    {"flight contest seconds", &kFlightEditor, Flight::kSeconds, InQuotes(u"Czas trwania konkursu – sekundy"),
     kIntLowest, kIntHighest, kIntLowest, kIntHighest, InFlight(u"czas_trwania_konkursu_s")},
    {"flight longitude degrees", &kFlightEditor, Flight::kLongitudeDegrees,
     InQuotes(u"Długość geograficzna – stopnie"), kIntLowest, kIntHighest, kIntLowest, kIntHighest,
     InFlight(u"DL_stopnie")},
    {"flight longitude minutes", &kFlightEditor, Flight::kLongitudeMinutes,
     InQuotes(u"Długość geograficzna – minuty"), kIntLowest, kIntHighest, kIntLowest, kIntHighest,
     InFlight(u"DL_minuty")},
    {"flight longitude seconds", &kFlightEditor, Flight::kLongitudeSeconds,
     InQuotes(u"Długość geograficzna – sekundy"), kIntLowest, kIntHighest, kIntLowest, kIntHighest,
     InFlight(u"DL_sekundy")},
    {"flight latitude degrees", &kFlightEditor, Flight::kLatitudeDegrees,
     InQuotes(u"Szerokość geograficzna – stopnie"), kIntLowest, kIntHighest, kIntLowest, kIntHighest,
     InFlight(u"SZ_stopnie")},
    {"flight latitude minutes", &kFlightEditor, Flight::kLatitudeMinutes,
     InQuotes(u"Szerokość geograficzna – minuty"), kIntLowest, kIntHighest, kIntLowest, kIntHighest,
     InFlight(u"SZ_minuty")},
    {"flight latitude seconds", &kFlightEditor, Flight::kLatitudeSeconds,
     InQuotes(u"Szerokość geograficzna – sekundy"), kIntLowest, kIntHighest, kIntLowest, kIntHighest,
     InFlight(u"SZ_sekundy")},

    {"result branch position", &kResultEditor, Result::kBranchPosition,
     InQuotes(u"Numer konkursu – oddziałowy"), kIntLowest, kIntHighest, kIntLowest, kIntHighest,
     InFile(u"pigeons", u"SELECT nr_konkursu FROM lotniki")},
    {"result section position", &kResultEditor, Result::kSectionPosition,
     InQuotes(u"Numer konkursu – sekcyjny"), kIntLowest, kIntHighest, kIntLowest, kIntHighest,
     InFile(u"pigeons", u"SELECT nr_konkursu_sekcja FROM lotniki")},

    {"pair eggs laid", &kPairEditor, Pair::kEggsLaid, InQuotes(u"Złożonych jaj"),
     kIntLowest, kIntHighest, kIntLowest, kIntHighest, InFile(u"pigeons", u"SELECT zlozonych FROM pary")},
    {"pairing day", &kPairEditor, Pair::kDay, u"Nieprawidłowa data parowania.", kIntLowest, kIntHighest,
     kNoDateTakes[0], kNoDateTakes[1], InFile(u"pigeons", u"SELECT DataParowania FROM pary")},
    {"pairing month", &kPairEditor, Pair::kMonth, u"Nieprawidłowa data parowania.", kIntLowest, kIntHighest,
     kNoDateTakes[0], kNoDateTakes[1], InFile(u"pigeons", u"SELECT DataParowania FROM pary")},
    {"pairing year", &kPairEditor, Pair::kYear, u"Nieprawidłowa data parowania.", kIntLowest, kIntHighest,
     kNoDateTakes[0], kNoDateTakes[1], InFile(u"pigeons", u"SELECT DataParowania FROM pary")},

    {"colour code", &kColourCode, CWprowadzKodKoloru::kCodeEdit, InQuotes(u"Kod koloru"), 0, kIntHighest,
     0, kIntHighest, [](IntegerFieldsTest& t) {
         return Query(ExtraDbPath(), u"SELECT f1 FROM kolory WHERE id = " + NumberText(t.colour));
     }},

    // A series of 2 to 100 rings: the other end fixed, the ends typed that make one are stored.
    {"ring series first number", &kRingSeries, CDodajSerieObraczek::kFirstNumberEdit,
     InQuotes(u"Numer startowy"), 0, kUnsignedHighest, 2147483601, 2147483699, SeriesEnd(u"min"), {}, 0,
     [](Dialog& d, IntegerFieldsTest& t) { SeriesFields(d, t, CDodajSerieObraczek::kLastNumberEdit, u"2147483700"); }},
    {"ring series last number", &kRingSeries, CDodajSerieObraczek::kLastNumberEdit,
     InQuotes(u"Numer końcowy"), 0, kUnsignedHighest, 2147483601, 2147483699, SeriesEnd(u"max"), {}, 0,
     [](Dialog& d, IntegerFieldsTest& t) { SeriesFields(d, t, CDodajSerieObraczek::kFirstNumberEdit, u"2147483600"); }},

    // A time of no seconds at all is refused by the calculator's own message.
    {"speed calculator hours", &kSpeedCalculator, Speed::kHoursEdit, InQuotes(u"Czas lotu – godziny"),
     kIntLowest, kIntHighest, 1, kIntHighest, SpeedBack, {}, 0.005,
     SpeedFields(Speed::kMinutesEdit, Speed::kSecondsEdit, u"3600")},
    {"speed calculator minutes", &kSpeedCalculator, Speed::kMinutesEdit, InQuotes(u"Czas lotu – minuty"),
     kIntLowest, kIntHighest, 1, kIntHighest, SpeedBack, {}, 0.005,
     SpeedFields(Speed::kHoursEdit, Speed::kSecondsEdit, u"60")},
    {"speed calculator seconds", &kSpeedCalculator, Speed::kSecondsEdit, InQuotes(u"Czas lotu – sekundy"),
     kIntLowest, kIntHighest, 1, kIntHighest, SpeedBack, {}, 0.005,
     SpeedFields(Speed::kHoursEdit, Speed::kMinutesEdit, u"1")},

    // Each generation's note has twelve lines; a limit below 0 prints the whole note.
    {"pedigree lines, generation 1", &kPedigree, Pedigree::kFirstLineEdit,
     InQuotes(u"Liczba wierszy w pokoleniu – 1 pok."), kIntLowest, kIntHighest, kIntLowest, kIntHighest,
     NoteLinesPrinted(0), LinesOfTwelve, 0, AllGenerations},
    {"pedigree lines, generation 2", &kPedigree, Pedigree::kFirstLineEdit + 1,
     InQuotes(u"Liczba wierszy w pokoleniu – 2 pok."), kIntLowest, kIntHighest, kIntLowest, kIntHighest,
     NoteLinesPrinted(1), LinesOfTwelve, 0, AllGenerations},
    {"pedigree lines, generation 3", &kPedigree, Pedigree::kFirstLineEdit + 2,
     InQuotes(u"Liczba wierszy w pokoleniu – 3 pok."), kIntLowest, kIntHighest, kIntLowest, kIntHighest,
     NoteLinesPrinted(2), LinesOfTwelve, 0, AllGenerations},
    {"pedigree lines, generation 4", &kPedigree, Pedigree::kFirstLineEdit + 3,
     InQuotes(u"Liczba wierszy w pokoleniu – 4 pok."), kIntLowest, kIntHighest, kIntLowest, kIntHighest,
     NoteLinesPrinted(3), LinesOfTwelve, 0, AllGenerations},
    {"pedigree lines, generation 5", &kPedigree, Pedigree::kFirstLineEdit + 4,
     InQuotes(u"Liczba wierszy w pokoleniu – 5 pok."), kIntLowest, kIntHighest, kIntLowest, kIntHighest,
     NoteLinesPrinted(4), LinesOfTwelve, 0, AllGenerations},

    {"transaction day", &kTransactionEditor, CDodajZmienTransakcje::kDay, u"Nieprawidłowa data transakcji.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], InFile(u"pigeons", u"SELECT data FROM transakcje")},
    {"transaction month", &kTransactionEditor, CDodajZmienTransakcje::kMonth, u"Nieprawidłowa data transakcji.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], InFile(u"pigeons", u"SELECT data FROM transakcje")},
    {"transaction year", &kTransactionEditor, CDodajZmienTransakcje::kYear, u"Nieprawidłowa data transakcji.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], InFile(u"pigeons", u"SELECT data FROM transakcje")},

    {"treatment day", &kTreatmentEditor, CLeczenieSuplementacjaDodajZmien::kDay, u"Nieprawidłowa data podania.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1],
     InFile(u"pigeons", u"SELECT data_podania FROM lekisuplementy")},
    {"treatment month", &kTreatmentEditor, CLeczenieSuplementacjaDodajZmien::kMonth, u"Nieprawidłowa data podania.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1],
     InFile(u"pigeons", u"SELECT data_podania FROM lekisuplementy")},
    {"treatment year", &kTreatmentEditor, CLeczenieSuplementacjaDodajZmien::kYear, u"Nieprawidłowa data podania.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1],
     InFile(u"pigeons", u"SELECT data_podania FROM lekisuplementy")},

    {"season start day", &kSeasonEditor, CDodajSezon::kStartDay, u"Nieprawidłowa data początkowa sezonu.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], SeasonsStored(), {}, 0, SeasonFields},
    {"season start month", &kSeasonEditor, CDodajSezon::kStartMonth, u"Nieprawidłowa data początkowa sezonu.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], SeasonsStored(), {}, 0, SeasonFields},
    {"season start year", &kSeasonEditor, CDodajSezon::kStartYear, u"Nieprawidłowa data początkowa sezonu.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], SeasonsStored(), {}, 0, SeasonFields},
    {"season end day", &kSeasonEditor, CDodajSezon::kEndDay, u"Nieprawidłowa data końcowa sezonu.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], SeasonsStored(), {}, 0, SeasonFields},
    {"season end month", &kSeasonEditor, CDodajSezon::kEndMonth, u"Nieprawidłowa data końcowa sezonu.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], SeasonsStored(), {}, 0, SeasonFields},
    {"season end year", &kSeasonEditor, CDodajSezon::kEndYear, u"Nieprawidłowa data końcowa sezonu.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], SeasonsStored(), {}, 0, SeasonFields},

    {"bird bought day", &kBirdEditor, Tab1::kDateGroups[Tab1::kPurchase].day, u"Nieprawidłowa data: „Data kupna”.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], OfBird(u"DataKupna")},
    {"bird bought month", &kBirdEditor, Tab1::kDateGroups[Tab1::kPurchase].month, u"Nieprawidłowa data: „Data kupna”.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], OfBird(u"DataKupna")},
    {"bird bought year", &kBirdEditor, Tab1::kDateGroups[Tab1::kPurchase].year, u"Nieprawidłowa data: „Data kupna”.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], OfBird(u"DataKupna")},
    {"bird sold day", &kBirdEditor, Tab1::kDateGroups[Tab1::kSale].day, u"Nieprawidłowa data: „Data sprzedaży”.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], OfBird(u"DataSprzedazy")},
    {"bird sold month", &kBirdEditor, Tab1::kDateGroups[Tab1::kSale].month, u"Nieprawidłowa data: „Data sprzedaży”.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], OfBird(u"DataSprzedazy")},
    {"bird sold year", &kBirdEditor, Tab1::kDateGroups[Tab1::kSale].year, u"Nieprawidłowa data: „Data sprzedaży”.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], OfBird(u"DataSprzedazy")},
    {"bird hatched day", &kBirdEditor, Tab1::kDateGroups[Tab1::kHatch].day, u"Nieprawidłowa data: „Data wylęgu”.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], OfBird(u"DataUrodzenia")},
    {"bird hatched month", &kBirdEditor, Tab1::kDateGroups[Tab1::kHatch].month, u"Nieprawidłowa data: „Data wylęgu”.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], OfBird(u"DataUrodzenia")},
    {"bird hatched year", &kBirdEditor, Tab1::kDateGroups[Tab1::kHatch].year, u"Nieprawidłowa data: „Data wylęgu”.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], OfBird(u"DataUrodzenia")},
    {"bird gone day", &kBirdEditor, Tab1::kDateGroups[Tab1::kLeaving].day, u"Nieprawidłowa data: „Odszedł”.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], OfBird(u"DataOdejscia")},
    {"bird gone month", &kBirdEditor, Tab1::kDateGroups[Tab1::kLeaving].month, u"Nieprawidłowa data: „Odszedł”.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], OfBird(u"DataOdejscia")},
    {"bird gone year", &kBirdEditor, Tab1::kDateGroups[Tab1::kLeaving].year, u"Nieprawidłowa data: „Odszedł”.",
     kIntLowest, kIntHighest, kNoDateTakes[0], kNoDateTakes[1], OfBird(u"DataOdejscia")},
};

// Each number typed into the field, the window's button pressed, and what the window stored read
// back: the number as typed (as the field shows it), or a refusal with nothing stored.
TEST_P(IntegerFieldsTest, ANumberIsStoredAsTypedOrRefusedByTheFieldsNameWithNothingStored) {
    const IntegerField& row = *GetParam();
    for (run = 0; run < static_cast<int>(std::size(kTyped)); ++run) {
        const char* typed = kTyped[run];
        SCOPED_TRACE(std::string("typed \"") + typed + "\"");
        seams::Reset();
        row.window->prepare(*this);
        const std::optional<double> before = row.stored(*this);
        QString shown;
        bool refusedOnTheField = false;
        row.window->open(*this, [&](Dialog& window, Dialog& fields) {
            row.besides(fields, *this);
            QLineEdit* field = fields.Edit(row.id);
            ASSERT_NE(field, nullptr);
            field->setFocus(Qt::TabFocusReason);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QString::fromLatin1(typed));
            shown = field->text();
            QTest::mouseClick(window.Item(row.window->save), Qt::LeftButton);
            refusedOnTheField = !window.HasEnded() && QApplication::focusWidget() == field &&
                                field->selectedText() == field->text();
        });
        const std::optional<double> after = row.stored(*this);
        const std::optional<long long> number = NumberShown(shown);
        const QString refusal = QString::fromStdU16String(row.refusal);
        const QStringList messages = MessageTexts();
        if (number && *number >= row.takesLowest && *number <= row.takesHighest) {
            ASSERT_TRUE(after.has_value()) << "nothing stored for " << shown.toStdString() << ": "
                                           << messages.join(QStringLiteral(" / ")).toStdString();
            const double expected = row.storedAs ? row.storedAs(*number) : static_cast<double>(*number);
            EXPECT_NEAR(*after, expected, std::fabs(expected) * row.tolerance) << shown.toStdString();
            for (const QString& message : messages) EXPECT_FALSE(message.contains(refusal)) << message.toStdString();
            continue;
        }
        EXPECT_EQ(after, before) << "stored though refused: " << shown.toStdString();
        EXPECT_FALSE(messages.isEmpty()) << "refused without a word: " << shown.toStdString();
        if (!number || *number < row.lowest || *number > row.highest) {
            ASSERT_FALSE(messages.isEmpty());
            EXPECT_TRUE(messages.first().contains(refusal))
                << messages.first().toStdString() << " does not say " << refusal.toStdString();
            EXPECT_TRUE(refusedOnTheField) << "the refused field does not have the focus";
        }
    }
}

std::string RowName(const ::testing::TestParamInfo<const IntegerField*>& info) {
    std::string name;
    for (const char* c = info.param->where; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, IntegerFieldsTest,
                         ::testing::ValuesIn([] {
                             std::vector<const IntegerField*> rows;
                             for (const IntegerField& field : kFields) rows.push_back(&field);
                             return rows;
                         }()),
                         RowName);

}  // namespace
