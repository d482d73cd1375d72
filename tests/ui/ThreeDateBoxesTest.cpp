// Every window with a date in three boxes (day, month, year) takes it typed as people type it:
// each date of each window, typed in each form, is the date the file then holds; a window saved
// untouched writes its date back to the second; and Enter straight from the year just typed
// takes the date as leaving it does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <ctime>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DataStore.h"
#include "Dialog.h"
#include "DodajEdytujPare2.h"
#include "DodajGolebia.h"
#include "DodajGolebiaTab1.h"
#include "DodajSezon.h"
#include "DodajZmienTransakcje.h"
#include "Globals.h"
#include "LeczenieSuplementacjaDodajZmien.h"
#include "SharedRoutines.h"
#include "WindowTestSupport.h"

// Texts show as text in failure messages.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// The second reading of 02:30 on 27.10.2024 (the autumn change plays that hour twice): the
// boxes alone would make the first, so only a date given back as stored keeps it.
constexpr Time64 kAutumnSecond0230 = 1729992600;

// Keys as a keyboard sends them, each to whatever has the focus when it is pressed: '\t' is
// Tab, '\b' Backspace, '\x16' Ctrl+V.
void TypeKeys(const std::string& keys) {
    for (const char key : keys) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing has the focus for " << key;
        if (key == '\t') QTest::keyClick(focus, Qt::Key_Tab);
        else if (key == '\b') QTest::keyClick(focus, Qt::Key_Backspace);
        else if (key == '\x16') QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
        else QTest::keyClick(focus, key);
    }
}

// The window a date belongs to, open: the window itself, and the window or page holding the
// date's boxes.
struct Open {
    Dialog& window;
    Dialog& holder;
};
using Play = std::function<void(const Open&)>;

// One date of one window.
struct DateGroup {
    std::string name;
    int day, month, year;  // the boxes
    int save;              // the button that saves the window
    bool enterSaves;       // Enter in the boxes saves (else it closes nothing, by the window's rule)
    // The window's own refusal of a date that makes no day names this date by these words.
    const char16_t* refusal;
    // The time of day a date typed anew is stored at.
    int hour, minute, second;
    // Opens the window on a record of its own, lets `play` act on it and answers the record's id.
    std::function<int(const Play&)> run;
    // The date as the file holds it (kNoDate for no such record).
    std::function<Time64(int id)> stored;
    // What saving the window untouched stores, and what the file holds while it writes nothing.
    Time64 untouched;
    Time64 unwritten;
    // Done on the open window before the date is typed.
    std::function<void(Dialog& holder)> beforeTyping = [](Dialog&) {};
};

// Runs `window` modally, `play` acting on it once it is open.
void RunModal(Dialog& window, Dialog& holder, const Play& play) {
    seams::QueueModalHandler([&](Dialog& dialog) {
        QApplication::setActiveWindow(&dialog);
        play({window, holder});
        return dialog.HasEnded() ? dialog.EndCode() : IDCANCEL;
    });
    window.DoModal();
}

class ThreeDateBoxesTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowTest::SetUp());
        loft_ = AddLoft(u"Gołębnik");
        const int category = AddCategory(loft_, u"Lotniki");
        male_ = AddBird(category, u"100", u"Grom");
        female_ = AddBird(category, u"200", u"Iskra");
        CDataStore& store = TheDataStore();
        store.LoadLofts();
        store.LoadPigeonsDb(loft_);
        store.LoadExtraDb(loft_);
        g_currentLoftIndex = store.FindLoftIndex(loft_);
        g_currentCategoryIndex = 0;
    }

    // The files as they lie, read by a store of its own.
    CDataStore Fresh() const {
        CDataStore fresh;
        fresh.LoadLofts();
        fresh.LoadPigeonsDb(loft_);
        fresh.LoadExtraDb(loft_);
        return fresh;
    }

    std::vector<DateGroup> Groups() {
        std::vector<DateGroup> groups;
        using Treatment = CLeczenieSuplementacjaDodajZmien;
        groups.push_back(
            {"treatment", Treatment::kDay, Treatment::kMonth, Treatment::kYear, IDOK, true,
             u"Nieprawidłowa data podania.", 2, 30, 0,
             [](const Play& play) {
                 TreatmentRecord treatment{.id_golebia = TreatmentRecord::kFlock,
                                           .data_podania = kAutumnSecond0230, .nazwa = u"Witaminy"};
                 EXPECT_TRUE(TheDataStore().WriteTreatment(WriteMode::Insert, treatment));
                 Treatment editor;
                 editor.mode = EditorMode::Edit;
                 editor.treatment = treatment;
                 RunModal(editor, editor, play);
                 return treatment.id;
             },
             [this](int id) {
                 const CDataStore files = Fresh();
                 for (const TreatmentRecord& treatment : files.FlockTreatments())
                     if (treatment.id == id) return treatment.data_podania;
                 return kNoDate;
             },
             kAutumnSecond0230, kAutumnSecond0230});
        using Transaction = CDodajZmienTransakcje;
        groups.push_back(
            {"transaction", Transaction::kDay, Transaction::kMonth, Transaction::kYear,
             Transaction::kSave, true, u"Nieprawidłowa data transakcji.", 2, 30, 0,
             [this](const Play& play) {
                 TransactionRecord record{.id_hodowli = loft_, .id_golebia = male_,
                                          .data = kAutumnSecond0230};
                 EXPECT_TRUE(TheDataStore().WriteTransaction(WriteMode::Insert, record));
                 Transaction editor;
                 editor.mode = EditorMode::Edit;
                 editor.record = record;
                 RunModal(editor, editor, play);
                 return record.id;
             },
             [this](int id) {
                 const CDataStore files = Fresh();
                 const auto it = files.Transactions().find(id);
                 return it == files.Transactions().end() ? kNoDate : it->second.data;
             },
             kAutumnSecond0230, kAutumnSecond0230});
        using Pair = CDodajEdytujPare2;
        groups.push_back(
            {"pair", Pair::kDay, Pair::kMonth, Pair::kYear, Pair::kSave, false,
             u"Nieprawidłowa data parowania.", 2, 30, 0,
             [this](const Play& play) {
                 PairRecord pair{.id_hodowli = loft_, .id_samca = male_, .id_samicy = female_,
                                 .DataParowania = kAutumnSecond0230, .DataDodania = kAutumnSecond0230};
                 EXPECT_TRUE(TheDataStore().WritePair(WriteMode::Insert, pair));
                 Pair editor;
                 editor.mode = EditorMode::Edit;
                 editor.pair = pair;
                 RunModal(editor, editor, play);
                 return pair.id;
             },
             [this](int id) {
                 const CDataStore files = Fresh();
                 for (const PairRecord& pair : files.Pairs())
                     if (pair.id == id) return pair.DataParowania;
                 return kNoDate;
             },
             kAutumnSecond0230, kAutumnSecond0230});
        // Seasons are only added: untouched, one is the whole current year. The other bound is
        // set in 2024, so that the date typed keeps the end after the start.
        const int thisYear = SplitTime(static_cast<Time64>(std::time(nullptr))).year;
        const struct {
            const char* name;
            const char16_t* refusal;
            int day, otherYear;
            Time64 SeasonRecord::*member;
            Time64 untouched;
        } bounds[] = {{"season start", u"Nieprawidłowa data początkowa sezonu.", CDodajSezon::kStartDay, CDodajSezon::kEndYear,
                       &SeasonRecord::DATA_B, MakeLocalTime(1, 1, thisYear, 1, 1, 1).value_or(0)},
                      {"season end", u"Nieprawidłowa data końcowa sezonu.", CDodajSezon::kEndDay, CDodajSezon::kStartYear,
                       &SeasonRecord::DATA_E, MakeLocalTime(31, 12, thisYear, 1, 1, 1).value_or(0)}};
        for (const auto& bound : bounds) {
            groups.push_back(
                {bound.name, bound.day, bound.day + 1, bound.day + 2, IDOK, true, bound.refusal,
                 1, 1, 1,
                 [](const Play& play) {
                     CDodajSezon editor(SeasonKind::Breeding, nullptr);
                     RunModal(editor, editor, [&](const Open& open) {
                         open.window.SetItemText(CDodajSezon::kName, u"Lęgi wiosenne");
                         play(open);
                     });
                     return editor.season.id;
                 },
                 [this, member = bound.member](int id) {
                     const CDataStore files = Fresh();
                     for (const SeasonRecord& season : files.BreedingSeasons())
                         if (season.id == id) return season.*member;
                     return kNoDate;
                 },
                 bound.untouched, kNoDate,
                 // As a day picked in that bound's calendar sets it.
                 [otherYear = bound.otherYear](Dialog& holder) {
                     holder.SetItemText(otherYear, u"2024");
                 }});
        }
        using Page = CDodajGolebiaTab1;
        constexpr Time64 PigeonRecord::*kBirdDates[Page::kDateGroupCount] = {
            &PigeonRecord::DataKupna, &PigeonRecord::DataSprzedazy, &PigeonRecord::DataUrodzenia,
            &PigeonRecord::DataOdejscia};
        const char* const birdDates[Page::kDateGroupCount] = {"purchase", "sale", "hatch", "leaving"};
        const char16_t* const birdDateNames[Page::kDateGroupCount] = {
            u"„Data kupna”", u"„Data sprzedaży”", u"„Data wylęgu”", u"„Odszedł”"};
        for (int group = 0; group < Page::kDateGroupCount; ++group) {
            const Page::DateGroupIds& ids = Page::kDateGroups[group];
            groups.push_back(
                {std::string("bird ") + birdDates[group], ids.day, ids.month, ids.year, IDOK, false,
                 birdDateNames[group], 1, 1, 1,
                 [this](const Play& play) {
                     PigeonRecord bird;
                     bird.id_hodowli = loft_;
                     bird.nr_obraczki = u"300";
                     bird.DataKupna = bird.DataSprzedazy = bird.DataUrodzenia = bird.DataOdejscia =
                         kAutumnSecond0230;
                     EXPECT_TRUE(TheDataStore().WritePigeon(WriteMode::Insert, bird));
                     CDodajGolebia editor;
                     editor.mode = EditorMode::Edit;
                     editor.record = TheDataStore().Pigeons().at(bird.id);
                     seams::QueueModalHandler([&](Dialog& dialog) {
                         QApplication::setActiveWindow(&dialog);
                         play({editor, *editor.Tab1()});
                         return dialog.HasEnded() ? dialog.EndCode() : IDCANCEL;
                     });
                     editor.DoModal();
                     return bird.id;
                 },
                 [this, member = kBirdDates[group]](int id) {
                     const CDataStore files = Fresh();
                     const auto it = files.Pigeons().find(id);
                     return it == files.Pigeons().end() ? kNoDate : it->second.*member;
                 },
                 kAutumnSecond0230, kAutumnSecond0230});
        }
        return groups;
    }

    int loft_ = 0, male_ = 0, female_ = 0;
};

// Each date of each window, typed as people type it, into boxes that show the record's date:
// clicked into, the day is selected whole and typed over; a box done by its digits moves on;
// any mark, or Tab, between the parts; a day mistyped and taken back; a date pasted. Each is
// 15.04.2024, stored at the time of day the window keeps (02:30 kept from the record, or the
// 01:01:01 of a day typed anew). Gone through by Tab and saved untouched, the window writes its
// date back to the second. Enter straight from the year just typed ends the typing as Tab does:
// the window saves that date where Enter saves, and where Enter closes nothing the boxes show
// the date whole and the button saves it. A date that makes no day (31.04) is refused by the
// window's own words for that date, and nothing is written.
TEST_F(ThreeDateBoxesTest, EveryWindowTakesADateTypedAsPeopleTypeIt) {
    enum class Outcome { Untouched, Typed, Refused };
    struct Form {
        const char* name;
        const char* keys;  // typed after a click in the day
        bool enter;        // Enter then, else the save button
        Outcome outcome;
        // The boxes after Enter, as day.month.year; "{month}" and "{year}" what they showed
        // before the typing.
        const char* shownAfterEnter = "";
    };
    const Form forms[] = {
        {"Tab through, untouched", "\t\t", false, Outcome::Untouched},
        {"digits alone", "15042024", false, Outcome::Typed},
        {"dots", "15.04.2024", false, Outcome::Typed},
        {"slashes, month of one digit", "15/4/2024", false, Outcome::Typed},
        {"Tab between the parts", "15\t04\t2024", false, Outcome::Typed},
        {"day mistyped, Backspace", "16\b5042024", false, Outcome::Typed},
        {"Ctrl+V of 15.04.2024", "\x16", false, Outcome::Typed},
        {"digits alone, Enter from the year", "15042024", true, Outcome::Typed, "15.04.2024"},
        {"31 April", "31042024", false, Outcome::Refused},
        // The "1" ran on from the month into the year: Enter gives it back to the month, as Tab
        // would, and the year shows what it showed before.
        {"month run on into the year, Enter", "15.41", true, Outcome::Refused, "15.41.{year}"},
        // Likewise from the day into the month: not the 4th of January.
        {"day run on into the month, Enter", "41", true, Outcome::Refused, "41.{month}.{year}"},
    };
    for (const DateGroup& group : Groups()) {
        for (const Form& form : forms) {
            SCOPED_TRACE(testing::Message() << group.name << ": " << form.name);
            seams::Reset();
            QGuiApplication::clipboard()->setText(QStringLiteral("15.04.2024"));
            bool closedByEnter = false, closed = false;
            QString shown, monthBefore, yearBefore;
            const int id = group.run([&](const Open& open) {
                if (form.outcome != Outcome::Untouched) group.beforeTyping(open.holder);
                monthBefore = open.holder.GetDlgItemText(group.month);
                yearBefore = open.holder.GetDlgItemText(group.year);
                QTest::mouseClick(open.holder.Item(group.day), Qt::LeftButton);
                ASSERT_EQ(QApplication::focusWidget(), open.holder.Item(group.day));
                TypeKeys(form.keys);
                if (form.enter) {
                    if (form.outcome == Outcome::Typed) {
                        ASSERT_EQ(QApplication::focusWidget(), open.holder.Item(group.year));
                    }
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                    closedByEnter = open.window.HasEnded();
                    if (closedByEnter) return;
                    shown = open.holder.GetDlgItemText(group.day) + u'.' +
                            open.holder.GetDlgItemText(group.month) + u'.' +
                            open.holder.GetDlgItemText(group.year);
                    // Refused by Enter already.
                    if (group.enterSaves) return;
                }
                QTest::mouseClick(open.window.Button(group.save), Qt::LeftButton);
                closed = open.window.HasEnded();
            });
            if (form.enter) {
                EXPECT_EQ(closedByEnter, group.enterSaves && form.outcome != Outcome::Refused);
                if (!closedByEnter) {
                    EXPECT_EQ(shown, QString::fromLatin1(form.shownAfterEnter)
                                         .replace(QStringLiteral("{month}"), monthBefore)
                                         .replace(QStringLiteral("{year}"), yearBefore));
                }
            }
            if (form.outcome == Outcome::Refused) {
                EXPECT_FALSE(closed);
                ASSERT_EQ(MessageTexts().size(), 1);
                EXPECT_TRUE(MessageTexts()[0].contains(QString::fromStdU16String(group.refusal)))
                    << MessageTexts()[0].toStdString();
                EXPECT_EQ(group.stored(id), group.unwritten);
                continue;
            }
            EXPECT_TRUE(closed || closedByEnter);
            EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(u'|').toStdString();
            const Time64 expected =
                form.outcome == Outcome::Untouched
                    ? group.untouched
                    : MakeLocalTime(15, 4, 2024, group.hour, group.minute, group.second)
                          .value_or(kNoDate);
            EXPECT_EQ(group.stored(id), expected);
        }
    }
}

}  // namespace
