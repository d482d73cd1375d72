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

#include <cctype>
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
// What a window has stored for a field (none: nothing).
using Stored = std::function<std::optional<double>(IntegerFieldsTest&)>;
// The window's other fields as a field's case wants them.
using Besides = std::function<void(Dialog& fields, IntegerFieldsTest&)>;

// How a window is opened, by the command or link that opens it for the user, and the button that
// keeps what it holds.
struct Window {
    int save;
    std::function<void(IntegerFieldsTest&, const Hands&)> open;
    // Run before each number: clears what the last one left where this window stores.
    std::function<void(IntegerFieldsTest&)> prepare = [](IntegerFieldsTest&) {};
};

struct IntegerField {
    std::string where;
    const Window* window;
    int id;
    // What a refusal of a number the field cannot hold says: the field's name in quotes, or the
    // field's own message.
    std::u16string refusal;
    long long lowest, highest;               // the numbers the field holds
    long long takesLowest, takesHighest;     // of those, the ones the window stores
    Stored stored;
    // What is stored for a number taken; none: the number itself.
    std::function<double(long long)> storedAs;
    double tolerance = 0;   // relative: a speed is shown to three digits
    Besides besides;   // none: the other fields as the window opens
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

// ---- where they store ---------------------------------------------------------------------------

Stored InFlight(const char16_t* column) {
    return [column](IntegerFieldsTest&) {
        return Query(PigeonsDbPath(), u"SELECT " + Text(column) + u" FROM loty");
    };
}

Stored InFile(const Text& file, const Text& sql) {
    return [file, sql](IntegerFieldsTest&) { return Query(file == u"extra" ? ExtraDbPath() : PigeonsDbPath(), sql); };
}

// The lowest or highest ring number of the birds the series typed in this run made: each run
// gives its series a year of its own, so no run's rings are another's.
Text SeriesYear(const IntegerFieldsTest& t) { return NumberText(40 + t.run); }
Stored SeriesEnd(const char16_t* end) {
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
Besides SpeedFields(int a, int b, const char16_t* kilometres) {
    return [a, b, kilometres](Dialog& fields, IntegerFieldsTest&) {
        fields.SetItemText(a, u"0");
        fields.SetItemText(b, u"0");
        fields.SetItemText(CKalkulatorPredkosci::kDistanceEdit, kilometres);
    };
}

// How many lines of a generation's note the saved page prints.
Stored NoteLinesPrinted(int generation) {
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

std::u16string InQuotes(const std::u16string& name) { return u"„" + name + u"”"; }

// The season's other boxes and its name as a season that would be stored.
void SeasonFields(Dialog& fields, IntegerFieldsTest&) {
    fields.SetItemText(CDodajSezon::kName, u"Wiosna");
    const std::pair<int, const char16_t*> boxes[] = {
        {CDodajSezon::kStartDay, u"1"}, {CDodajSezon::kStartMonth, u"3"}, {CDodajSezon::kStartYear, u"2024"},
        {CDodajSezon::kEndDay, u"30"},  {CDodajSezon::kEndMonth, u"6"},   {CDodajSezon::kEndYear, u"2024"}};
    for (const auto& [id, text] : boxes) fields.SetItemText(id, text);
}

// A field holding what an int holds, every such number stored.
IntegerField Whole(std::string where, const Window* window, int id, const std::u16string& name, Stored stored) {
    return {std::move(where), window, id, InQuotes(name), kIntLowest, kIntHighest, kIntLowest, kIntHighest,
            std::move(stored)};
}

// The year box of a date in three boxes: none of the numbers typed makes a date, so each is
// refused by the date's own message, the other boxes left as a valid date. The day and the
// month are one date with it to the typing (digits run on into the next box as the focus goes
// with them), so a number typed there is no number of that box: ThreeDateBoxesTest types them.
void DateBoxes(std::vector<IntegerField>& rows, const std::string& date, const Window* window,
               const int (&ids)[3], const std::u16string& message, const Stored& stored,
               const Besides& besides = {}) {
    rows.push_back({date + " year", window, ids[2], message, kIntLowest, kIntHighest, 1, 0, stored, {}, 0,
                    besides});
}

const std::vector<IntegerField>& Fields() {
    static const std::vector<IntegerField> rows = [] {
        std::vector<IntegerField> r;
        const Besides pickColumn = [](Dialog& d, IntegerFieldsTest&) { IntegerFieldsTest::PickFirstColumn(d); };
        // Column widths are kept as 32-bit numbers in rows*.dat; none is below 0.
        r.push_back({"bird list column width", &kBirdListColumns, CUstawKolumny::kWidthEdit,
                     InQuotes(u"Szerokość kolumny"), 0, kIntHighest, 0, kIntHighest,
                     [](IntegerFieldsTest&) { return LayoutWidth(ListLayoutPath(), ListColumnRing); }, {}, 0,
                     pickColumn});
        r.push_back({"flight results column width", &kFlightResultColumns, CUstawKolumny::kWidthEdit,
                     InQuotes(u"Szerokość kolumny"), 0, kIntHighest, 0, kIntHighest,
                     [](IntegerFieldsTest&) {
                         return LayoutWidth(FlightResultLayoutPath(), FlightResultColumnArrival);
                     },
                     {}, 0, pickColumn});
        r.push_back({"list export column width", &kListExport, CEksportListyDoHTML::kWidthEdit,
                     InQuotes(u"Szer. kolumny w mm"), 0, kIntHighest, 0, kIntHighest,
                     [](IntegerFieldsTest&) { return LayoutWidth(ExportLayoutPath(), 1); }, {}, 0, pickColumn});

        // A distance is kept to six significant digits: whole kilometres up to 999999.
        r.push_back({"flight kilometres", &kFlightEditor, CNowyLot::kKilometres, InQuotes(u"Odległość (km)"),
                     0, 999999, 0, 999999, InFlight(u"odleglosckm")});
        r.push_back({"flight metres", &kFlightEditor, CNowyLot::kMetres,
                     u"Metry odległości podaj od 0 do 999; pełne kilometry wpisz w polu „km”.", 0, 999, 0, 999,
                     InFlight(u"odlegloscm")});
        const struct {
            int id;
            const char16_t* name;
            const char16_t* column;
        } flightFields[] = {
            {CNowyLot::kSectionBirds, u"Gołębi startujących w sekcji", u"golebi_sekcja"},
            {CNowyLot::kBranchBirds, u"Gołębi startujących w oddziele", u"golebi_oddzial"},
            {CNowyLot::kSectionContests, u"Liczba konkursów(Sekcja)", u"konkursow_sekcja"},
            {CNowyLot::kBranchContests, u"Liczba konkursów(Oddział)", u"konkursow_oddzial"},
            {CNowyLot::kBasketed, u"Włożonych", u"wlozonychgolebi"},
            {CNowyLot::kInContest, u"W konkursie", u"iloscwkonkursie"},
            {CNowyLot::kBreeders, u"Liczba hodowców", u"liczba_hodowcow"},
            {CNowyLot::kHours, u"Czas trwania konkursu – godziny", u"czas_trwania_konkursu_g"},
            {CNowyLot::kMinutes, u"Czas trwania konkursu – minuty", u"czas_trwania_konkursu_m"},
            {CNowyLot::kSeconds, u"Czas trwania konkursu – sekundy", u"czas_trwania_konkursu_s"},
            {CNowyLot::kLongitudeDegrees, u"Długość geograficzna – stopnie", u"DL_stopnie"},
            {CNowyLot::kLongitudeMinutes, u"Długość geograficzna – minuty", u"DL_minuty"},
            {CNowyLot::kLongitudeSeconds, u"Długość geograficzna – sekundy", u"DL_sekundy"},
            {CNowyLot::kLatitudeDegrees, u"Szerokość geograficzna – stopnie", u"SZ_stopnie"},
            {CNowyLot::kLatitudeMinutes, u"Szerokość geograficzna – minuty", u"SZ_minuty"},
            {CNowyLot::kLatitudeSeconds, u"Szerokość geograficzna – sekundy", u"SZ_sekundy"},
        };
        for (const auto& field : flightFields) {
            r.push_back(Whole("flight " + ToUtf8(field.column), &kFlightEditor, field.id, field.name,
                              InFlight(field.column)));
        }
        r.push_back(Whole("result branch position", &kResultEditor, CDodajGolebiaDoLotu::kBranchPosition,
                          u"Numer konkursu – oddziałowy", InFile(u"pigeons", u"SELECT nr_konkursu FROM lotniki")));
        r.push_back(Whole("result section position", &kResultEditor, CDodajGolebiaDoLotu::kSectionPosition,
                          u"Numer konkursu – sekcyjny",
                          InFile(u"pigeons", u"SELECT nr_konkursu_sekcja FROM lotniki")));
        r.push_back(Whole("pair eggs laid", &kPairEditor, CDodajEdytujPare2::kEggsLaid, u"Złożonych jaj",
                          InFile(u"pigeons", u"SELECT zlozonych FROM pary")));
        r.push_back({"colour code", &kColourCode, CWprowadzKodKoloru::kCodeEdit, InQuotes(u"Kod koloru"), 0,
                     kIntHighest, 0, kIntHighest, [](IntegerFieldsTest& t) {
                         return Query(ExtraDbPath(), u"SELECT f1 FROM kolory WHERE id = " + NumberText(t.colour));
                     }});

        // A series of 2 to 100 rings: the other end fixed, the ends typed that make one are stored.
        r.push_back({"ring series first number", &kRingSeries, CDodajSerieObraczek::kFirstNumberEdit,
                     InQuotes(u"Numer startowy"), 0, kUnsignedHighest, 2147483601, 2147483699, SeriesEnd(u"min"),
                     {}, 0, [](Dialog& d, IntegerFieldsTest& t) {
                         SeriesFields(d, t, CDodajSerieObraczek::kLastNumberEdit, u"2147483700");
                     }});
        r.push_back({"ring series last number", &kRingSeries, CDodajSerieObraczek::kLastNumberEdit,
                     InQuotes(u"Numer końcowy"), 0, kUnsignedHighest, 2147483601, 2147483699, SeriesEnd(u"max"),
                     {}, 0, [](Dialog& d, IntegerFieldsTest& t) {
                         SeriesFields(d, t, CDodajSerieObraczek::kFirstNumberEdit, u"2147483600");
                     }});

        // The other parts of the time 0 and a distance that makes n of this part 1000 ÷ n m/s; a
        // time of no seconds at all is refused by the calculator's own message.
        const struct {
            const char* where;
            int id;
            const char16_t* name;
            int others[2];
            const char16_t* kilometres;
        } speedFields[] = {
            {"hours", CKalkulatorPredkosci::kHoursEdit, u"Czas lotu – godziny",
             {CKalkulatorPredkosci::kMinutesEdit, CKalkulatorPredkosci::kSecondsEdit}, u"3600"},
            {"minutes", CKalkulatorPredkosci::kMinutesEdit, u"Czas lotu – minuty",
             {CKalkulatorPredkosci::kHoursEdit, CKalkulatorPredkosci::kSecondsEdit}, u"60"},
            {"seconds", CKalkulatorPredkosci::kSecondsEdit, u"Czas lotu – sekundy",
             {CKalkulatorPredkosci::kHoursEdit, CKalkulatorPredkosci::kMinutesEdit}, u"1"},
        };
        for (const auto& field : speedFields) {
            r.push_back({std::string("speed calculator ") + field.where, &kSpeedCalculator, field.id, InQuotes(field.name), kIntLowest, kIntHighest, 1, kIntHighest,
                         SpeedBack, {}, 0.005,
                         SpeedFields(field.others[0], field.others[1], field.kilometres)});
        }

        // Each generation's note has twelve lines; a limit below 0 prints the whole note.
        for (int g = 0; g < kPedigreeGenerations; ++g) {
            r.push_back({"pedigree lines of generation " + std::to_string(g + 1), &kPedigree,
                         CDrukujRodowodGolebia::kFirstLineEdit + g,
                         InQuotes(u"Liczba wierszy w pokoleniu – " + NumberText(g + 1) + u" pok."), kIntLowest,
                         kIntHighest, kIntLowest, kIntHighest, NoteLinesPrinted(g), LinesOfTwelve, 0,
                         AllGenerations});
        }

        DateBoxes(r, "pairing", &kPairEditor,
                  {CDodajEdytujPare2::kDay, CDodajEdytujPare2::kMonth, CDodajEdytujPare2::kYear},
                  u"Nieprawidłowa data parowania.", InFile(u"pigeons", u"SELECT DataParowania FROM pary"));
        DateBoxes(r, "transaction", &kTransactionEditor,
                  {CDodajZmienTransakcje::kDay, CDodajZmienTransakcje::kMonth, CDodajZmienTransakcje::kYear},
                  u"Nieprawidłowa data transakcji.", InFile(u"pigeons", u"SELECT data FROM transakcje"));
        DateBoxes(r, "treatment", &kTreatmentEditor,
                  {CLeczenieSuplementacjaDodajZmien::kDay, CLeczenieSuplementacjaDodajZmien::kMonth,
                   CLeczenieSuplementacjaDodajZmien::kYear},
                  u"Nieprawidłowa data podania.", InFile(u"pigeons", u"SELECT data_podania FROM lekisuplementy"));
        const Stored seasons = InFile(u"extra", u"SELECT count(*) FROM sezonylegowe");
        DateBoxes(r, "season start", &kSeasonEditor,
                  {CDodajSezon::kStartDay, CDodajSezon::kStartMonth, CDodajSezon::kStartYear},
                  u"Nieprawidłowa data początkowa sezonu.", seasons, SeasonFields);
        DateBoxes(r, "season end", &kSeasonEditor, {CDodajSezon::kEndDay, CDodajSezon::kEndMonth, CDodajSezon::kEndYear},
                  u"Nieprawidłowa data końcowa sezonu.", seasons, SeasonFields);
        return r;
    }();
    return rows;
}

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
            if (row.besides) row.besides(fields, *this);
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
    for (const char c : info.param->where) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, IntegerFieldsTest,
                         ::testing::ValuesIn([] {
                             std::vector<const IntegerField*> rows;
                             for (const IntegerField& field : Fields()) rows.push_back(&field);
                             return rows;
                         }()),
                         RowName);

}  // namespace
