// The racing tools: the distance and speed calculators, a bird's speed in four units (opened from
// the preview panel), the union's branch directory (also from the start page) and the results
// import window, each reached the way the user reaches it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cmath>
#include <ostream>

#include "DataStore.h"
#include "Globals.h"
#include "Dialog.h"
#include "ImportujWynikiLotowe.h"
#include "KalkulatorOdleglosci.h"
#include "KalkulatorPredkosci.h"
#include "ListView.h"
#include "MainDialog.h"
#include "menu/MainMenu.h"
#include "PanelPodgladuTab1.h"
#include "PredkoscGolebia.h"
#include "SharedRoutines.h"
#include "SpisOddzialow.h"
#include "UnionBranchTable.h"
#include "WindowTestSupport.h"
#include "ZakladkaLotyGolebi.h"
#include "ZakladkaStartowa.h"

static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

class RacingToolsTest : public MainWindowTest {};

// ---- distance calculator --------------------------------------------------------------------

struct Point {
    double latitude[3];
    double longitude[3];
};

// Types both points into the calculator, presses "Oblicz..." and returns the result field.
QString Distance(CKalkulatorOdleglosci& calculator, const Point& one, const Point& two) {
    auto type = [&](int first, const double (&values)[3]) {
        for (int i = 0; i < 3; ++i)
            calculator.SetDlgItemText(first + i, QString::number(values[i]));
    };
    type(CKalkulatorOdleglosci::kLatitude1, one.latitude);
    type(CKalkulatorOdleglosci::kLongitude1, one.longitude);
    type(CKalkulatorOdleglosci::kLatitude2, two.latitude);
    type(CKalkulatorOdleglosci::kLongitude2, two.longitude);
    calculator.RunCommand(CKalkulatorOdleglosci::kCalculateButton);
    return calculator.GetDlgItemText(CKalkulatorOdleglosci::kResultEdit);
}

TEST_F(RacingToolsTest, DistanceCalculatorGivesGreatCircleKilometres) {
    CKalkulatorOdleglosci calculator;
    calculator.Create(nullptr);
    EXPECT_EQ(calculator.GetDlgItemText(CKalkulatorOdleglosci::kLatitude1), "0");

    // One degree of arc at radius 6367 km.
    EXPECT_EQ(Distance(calculator, {{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {1, 0, 0}}), "111.125");
    EXPECT_EQ(Distance(calculator, {{0, 0, 0}, {0, 0, 0}}, {{0, 30, 0}, {0, 30, 0}}),
              "78.5768");
    // Minutes and seconds are sixtieths of a degree and of a minute.
    EXPECT_EQ(Distance(calculator, {{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 30, 0}}), "55.5626");
    EXPECT_EQ(Distance(calculator, {{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 36}}), "1.11125");
    EXPECT_EQ(Distance(calculator, {{50, 3, 0}, {19, 56, 0}}, {{52, 13, 0}, {21, 1, 0}}),
              "252.336");   // Kraków to Warszawa
    EXPECT_EQ(Distance(calculator, {{50, 3, 0}, {19, 56, 0}}, {{50, 3, 0}, {19, 56, 0}}), "0");
    // Enter in a field computes and keeps the window open.
    calculator.SetDlgItemText(CKalkulatorOdleglosci::kLatitude2, QStringLiteral("51"));
    QTest::keyClick(calculator.Edit(CKalkulatorOdleglosci::kLatitude2), Qt::Key_Return);
    EXPECT_EQ(calculator.GetDlgItemText(CKalkulatorOdleglosci::kResultEdit), "111.125");   // one degree north
    EXPECT_FALSE(calculator.HasEnded());
    EXPECT_TRUE(seams::MessageBoxCalls().empty());

    // The other units scale the same arc.
    const double arc = CoordinateToRadians(1, 0, 0);
    EXPECT_NEAR(GreatCircleDistance(0, 0, 0, arc, 'S') / GreatCircleDistance(0, 0, 0, arc, 'K'),
                3956.0 / 6367.0, 1e-12);
    EXPECT_DOUBLE_EQ(GreatCircleDistance(0, 0, 0, arc, 'N'), GreatCircleDistance(0, 0, 0, arc, 'x'));
}

TEST_F(RacingToolsTest, DistanceCalculatorRefusesCoordinatesItCannotUse) {
    CKalkulatorOdleglosci calculator;
    calculator.Create(nullptr);
    const Point home{{50, 0, 0}, {20, 0, 0}};
    // Latitude past the pole, longitude past the date line, minutes and seconds of 60.
    const std::vector<std::pair<Point, QString>> wrong = {
        {{{90, 30, 0}, {20, 0, 0}}, "Współrzędne 2 punktu: szerokość musi leżeć między -90° a 90°."},
        {{{50, 0, 0}, {-181, 0, 0}}, "Współrzędne 2 punktu: długość musi leżeć między -180° a 180°."},
        {{{50, 60, 0}, {20, 0, 0}}, "Współrzędne 2 punktu: minuty i sekundy muszą leżeć między 0 a 59."},
        {{{50, 0, 0}, {20, 0, -1}}, "Współrzędne 2 punktu: minuty i sekundy muszą leżeć między 0 a 59."},
    };
    for (const auto& [point, message] : wrong) {
        seams::Reset();
        EXPECT_EQ(Distance(calculator, home, point), "") << message.toStdString();
        ASSERT_EQ(MessageTexts(), QStringList{message});
    }
    // The refused field is selected whole, so what is typed next replaces it.
    const auto* longitude = qobject_cast<QLineEdit*>(calculator.Item(CKalkulatorOdleglosci::kLongitude2));
    ASSERT_NE(longitude, nullptr);
    EXPECT_EQ(longitude->selectedText(), longitude->text());
    EXPECT_FALSE(longitude->text().isEmpty());
    // The edges themselves are fine.
    seams::Reset();
    EXPECT_EQ(Distance(calculator, {{-90, 0, 0}, {180, 0, 0}}, {{90, 0, 0}, {-180, 0, 0}}),
              "20002.5");   // half the circumference
    EXPECT_TRUE(seams::MessageBoxCalls().empty());

    // A field that holds no number shows no distance computed from the others.
    Distance(calculator, home, home);
    calculator.SetDlgItemText(CKalkulatorOdleglosci::kLongitude2 + 1, QStringLiteral("pół"));
    calculator.RunCommand(CKalkulatorOdleglosci::kCalculateButton);
    EXPECT_EQ(calculator.GetDlgItemText(CKalkulatorOdleglosci::kResultEdit), "");
    EXPECT_EQ(MessageTexts(), QStringList{"Wprowadź liczbę."});
}

// A latitude lies within ±90° and a longitude within ±180°, the ends included, minutes and
// seconds counted away from zero on the side the degrees' sign names: -90° 30' lies past the south
// pole (not at -89.5°), and a second past either end is refused. Typed into point 2 as the user
// types it, over the whole field, and calculated by Enter.
TEST_F(RacingToolsTest, DistanceCalculatorTakesCoordinatesUpToThePolesAndTheDateLineAndNoFurther) {
    const QString latitude = QString::fromUtf8(
        "Współrzędne 2 punktu: szerokość musi leżeć między -90° a 90°.");
    const QString longitude = QString::fromUtf8(
        "Współrzędne 2 punktu: długość musi leżeć między -180° a 180°.");
    struct Row {
        bool isLatitude;
        const char* typed[3];  // degrees, minutes, seconds
        bool usable;
    };
    const Row rows[] = {
        {true, {"90", "0", "0"}, true},       {true, {"89", "59", "59"}, true},
        {true, {"90", "0", "1"}, false},      {true, {"90", "1", "0"}, false},
        {true, {"91", "0", "0"}, false},      {true, {"-90", "0", "0"}, true},
        {true, {"-89", "59", "59"}, true},    {true, {"-90", "0", "1"}, false},
        {true, {"-90", "30", "0"}, false},    {true, {"-91", "0", "0"}, false},
        {true, {"-0", "30", "0"}, true},
        {false, {"180", "0", "0"}, true},     {false, {"179", "59", "59"}, true},
        {false, {"180", "0", "1"}, false},    {false, {"180", "1", "0"}, false},
        {false, {"-180", "0", "0"}, true},    {false, {"-179", "59", "59"}, true},
        {false, {"-180", "0", "1"}, false},   {false, {"-180", "30", "0"}, false},
        {false, {"-181", "0", "0"}, false},
    };
    CKalkulatorOdleglosci calculator;
    calculator.Create(nullptr);
    calculator.show();
    QApplication::setActiveWindow(&calculator);
    auto type = [&](int id, const QString& text) {
        QLineEdit* edit = calculator.Edit(id);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.isLatitude ? "latitude " : "longitude ") + row.typed[0] +
                     " " + row.typed[1] + " " + row.typed[2]);
        seams::Reset();
        // Point 1 at 0° 0', point 2 at 0° 0' but for the coordinate of the row.
        for (int first : {CKalkulatorOdleglosci::kLatitude1, CKalkulatorOdleglosci::kLongitude1,
                          CKalkulatorOdleglosci::kLatitude2, CKalkulatorOdleglosci::kLongitude2}) {
            for (int i = 0; i < 3; ++i) type(first + i, QStringLiteral("0"));
        }
        const int first =
            row.isLatitude ? CKalkulatorOdleglosci::kLatitude2 : CKalkulatorOdleglosci::kLongitude2;
        for (int i = 0; i < 3; ++i) type(first + i, QString::fromUtf8(row.typed[i]));
        QTest::keyClick(calculator.Edit(first + 2), Qt::Key_Return);
        const QString result = calculator.GetDlgItemText(CKalkulatorOdleglosci::kResultEdit);
        if (row.usable) {
            EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(u'|').toStdString();
            EXPECT_FALSE(result.isEmpty());
        } else {
            EXPECT_EQ(MessageTexts(), QStringList{row.isLatitude ? latitude : longitude});
            EXPECT_EQ(result, "");
        }
    }
}

// The sign written on the degrees is the whole coordinate's: minutes and seconds take a point
// west or south further from the meridian or the equator, and "-0" keeps its sign.
TEST_F(RacingToolsTest, DistanceCalculatorTakesTheSignOfTheDegreesForTheWholeCoordinate) {
    struct Row {
        Point from, to;
        double kilometres;
    };
    const Point warsaw{{52, 13, 47}, {21, 0, 42}};
    const Row rows[] = {
        {warsaw, {{44, 50, 0}, {-0.0, 34, 0}}, 1778.56},    // Bordeaux, west of Greenwich
        {warsaw, {{38, 43, 0}, {-9, 8, 0}}, 2757.32},       // Lisbon
        {warsaw, {{44, 50, 0}, {0, 34, 0}}, 1705.98},       // the same latitude east of Greenwich
        // South of the equator: -0° 30' and 0° 30' lie a degree of arc apart.
        {{{-0.0, 30, 0}, {0, 0, 0}}, {{0, 30, 0}, {0, 0, 0}}, 111.125},
        {{{-33, 55, 0}, {18, 25, 0}}, {{-33, 0, 0}, {18, 25, 0}}, 101.865},
    };
    for (const Row& row : rows) {
        auto radians = [](const double (&c)[3]) { return CoordinateToRadians(c[0], c[1], c[2]); };
        EXPECT_NEAR(GreatCircleDistance(radians(row.from.latitude), radians(row.from.longitude),
                                        radians(row.to.latitude), radians(row.to.longitude), 'K'),
                    row.kilometres, 0.005)
            << row.to.latitude[0] << " " << row.to.longitude[0];
    }
    EXPECT_NEAR(CoordinateToDegrees(-0.0, 34, 0), -34.0 / 60, 1e-12);
    EXPECT_NEAR(CoordinateToDegrees(-9, 8, 0), -(9 + 8.0 / 60), 1e-12);

    // Typed into the window as the user types it: over the whole field, with a minus sign.
    CKalkulatorOdleglosci calculator;
    calculator.Create(nullptr);
    auto type = [&](int id, const QString& text) {
        QLineEdit* edit = calculator.Edit(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    const QString point1[] = {"52", "13", "47", "21", "0", "42"};
    const int firsts[] = {CKalkulatorOdleglosci::kLatitude1, CKalkulatorOdleglosci::kLongitude1,
                          CKalkulatorOdleglosci::kLatitude2, CKalkulatorOdleglosci::kLongitude2};
    for (int i = 0; i < 6; ++i) type(firsts[i / 3] + i % 3, point1[i]);
    const QStringList bordeaux = {"44", "50", "0", "-0", "34", "0"};
    for (int i = 0; i < 6; ++i) type(firsts[2 + i / 3] + i % 3, bordeaux[i]);
    QTest::keyClick(calculator.Edit(CKalkulatorOdleglosci::kLongitude2 + 2), Qt::Key_Return);
    EXPECT_EQ(calculator.GetDlgItemText(CKalkulatorOdleglosci::kResultEdit), "1778.56");
    type(CKalkulatorOdleglosci::kLatitude2, "38");
    type(CKalkulatorOdleglosci::kLatitude2 + 1, "43");
    type(CKalkulatorOdleglosci::kLongitude2, "-9");
    type(CKalkulatorOdleglosci::kLongitude2 + 1, "8");
    calculator.RunCommand(CKalkulatorOdleglosci::kCalculateButton);
    EXPECT_EQ(calculator.GetDlgItemText(CKalkulatorOdleglosci::kResultEdit), "2757.32");
    EXPECT_TRUE(seams::MessageBoxCalls().empty());
}

// Points on opposite sides of the earth are half its circumference apart (π × 6367 km,
// 20002.52 km, shown to six digits). The
// rounding of the haversine's terms can take their sum a hair past 1, which gave no number.
TEST_F(RacingToolsTest, DistanceCalculatorGivesHalfTheEarthForPointsOppositeEachOther) {
    CKalkulatorOdleglosci calculator;
    calculator.Create(nullptr);
    auto type = [&](int id, const QString& text) {
        QLineEdit* edit = calculator.Edit(id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    const struct {
        const char *latitude1, *latitude2, *longitude2;
    } rows[] = {{"40", "-40", "180"}, {"57", "-57", "-180"}, {"-0", "0", "180"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.latitude1);
        type(CKalkulatorOdleglosci::kLatitude1, row.latitude1);
        type(CKalkulatorOdleglosci::kLongitude1, "0");
        type(CKalkulatorOdleglosci::kLatitude2, row.latitude2);
        type(CKalkulatorOdleglosci::kLongitude2, row.longitude2);
        calculator.RunCommand(CKalkulatorOdleglosci::kCalculateButton);
        EXPECT_EQ(calculator.GetDlgItemText(CKalkulatorOdleglosci::kResultEdit), "20002.5");
    }
    EXPECT_TRUE(seams::MessageBoxCalls().empty());
}

// ---- speed calculator and a bird's speed -------------------------------------------------------

TEST_F(RacingToolsTest, SpeedCalculatorGivesMetresPerSecondAndKilometresPerHour) {
    CKalkulatorPredkosci calculator;
    calculator.Create(nullptr);
    auto speed = [&](const char* h, const char* m, const char* s, const char* km) {
        calculator.SetDlgItemText(CKalkulatorPredkosci::kHoursEdit, h);
        calculator.SetDlgItemText(CKalkulatorPredkosci::kMinutesEdit, m);
        calculator.SetDlgItemText(CKalkulatorPredkosci::kSecondsEdit, s);
        calculator.SetDlgItemText(CKalkulatorPredkosci::kDistanceEdit, km);
        calculator.RunCommand(CKalkulatorPredkosci::kCalculateButton);
        return QStringList{calculator.GetDlgItemText(CKalkulatorPredkosci::kMetresPerSecondEdit),
                           calculator.GetDlgItemText(CKalkulatorPredkosci::kKilometresPerHourEdit)};
    };
    EXPECT_EQ(speed("1", "0", "0", "60"), (QStringList{"16.7", "60"}));
    EXPECT_EQ(speed("5", "12", "30", "300.5"), (QStringList{"16", "57.7"}));
    EXPECT_EQ(speed("0", "0", "45", "0.5"), (QStringList{"11.1", "40"}));
    EXPECT_TRUE(seams::MessageBoxCalls().empty());

    // No time, or less than none: no speed, and the user is told why.
    EXPECT_EQ(speed("0", "0", "0", "60"), (QStringList{"", ""}));
    EXPECT_EQ(speed("0", "-1", "30", "60"), (QStringList{"", ""}));
    EXPECT_EQ(MessageTexts(), (QStringList{"Czas lotu musi być dłuższy niż zero sekund.",
                                           "Czas lotu musi być dłuższy niż zero sekund."}));
}

TEST_F(RacingToolsTest, BirdSpeedFromThePreviewPanelInFourUnits) {
    EXPECT_EQ(SpeedInUnits(1000).metresPerSecond, u"16.6667");
    EXPECT_EQ(SpeedInUnits(1000).kilometresPerHour, u"60");
    EXPECT_EQ(SpeedInUnits(1000).kilometresPerMinute, u"1");
    // Slow birds are not rounded down to nothing.
    EXPECT_EQ(SpeedInUnits(59).metresPerSecond, u"0.983333");
    EXPECT_EQ(SpeedInUnits(59).kilometresPerHour, u"3.54");
    EXPECT_EQ(SpeedInUnits(59).kilometresPerMinute, u"0.059");
    EXPECT_EQ(SpeedInUnits(0).kilometresPerHour, u"0");

    // A bird with two results of 1200 and 1000 m/min averages 1100.
    PigeonRecord bird;
    bird.nr_obraczki = u"1";
    ASSERT_TRUE(TheDataStore().WritePigeon(WriteMode::Insert, bird));
    // Two 100 km flights of the bird, flown at 1200 and 1000 m/min; a load counts them.
    for (int seconds : {5000, 6000}) {
        FlightRecord flight;
        flight.odleglosckm = 100;
        flight.czasodlotu = *MakeLocalTime(1, 6, 2024, 6);
        ASSERT_TRUE(TheDataStore().WriteFlight(WriteMode::Insert, flight));
        FlightResultEntry result;
        result.id_lotu = flight.id;
        result.id_golebia = bird.id;
        result.nr_konkursu = 1;
        result.DataCzasPrzylotu = flight.czasodlotu + seconds;
        ASSERT_TRUE(TheDataStore().WriteFlightResult(WriteMode::Insert, result));
    }
    ASSERT_TRUE(TheDataStore().LoadPigeonsDb(0));
    CPanelPodgladuTab1 tab;
    tab.Create(nullptr);
    tab.resize(900, 140);
    tab.ShowPigeon(bird.id);
    QStringList shown;
    seams::SetModalHandler([&](Dialog& dialog) {
        for (int id : {CPredkoscGolebia::kMetresPerMinuteLabel, CPredkoscGolebia::kMetresPerSecondLabel,
                       CPredkoscGolebia::kKilometresPerHourLabel,
                       CPredkoscGolebia::kKilometresPerMinuteLabel})
            shown << dialog.GetDlgItemText(id);
        return IDOK;
    });
    QTest::mouseClick(&tab, Qt::LeftButton, {}, QPoint(780, 40));
    ASSERT_EQ(seams::ModalRuns().size(), 1u);
    EXPECT_EQ(seams::ModalRuns()[0].templateId, CPredkoscGolebia::kTemplateId);
    EXPECT_EQ(shown, (QStringList{"1100", "18.3333", "66", "1.1"}));

    // Outside the box, or with no bird shown, nothing opens.
    QTest::mouseClick(&tab, Qt::LeftButton, {}, QPoint(700, 40));
    tab.ShowPigeon(-1);
    QTest::mouseClick(&tab, Qt::LeftButton, {}, QPoint(780, 40));
    EXPECT_EQ(seams::ModalRuns().size(), 1u);
}

// ---- branch directory ----------------------------------------------------------------------------

QStringList Lines(const QString& text) {
    QStringList lines = text.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    return lines;
}

TEST_F(RacingToolsTest, BranchTableHoldsEveryDistrictWithItsBranchesSpelledRight) {
    FillUnionBranchTable();
    const std::vector<UnionDistrict>& table = UnionBranchTable();
    ASSERT_EQ(table.size(), 38u);
    size_t total = 0;
    for (const UnionDistrict& district : table) {
        total += district.entries.size();
        for (const Text& entry : district.entries) {
            // No letter of the wrong code page is left.
            EXPECT_EQ(entry.find_first_of(u"¦¬±ˇ"), Text::npos) << ToUtf8(entry);
        }
    }
    EXPECT_EQ(total, 370u);
    EXPECT_EQ(table[10].name, u"KATOWICE");
    EXPECT_EQ(table[10].entries.size(), 52u);
    EXPECT_EQ(table[10].entries[24], u"0140   PIEKARY ŚL. - 1");
    // Runs of blanks and trailing blanks are part of the entries.
    EXPECT_EQ(table[6].entries[12], u"074    'KOCIEWIE' - STAROGARD GDAŃSKI - PELPLIN ");
    EXPECT_EQ(table[24].entries[4], u"0276   TOMASZÓW   MAZOWIECKI");
    // Filling again adds nothing.
    FillUnionBranchTable();
    EXPECT_EQ(UnionBranchTable().size(), 38u);
}

TEST_F(RacingToolsTest, BranchDirectorySearchesNamesAndNumbers) {
    auto search = [](const Text& text) {
        return Lines(QString::fromStdU16String(SearchUnionBranches(text)).replace("\r\n", "\n"));
    };
    FillUnionBranchTable();
    QStringList all = search(u"");
    ASSERT_EQ(all.size(), 370);
    EXPECT_EQ(all.first(), "07    - BIAŁA PODLASKA, Oddział: Biała Podlaska");
    EXPECT_EQ(all.last(), "0431   DRZONKÓW, Oddział: ZIELONA GÓRA");
    EXPECT_EQ(all.removeDuplicates(), 0);

    const QStringList seven = search(u"07");
    ASSERT_EQ(seven.size(), 10);
    EXPECT_EQ(seven.first(), "07    - BIAŁA PODLASKA, Oddział: Biała Podlaska");
    EXPECT_TRUE(seven.contains("070    PUCK, Oddział: GDAŃSK"));
    EXPECT_EQ(seven.last(), "0407   PŁOTY, Oddział: SZCZECIN");

    // District names are not searched; small Polish letters find the capitals.
    EXPECT_EQ(search(u"KATOWICE"), (QStringList{"0124   KATOWICE - 1, Oddział: KATOWICE",
                                                "0125   KATOWICE - 2, Oddział: KATOWICE"}));
    EXPECT_EQ(search(u"oświęcim"), QStringList{"026   - OŚWIĘCIM, Oddział: BIELSKO BIAŁA"});
    EXPECT_EQ(search(u"koźle").size(), 2);
    EXPECT_EQ(search(u"GRUDZIĄDZ"), QStringList{"0323   GRUDZIĄDZ, Oddział: TORUŃ"});
    EXPECT_TRUE(search(u"Warszawa Centrum").isEmpty());
}

TEST_F(RacingToolsTest, BranchDirectoryWindowAndItsSearchFromTheStartPage) {
    auto result = [](Dialog& dialog) {
        return dialog.MultiEdit(CSpisOddzialow::kResultEdit)->toPlainText();
    };
    QStringList shown;
    seams::SetModalHandler([&](Dialog& dialog) {
        shown << result(dialog);
        dialog.SetDlgItemText(CSpisOddzialow::kSearchEdit, QStringLiteral("łódź"));
        dialog.RunCommand(CSpisOddzialow::kSearchButton);
        shown << result(dialog);
        return IDCANCEL;
    });
    CSpisOddzialow().DoModal();
    CSpisOddzialow().DoModal();   // a second opening lists each match once
    // Enter in the search field searches instead of closing the window.
    seams::SetModalHandler([&](Dialog& dialog) {
        dialog.SetDlgItemText(CSpisOddzialow::kSearchEdit, QStringLiteral("łódź"));
        QTest::keyClick(dialog.Edit(CSpisOddzialow::kSearchEdit), Qt::Key_Return);
        EXPECT_FALSE(dialog.HasEnded());
        shown << result(dialog);
        return IDCANCEL;
    });
    CSpisOddzialow().DoModal();
    const QStringList expected{
        "Wpisz nazwę szukanego oddziału lub jego numer i kliknij w przycisk 'Pokaż informacje'",
        "0223   ŁÓDŹ, Oddział: ŁÓDŹ\n"};
    EXPECT_EQ(shown, expected + expected + QStringList{expected[1]});

    // From the start page: its text is searched at once; without text only the instruction shows.
    seams::Reset();
    shown.clear();
    seams::SetModalHandler([&](Dialog& dialog) {
        shown << dialog.GetDlgItemText(CSpisOddzialow::kSearchEdit) << result(dialog);
        return IDCANCEL;
    });
    CZakladkaStartowa start;
    start.Create(nullptr);
    start.SetItemText(CZakladkaStartowa::kBranchEdit, u"KATOWICE");
    start.RunCommand(CZakladkaStartowa::kSearchBranch);
    start.SetItemText(CZakladkaStartowa::kBranchEdit, u"");
    start.RunCommand(CZakladkaStartowa::kSearchBranch);
    ASSERT_EQ(seams::ModalRuns().size(), 2u);
    EXPECT_EQ(seams::ModalRuns()[0].templateId, CSpisOddzialow::kTemplateId);
    EXPECT_EQ(shown, (QStringList{"KATOWICE",
                                  "0124   KATOWICE - 1, Oddział: KATOWICE\n"
                                  "0125   KATOWICE - 2, Oddział: KATOWICE\n",
                                  "", expected[0]}));
}

TEST_F(RacingToolsTest, ToolsMenuOpensTheCalculatorsDirectoryAndRankings) {
    CMainDialog& main = Open();
    for (int command : {kCmdSpeedCalculator, kCmdDistanceCalculator, kCmdBranchDirectory,
                        kCmdBestPigeons, kCmdBestPairs})
        main.RunCommand(command);
    QList<int> opened;
    for (const seams::ModalRun& run : seams::ModalRuns()) opened << run.templateId;
    EXPECT_EQ(opened, (QList<int>{246, 228, 189, 235, 247}));
}

// ---- results import window -----------------------------------------------------------------------

TEST_F(RacingToolsTest, ImportWindowAsksForAUnicodeFileAndImportsNothing) {
    CImportujWynikiLotowe window;
    window.Create(nullptr);
    ListView* list = window.List(CImportujWynikiLotowe::kResultList);
    ASSERT_NE(list, nullptr);
    QStringList headings;
    for (int c = 0; c < list->GetColumnCount(); ++c) headings << list->horizontalHeaderItem(c)->text();
    EXPECT_EQ(headings, (QStringList{"...", "Obrączka gołębia", "Czas przylotu", "Nr. konkursu",
                                     "Coefficent", "Punkty", "Prędkość [m/min]"}));
    EXPECT_TRUE(list->HasCheckBoxes());

    // A chosen file, whatever it holds, brings the request; a cancelled choice brings nothing.
    seams::ScriptPaths({QStringLiteral("/tmp/wyniki.txt"), QString()});
    window.RunCommand(CImportujWynikiLotowe::kChooseFileButton);
    window.RunCommand(CImportujWynikiLotowe::kChooseFileButton);
    ASSERT_EQ(seams::ChooserCalls().size(), 2u);
    EXPECT_EQ(seams::ChooserCalls()[0].filter,
              "Pliki tekstowe (*.txt)|*.txt|Wszystkie pliki (*.*)|*.*||");
    EXPECT_EQ(FileFilterForQt(seams::ChooserCalls()[0].filter),
              "Pliki tekstowe (*.txt);;Wszystkie pliki (*.*)");
    EXPECT_EQ(MessageTexts(), QStringList{"Wczytywany plik nie jest zapisany w formacie UNICODE. "
                                          "Zapisz plik jako UNICODE i wczytaj ponownie."});
    EXPECT_EQ(window.GetDlgItemText(CImportujWynikiLotowe::kFileEdit), "");

    // The two other buttons do nothing and the list stays empty.
    window.RunCommand(CImportujWynikiLotowe::kProcessButton);
    window.RunCommand(CImportujWynikiLotowe::kAddToFlightButton);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_FALSE(window.HasEnded());
    EXPECT_EQ(seams::MessageBoxCalls().size(), 1u);
}

TEST_F(RacingToolsTest, FlightsPageOpensTheImportWindowForAChosenFlight) {
    const int loft = AddLoft(u"Gołębnik");
    FlightRecord flight;
    flight.id_hodowli = loft;
    flight.miejscowosc = u"Opole";
    ASSERT_TRUE(TheDataStore().WriteFlight(WriteMode::Insert, flight));
    CDataStore& store = TheDataStore();
    store.LoadLofts();
    store.LoadPigeonsDb(loft);
    g_currentLoftIndex = store.FindLoftIndex(loft);
    CZakladkaLotyGolebi page;
    page.Create(nullptr);
    page.FillFlightList(-1);
    page.FlightList()->SelectRow(0);
    page.Fire(CZakladkaLotyGolebi::kFlightList, Notification::Clicked);
    page.ImportFlightResults();
    ASSERT_EQ(seams::ModalRuns().size(), 1u);
    EXPECT_EQ(seams::ModalRuns()[0].templateId, CImportujWynikiLotowe::kTemplateId);
    EXPECT_EQ(seams::ModalRuns()[0].caption, "Import wyników z listy konkursowej");
}

}  // namespace
