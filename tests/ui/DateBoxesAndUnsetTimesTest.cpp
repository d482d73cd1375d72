// Dates and times the user has not set: a date's tick box takes a date typed on it, an unset time
// shows empty and stays unset until a whole value is given, and the "..." calendar takes a day by
// Enter and by a double-click.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionSpinBox>
#include <QTableView>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <set>
#include <sqlite3.h>

#include "DataStore.h"
#include "DataWyjsciaNaDach.h"
#include "DateTimePicker.h"
#include "Dialog.h"
#include "DodajEdytujPare2.h"
#include "DodajGolebiaDoLotu.h"
#include "DodajPsaDoPary.h"
#include "DodajSezon.h"
#include "Globals.h"
#include "ListView.h"
#include "MainDialog.h"
#include "NowyLot.h"
#include "SharedRoutines.h"
#include "StandardControls.h"
#include "WindowTestSupport.h"
#include "ZakladkaEdycjaPtaka.h"
#include "ZakladkaListaPsow.h"
#include "ZakladkaLotyGolebi.h"

namespace {

// Keys typed as a keyboard sends them: each to whatever has the focus when it is pressed.
void TypeKeys(const std::string& keys) {
    for (const char key : keys) QTest::keyClick(QApplication::focusWidget(), key);
}

Time64 Local(int day, int month, int year, int hour = 0, int minute = 0) {
    return MakeLocalTime(day, month, year, hour, minute).value_or(kNoDate);
}

QDate DayOf(Time64 time) {
    const auto local = ToLocalDateTime(time);
    return local ? QDate(local->year, local->month, local->day) : QDate();
}

QAbstractSpinBox* EditOf(DateTimePicker* picker) { return picker->findChild<QAbstractSpinBox*>(); }
QString Shown(DateTimePicker* picker) { return EditOf(picker)->findChild<QLineEdit*>()->text(); }
bool ShowsADigit(DateTimePicker* picker) { return Shown(picker).contains(QRegularExpression("\\d")); }

// One column of one row as the file holds it, in SQL's own writing ("NULL", "-1", "1715846400").
std::string Raw(const char* sql) {
    const std::string path = QString::fromStdU16String(PigeonsDbPath()).toStdString();
    sqlite3* db = nullptr;
    std::string value = "<no row>";
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

void Execute(const char* sql) {
    const std::string path = QString::fromStdU16String(PigeonsDbPath()).toStdString();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A wheel notch over the middle of the field: up (+1) or down (-1).
void Wheel(DateTimePicker* picker, int notches) {
    QAbstractSpinBox* edit = EditOf(picker);
    const QPointF at(edit->width() / 3.0, edit->height() / 2.0);
    QWheelEvent wheel(at, edit->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(edit, &wheel);
}

// A click on a time field's up or down button.
void ClickStepButton(DateTimePicker* picker, bool up) {
    QAbstractSpinBox* edit = EditOf(picker);
    QStyleOptionSpinBox option;
    option.initFrom(edit);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame |
                         QStyle::SC_SpinBoxEditField;
    option.buttonSymbols = edit->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect button = edit->style()->subControlRect(
        QStyle::CC_SpinBox, &option, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, edit);
    QTest::mouseClick(edit, Qt::LeftButton, {}, button.center());
}

// A loft with a bird that has no roof date, a pair with no laying or hatching date, and a flight
// released 16.05.2024 07:00 whose first bird's time the file holds as NULL and last bird's as -1,
// with a result whose arrival it holds as -1; all shown in the main window.
class DateBoxesAndUnsetTimesTest : public MainWindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowTest::SetUp());
        loft_ = AddLoft(u"Gołębnik");
        const int category = AddCategory(loft_, u"Lotne");
        bird_ = AddBird(category, u"100", u"Grom");
        const int female = AddBird(category, u"200", u"Iskra");
        PairRecord pair{.id_hodowli = loft_, .id_samca = bird_, .id_samicy = female};
        pair.DataParowania = pair.DataDodania = Local(2, 3, 2024, 9);
        ASSERT_TRUE(TheDataStore().WritePair(WriteMode::Insert, pair));
        FlightRecord flight{.id_hodowli = loft_, .miejscowosc = u"Opole"};
        flight.czasodlotu = release_;
        flight.odleglosckm = 300;
        ASSERT_TRUE(TheDataStore().WriteFlight(WriteMode::Insert, flight));
        FlightResultEntry result;
        result.id_lotu = flight.id;
        result.id_hodowli = loft_;
        result.id_golebia = bird_;
        ASSERT_TRUE(TheDataStore().WriteFlightResult(WriteMode::Insert, result));
        Execute("UPDATE loty SET czas_pierwszego_w_konk = NULL, czas_ostatniego_w_konk = -1;"
                "UPDATE lotniki SET DataCzasPrzylotu = -1;");
        ASSERT_EQ(Raw("SELECT quote(czas_pierwszego_w_konk) FROM loty"), "NULL");
        ASSERT_EQ(Raw("SELECT quote(czas_ostatniego_w_konk) FROM loty"), "-1");
        TheDataStore().LoadPigeonsDb(loft_);
        Open(1280, 900);
        QTest::mouseClick(dialog_.get(), Qt::LeftButton, {}, QPoint(300, dialog_->ClientTop() + 80));
    }

    static CDataStore Fresh(int loft) {
        CDataStore fresh;
        fresh.LoadPigeonsDb(loft);
        return fresh;
    }

    int loft_ = 0, bird_ = 0;
    const Time64 release_ = Local(16, 5, 2024, 7);
};

// A date typed while the focus is on the date's cleared box (where the roof-date window opens
// it, or where Tab leaves it) ticks the box and is the date stored; the box draws its focus frame.
TEST_F(DateBoxesAndUnsetTimesTest, ADateTypedOnItsClearedBoxTicksItAndIsStored) {
    struct Row {
        const char* window;
        std::function<void()> open;  // by the keys and links the user has
        int picker;
        bool focusedAtOpen;
        const char* keys;
        std::function<void(Dialog&)> save;
        std::function<Time64(const CDataStore&)> stored;
    };
    const Row rows[] = {
        {"roof date by F5",
         [&] {
             ListView* birds = BirdList().PigeonList();
             birds->setFocus();
             QTest::keyClick(birds, Qt::Key_F5);
         },
         CDataWyjsciaNaDach::kDatePicker, true, "15.05.2024",
         [](Dialog&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
         [&](const CDataStore& fresh) { return fresh.FindPigeon(bird_).DataF1; }},
        {"pair editor's laying date", [&] { Pairing().EditPair(); },
         CDodajEdytujPare2::kLayingDate, false, "2.6.2024",
         [](Dialog& dialog) { dialog.Button(CDodajEdytujPare2::kSave)->click(); },
         [](const CDataStore& fresh) { return fresh.Pairs().at(0).DataZlozeniaJaj; }},
    };
    const QDate typed[] = {QDate(2024, 5, 15), QDate(2024, 6, 2)};
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const Row& row = rows[r];
        SCOPED_TRACE(row.window);
        seams::Reset();
        ChooseFirstRows();
        bool framed = false;
        seams::QueueModalHandler([&](Dialog& dialog) {
            QApplication::setActiveWindow(&dialog);
            DateTimePicker* picker = dialog.DatePicker(row.picker);
            QCheckBox* box = picker->findChild<QCheckBox*>();
            EXPECT_FALSE(box->isChecked());
            if (!row.focusedAtOpen) box->setFocus(Qt::TabFocusReason);
            EXPECT_TRUE(box->hasFocus());
            // The box drawn with the focus and without it: the focus frame is the difference.
            const QImage focused = box->grab().toImage();
            dialog.findChild<QPushButton*>()->setFocus();
            const QImage unfocused = box->grab().toImage();
            box->setFocus(Qt::OtherFocusReason);
            framed = focused != unfocused;
            TypeKeys(row.keys);
            EXPECT_TRUE(box->isChecked());
            EXPECT_EQ(picker->GetLocal().has_value(), true);
            row.save(dialog);
            return dialog.HasEnded() ? dialog.EndCode() : IDCANCEL;
        });
        row.open();
        ASSERT_EQ(seams::ModalRuns().size(), 1u);
        EXPECT_TRUE(framed);
        EXPECT_TRUE(MessageTexts().isEmpty());
        EXPECT_EQ(DayOf(row.stored(Fresh(loft_))), typed[r]);
    }
}

// A flight's first and last birds' times and a result's arrival that the file holds unset show
// empty; a wheel notch up and down, Up and the step buttons over them change nothing, and saved
// so they stay unset in the file. A whole date and time typed is stored; a time typed without its
// date is refused naming the field, and nothing is written. The young editor's hatch date shows
// empty while it has none.
TEST_F(DateBoxesAndUnsetTimesTest, AnUnsetTimeShowsEmptyAndIsStoredOnlyWhenGivenWhole) {
    ChooseFirstRows();
    const auto stepEverywhere = [](Dialog& dialog, std::initializer_list<int> ids) {
        QApplication::setActiveWindow(&dialog);
        for (int id : ids) {
            DateTimePicker* picker = dialog.DatePicker(id);
            EXPECT_FALSE(ShowsADigit(picker)) << id << " " << Shown(picker).toStdString();
            Wheel(picker, 1);
            Wheel(picker, -1);
            Wheel(picker, 1);
            EditOf(picker)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(EditOf(picker), Qt::Key_Up);
            QTest::keyClick(EditOf(picker), Qt::Key_PageDown);
            if (EditOf(picker)->buttonSymbols() != QAbstractSpinBox::NoButtons) {
                ClickStepButton(picker, true);
                ClickStepButton(picker, false);
            }
            EXPECT_FALSE(ShowsADigit(picker)) << id << " " << Shown(picker).toStdString();
        }
    };

    // Stepped and saved: unset in the file as before.
    seams::QueueModalHandler([&](Dialog& dialog) {
        stepEverywhere(dialog, {CNowyLot::kFirstDate, CNowyLot::kFirstTime, CNowyLot::kLastDate,
                                CNowyLot::kLastTime});
        dialog.SetItemText(CNowyLot::kPlace, u"Nysa");
        dialog.Button(IDOK)->click();
        return dialog.HasEnded() ? dialog.EndCode() : IDCANCEL;
    });
    Flights().EditFlight();
    EXPECT_TRUE(MessageTexts().isEmpty());
    EXPECT_EQ(Raw("SELECT miejscowosc FROM loty"), "Nysa");
    const std::set<std::string> unset{"NULL", "-1"};
    EXPECT_TRUE(unset.count(Raw("SELECT quote(czas_pierwszego_w_konk) FROM loty")))
        << Raw("SELECT quote(czas_pierwszego_w_konk) FROM loty");
    EXPECT_EQ(Raw("SELECT quote(czas_ostatniego_w_konk) FROM loty"), "-1");
    EXPECT_EQ(Raw("SELECT quote(czasodlotu) FROM loty"), std::to_string(release_));

    seams::Reset();
    ChooseFirstRows();
    seams::QueueModalHandler([&](Dialog& dialog) {
        stepEverywhere(dialog, {CDodajGolebiaDoLotu::kArrivalDate, CDodajGolebiaDoLotu::kArrivalTime});
        dialog.SetItemText(CDodajGolebiaDoLotu::kNotes, u"bez czasu");
        dialog.Button(IDOK)->click();
        return dialog.HasEnded() ? dialog.EndCode() : IDCANCEL;
    });
    Flights().EditFlightResult();
    EXPECT_TRUE(MessageTexts().isEmpty());
    EXPECT_EQ(Raw("SELECT notatki FROM lotniki"), "bez czasu");
    EXPECT_EQ(Raw("SELECT quote(DataCzasPrzylotu) FROM lotniki"), "-1");

    // The last bird's time typed without its date: refused, nothing written.
    seams::Reset();
    ChooseFirstRows();
    const std::string before = Raw("SELECT quote(czas_ostatniego_w_konk) FROM loty");
    bool stillOpen = false;
    seams::QueueModalHandler([&](Dialog& dialog) {
        QApplication::setActiveWindow(&dialog);
        EditOf(dialog.DatePicker(CNowyLot::kLastTime))->setFocus(Qt::TabFocusReason);
        TypeKeys("18.40");
        dialog.Button(IDOK)->click();
        stillOpen = !dialog.HasEnded();
        return dialog.HasEnded() ? dialog.EndCode() : IDCANCEL;
    });
    Flights().EditFlight();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(MessageTexts(),
              QStringList{QString::fromUtf8("Nieprawidłowa data lotu: „Ostatni gołąb w konkursie”.")});
    EXPECT_EQ(Raw("SELECT quote(czas_ostatniego_w_konk) FROM loty"), before);

    // The first bird's date and time typed whole: stored.
    seams::Reset();
    ChooseFirstRows();
    seams::QueueModalHandler([&](Dialog& dialog) {
        QApplication::setActiveWindow(&dialog);
        EditOf(dialog.DatePicker(CNowyLot::kFirstDate))->setFocus(Qt::TabFocusReason);
        TypeKeys("16.05.2024");
        EditOf(dialog.DatePicker(CNowyLot::kFirstTime))->setFocus(Qt::TabFocusReason);
        TypeKeys("10.20");
        dialog.Button(IDOK)->click();
        return dialog.HasEnded() ? dialog.EndCode() : IDCANCEL;
    });
    Flights().EditFlight();
    EXPECT_TRUE(MessageTexts().isEmpty());
    EXPECT_EQ(Raw("SELECT quote(czas_pierwszego_w_konk) FROM loty"),
              std::to_string(Local(16, 5, 2024, 10, 20)));
    EXPECT_EQ(Raw("SELECT quote(czas_ostatniego_w_konk) FROM loty"), "-1");

    // The young editor's hatch date, shown and not typed, is empty while no bird is chosen.
    seams::Reset();
    ChooseFirstRows();
    bool hatchShown = true;
    seams::QueueModalHandler([&](Dialog& dialog) {
        hatchShown = ShowsADigit(dialog.DatePicker(CDodajPsaDoPary::kHatchDate));
        return IDCANCEL;
    });
    Pairing().AddYoung();
    ASSERT_EQ(seams::ModalRuns().size(), 1u);
    EXPECT_FALSE(hatchShown);
}

// The "..." calendar beside a date's day, month and year boxes takes the day by Enter and by a
// double-click on it, as by OK: the season editor's boxes show it and the season stores it.
TEST_F(DateBoxesAndUnsetTimesTest, TheDotsCalendarTakesADayByEnterAndByDoubleClick) {
    g_currentLoftIndex = TheDataStore().FindLoftIndex(loft_);
    const auto enter = [](QCalendarWidget* calendar, QTableView* days) {
        calendar->setSelectedDate(QDate(2024, 3, 1));
        days->setFocus();
        QTest::keyClick(days, Qt::Key_Right);  // the 2nd
        QTest::keyClick(days, Qt::Key_Return);
    };
    const auto doubleClick = [](QCalendarWidget* calendar, QTableView* days) {
        calendar->setSelectedDate(QDate(2024, 9, 1));
        // The 30th of September 2024 is a Monday, the first cell of the calendar's last row.
        const QModelIndex last = days->model()->index(days->model()->rowCount() - 1, 0);
        ASSERT_EQ(days->model()->data(last).toInt(), 30);
        const QPoint at = days->visualRect(last).center();
        QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(days->viewport(), Qt::LeftButton, {}, at);
    };
    bool popupsClosed = true;
    seams::QueueModalHandler([&](Dialog& editor) {
        editor.SetItemText(CDodajSezon::kName, u"Lęgi 2024");
        for (const auto& [button, pick] :
             {std::pair{CDodajSezon::kPickStart, std::function(enter)},
              std::pair{CDodajSezon::kPickEnd, std::function(doubleClick)}}) {
            seams::QueueModalHandler([&, pick = pick](Dialog& popup) {
                QApplication::setActiveWindow(&popup);
                QCalendarWidget* calendar = popup.Calendar(IDC_DATE_POPUP_CALENDAR);
                auto* days = calendar->findChild<QTableView*>(
                    QStringLiteral("qt_calendar_calendarview"));
                pick(calendar, days);
                popupsClosed = popupsClosed && popup.HasEnded();
                return popup.HasEnded() ? popup.EndCode() : IDCANCEL;
            });
            editor.Button(button)->click();
        }
        editor.RunCommand(IDOK);
        return editor.HasEnded() ? editor.EndCode() : IDCANCEL;
    });
    CDodajSezon::AddSeason(SeasonKind::Breeding, nullptr);
    EXPECT_TRUE(popupsClosed);
    EXPECT_TRUE(MessageTexts().isEmpty());
    CDataStore fresh;
    fresh.LoadExtraDb(-1);
    ASSERT_EQ(fresh.BreedingSeasons().size(), 1u);
    EXPECT_EQ(DayOf(fresh.BreedingSeasons()[0].DATA_B), QDate(2024, 3, 2));
    EXPECT_EQ(DayOf(fresh.BreedingSeasons()[0].DATA_E), QDate(2024, 9, 30));
}


// A click anywhere in an unset date or time (it lands after the separators) starts the typing at
// its first part, and the value typed there is stored. A date given without its time is refused
// naming the field, with the cursor in the time left empty: typed straight on, it is stored.
TEST_F(DateBoxesAndUnsetTimesTest, AnUnsetTimeClickedIntoAndTypedIsStoredAndTheMissingTimeAskedFor) {
    ChooseFirstRows();
    const auto clickInTheMiddle = [](DateTimePicker* picker) {
        auto* text = EditOf(picker)->findChild<QLineEdit*>();
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() / 2, text->height() / 2));
    };
    struct Row {
        const char* window;
        std::function<void()> open;
        int date, time;
        const char* message;
        const char* timeKeys;
        const char* column;
        Time64 stored;
    };
    const Row rows[] = {
        {"flight editor", [&] { Flights().EditFlight(); }, CNowyLot::kFirstDate,
         CNowyLot::kFirstTime, "Nieprawidłowa data lotu: „Pierwszy gołąb w konkursie”.", " 10.20",
         "SELECT quote(czas_pierwszego_w_konk) FROM loty", Local(16, 5, 2024, 10, 20)},
        {"result editor", [&] { Flights().EditFlightResult(); }, CDodajGolebiaDoLotu::kArrivalDate,
         CDodajGolebiaDoLotu::kArrivalTime, "Nieprawidłowa data przylotu.", "9.30",
         "SELECT quote(DataCzasPrzylotu) FROM lotniki", Local(16, 5, 2024, 9, 30)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        seams::Reset();
        ChooseFirstRows();
        std::string shownDate, shownTime;
        bool timeFocused = false;
        seams::QueueModalHandler([&](Dialog& dialog) {
            QApplication::setActiveWindow(&dialog);
            clickInTheMiddle(dialog.DatePicker(row.date));
            TypeKeys("16.05.2024");
            shownDate = Shown(dialog.DatePicker(row.date)).toStdString();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            timeFocused = EditOf(dialog.DatePicker(row.time))->hasFocus();
            TypeKeys(row.timeKeys);
            shownTime = Shown(dialog.DatePicker(row.time)).toStdString();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return dialog.HasEnded() ? dialog.EndCode() : IDCANCEL;
        });
        row.open();
        EXPECT_EQ(shownDate, "16.05.2024");
        EXPECT_TRUE(timeFocused);
        EXPECT_EQ(MessageTexts(), QStringList{QString::fromUtf8(row.message)});
        EXPECT_EQ(Raw(row.column), std::to_string(row.stored)) << shownTime;
    }
    // A click in the middle of an empty time, then the hour alone: 00 after it, as after Tab.
    seams::Reset();
    ChooseFirstRows();
    seams::QueueModalHandler([&](Dialog& dialog) {
        QApplication::setActiveWindow(&dialog);
        clickInTheMiddle(dialog.DatePicker(CNowyLot::kLastDate));
        TypeKeys("17.5.2024");
        clickInTheMiddle(dialog.DatePicker(CNowyLot::kLastTime));
        TypeKeys("18");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return dialog.HasEnded() ? dialog.EndCode() : IDCANCEL;
    });
    Flights().EditFlight();
    EXPECT_TRUE(MessageTexts().isEmpty());
    EXPECT_EQ(Raw("SELECT quote(czas_ostatniego_w_konk) FROM loty"),
              std::to_string(Local(17, 5, 2024, 18)));
}

// How a user takes a date or a time out of its field, with the keys.
enum class Emptying { SelectAllDelete, BackspaceOverEachPart, SelectAllBackspace };

const char* NameOf(Emptying how) {
    switch (how) {
    case Emptying::SelectAllDelete: return "Ctrl+A, Delete";
    case Emptying::BackspaceOverEachPart: return "Backspace over each part";
    case Emptying::SelectAllBackspace: return "Ctrl+A, Backspace";
    }
    return "";
}

void Empty(DateTimePicker* picker, Emptying how) {
    QAbstractSpinBox* edit = EditOf(picker);
    edit->setFocus(Qt::TabFocusReason);
    switch (how) {
    case Emptying::SelectAllDelete:
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        break;
    case Emptying::SelectAllBackspace:
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        break;
    case Emptying::BackspaceOverEachPart:
        // Tab selected the first part; Right picks each next one.
        for (int part = 0; part < 3; ++part) {
            if (part > 0) QTest::keyClick(edit, Qt::Key_Right);
            QTest::keyClick(edit, Qt::Key_Backspace);
        }
        break;
    }
}

// A first or last bird's time or an arrival once given can be taken out: its date and its time
// both emptied, by any keys, store it unset as a new flight's (-1). One of the two emptied alone
// is refused naming the field, and nothing is written.
TEST_F(DateBoxesAndUnsetTimesTest, ATimeGivenIsTakenOutWhenItsDateAndTimeAreBothEmptied) {
    const Time64 first = Local(16, 5, 2024, 10, 20) + 7, last = Local(16, 5, 2024, 12, 5);
    const Time64 arrival = Local(16, 5, 2024, 9, 30) + 15;
    const auto storeTimes = [&] {
        FlightRecord flight = TheDataStore().Flights().at(0);
        flight.czas_pierwszego_w_konk = first;
        flight.czas_ostatniego_w_konk = last;
        ASSERT_TRUE(TheDataStore().WriteFlight(WriteMode::Update, flight));
        FlightResultEntry result = TheDataStore().Flights().at(0).entries.at(0);
        result.DataCzasPrzylotu = arrival;
        ASSERT_TRUE(TheDataStore().WriteFlightResult(WriteMode::Update, result));
    };
    const auto times = [] {
        return Raw("SELECT czas_pierwszego_w_konk || ' ' || czas_ostatniego_w_konk FROM loty") +
               " " + Raw("SELECT DataCzasPrzylotu FROM lotniki");
    };
    const std::string given =
        std::to_string(first) + " " + std::to_string(last) + " " + std::to_string(arrival);
    struct Field {
        const char* name;
        std::function<void()> open;
        int date, time;
        const char* message;
        std::string takenOut;  // the three times once it is taken out
    };
    const Field fields[] = {
        {"first bird", [&] { Flights().EditFlight(); }, CNowyLot::kFirstDate, CNowyLot::kFirstTime,
         "Nieprawidłowa data lotu: „Pierwszy gołąb w konkursie”.",
         "-1 " + std::to_string(last) + " " + std::to_string(arrival)},
        {"last bird", [&] { Flights().EditFlight(); }, CNowyLot::kLastDate, CNowyLot::kLastTime,
         "Nieprawidłowa data lotu: „Ostatni gołąb w konkursie”.",
         std::to_string(first) + " -1 " + std::to_string(arrival)},
        {"arrival", [&] { Flights().EditFlightResult(); }, CDodajGolebiaDoLotu::kArrivalDate,
         CDodajGolebiaDoLotu::kArrivalTime, "Nieprawidłowa data przylotu.",
         std::to_string(first) + " " + std::to_string(last) + " -1"},
    };
    struct Run {
        Emptying how;
        bool date, time;  // which of the two are emptied
    };
    const Run runs[] = {
        {Emptying::SelectAllDelete, true, true},
        {Emptying::BackspaceOverEachPart, true, true},
        {Emptying::SelectAllBackspace, true, true},
        {Emptying::SelectAllDelete, true, false},
        {Emptying::BackspaceOverEachPart, false, true},
    };
    for (const Field& field : fields) {
        for (const Run& run : runs) {
            SCOPED_TRACE(std::string(field.name) + ", " + NameOf(run.how) +
                         (run.date ? " date" : "") + (run.time ? " time" : ""));
            seams::Reset();
            storeTimes();
            ChooseFirstRows();
            ASSERT_EQ(times(), given);
            bool shownEmpty = false;
            seams::QueueModalHandler([&](Dialog& dialog) {
                QApplication::setActiveWindow(&dialog);
                if (run.date) Empty(dialog.DatePicker(field.date), run.how);
                if (run.time) Empty(dialog.DatePicker(field.time), run.how);
                shownEmpty = (!run.date || !ShowsADigit(dialog.DatePicker(field.date))) &&
                             (!run.time || !ShowsADigit(dialog.DatePicker(field.time)));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                return dialog.HasEnded() ? dialog.EndCode() : IDCANCEL;
            });
            field.open();
            ASSERT_EQ(seams::ModalRuns().size(), 1u);
            EXPECT_TRUE(shownEmpty);
            if (run.date && run.time) {
                EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(u'|').toStdString();
                EXPECT_EQ(times(), field.takenOut);
            } else {
                EXPECT_EQ(MessageTexts(), QStringList{QString::fromUtf8(field.message)});
                EXPECT_EQ(times(), given);
            }
        }
    }
}

// The "..." calendar opens on the day its day, month and year boxes show (today when they show
// none): Enter straight away keeps the pair's pairing date, where it used to put today over it.
TEST_F(DateBoxesAndUnsetTimesTest, TheDotsCalendarOpensOnTheDayItsBoxesShow) {
    ChooseFirstRows();
    QDate opened, openedEmpty;
    seams::QueueModalHandler([&](Dialog& editor) {
        const auto openCalendar = [&](QDate& day) {
            seams::QueueModalHandler([&](Dialog& popup) {
                QApplication::setActiveWindow(&popup);
                QCalendarWidget* calendar = popup.Calendar(IDC_DATE_POPUP_CALENDAR);
                day = calendar->selectedDate();
                auto* days = calendar->findChild<QTableView*>(
                    QStringLiteral("qt_calendar_calendarview"));
                days->setFocus();
                QTest::keyClick(days, Qt::Key_Return);
                return popup.HasEnded() ? popup.EndCode() : IDCANCEL;
            });
            editor.Button(CDodajEdytujPare2::kPickDate)->click();
        };
        openCalendar(opened);
        // Boxes that make no day: the calendar opens on today, and Enter takes it.
        const QString year = editor.GetDlgItemText(CDodajEdytujPare2::kYear);
        editor.SetItemText(CDodajEdytujPare2::kMonth, u"13");
        openCalendar(openedEmpty);
        EXPECT_EQ(editor.GetDlgItemInt(CDodajEdytujPare2::kYear), QDate::currentDate().year());
        // Typed back as it was: the pair keeps its day.
        editor.SetItemText(CDodajEdytujPare2::kDay, u"2");
        editor.SetItemText(CDodajEdytujPare2::kMonth, u"3");
        editor.SetItemText(CDodajEdytujPare2::kYear, year.toStdU16String());
        openCalendar(opened);
        editor.Button(CDodajEdytujPare2::kSave)->click();
        return editor.HasEnded() ? editor.EndCode() : IDCANCEL;
    });
    Pairing().EditPair();
    EXPECT_EQ(opened, QDate(2024, 3, 2));
    EXPECT_EQ(openedEmpty, QDate::currentDate());
    EXPECT_TRUE(MessageTexts().isEmpty());
    EXPECT_EQ(DayOf(Fresh(loft_).Pairs().at(0).DataParowania), QDate(2024, 3, 2));
}

}  // namespace
