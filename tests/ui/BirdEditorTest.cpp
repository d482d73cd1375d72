// The bird editor: what reaches the bird file on OK (fields, lookups, ratings, dates at
// 01:01:01 local time, the place in the current category), dates that cannot be stored, edits
// that leave untouched values alone, and the box that keeps the window open for further birds.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <ctime>
#include <functional>
#include <ostream>

#include "ControlKinds.h"
#include "DataStore.h"
#include "DateTimePicker.h"
#include "Dc.h"
#include "Dialog.h"
#include "DialogHeader.h"
#include "DodajGolebia.h"
#include "DodajGolebiaTab1.h"
#include "DodajGolebiaTabCtrl.h"
#include "Globals.h"
#include "ListView.h"
#include "Places.h"
#include "Seams.h"
#include "Settings.h"
#include "SharedRoutines.h"
#include "StandardControls.h"
#include "TransparentStatic.h"
#include "WindowTestSupport.h"
#include "WybierzPsaZListy.h"
#include "WyborKoloru.h"
#include "ZakladkaListaPsow.h"

static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

using Page = CDodajGolebiaTab1;

// 2023-07-15 and 2024-01-03 at 01:01:01 in Warsaw: summer time and winter time.
constexpr Time64 kSummerDay = 1689375661;
constexpr Time64 kWinterDay = 1704240061;

// What the bird file holds, read by a store of its own.
CDataStore StoredData() {
    CDataStore fresh;
    fresh.LoadLofts();
    fresh.LoadPigeonsDb(-1);
    return fresh;
}

void Type(Dialog& page, int id, const std::u16string& text) { page.SetItemText(id, text); }

void Choose(Dialog& page, int combo, int index) {
    page.Combo(combo)->SetCurSel(index);
    page.Fire(combo, Notification::SelChange);
}

// Keys as a keyboard sends them, each to whatever has the focus when it is pressed: '\b' is
// Backspace, '\t' Tab, and a letter beyond ASCII comes as its text, as a Polish keyboard sends
// it.
void TypeKeys(const QString& keys) {
    for (const QChar key : keys) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing has the focus for " << QString(key).toStdString();
        if (key == u'\b') QTest::keyClick(focus, Qt::Key_Backspace);
        else if (key == u'\t') QTest::keyClick(focus, Qt::Key_Tab);
        else if (key.unicode() < 0x80) QTest::keyClick(focus, key.toLatin1());
        else QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(key), Qt::NoModifier);
    }
}

// A field clicked into and typed over.
void TypeInto(QWidget* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    TypeKeys(text);
}

// Ticks a date group's box as a click would and types the date.
void EnterDate(Dialog& page, int group, const char16_t* day, const char16_t* month,
               const char16_t* year) {
    const Page::DateGroupIds& ids = Page::kDateGroups[group];
    if (page.IsDlgButtonChecked(ids.box) != 1) page.Button(ids.box)->click();
    page.SetItemText(ids.day, day);
    page.SetItemText(ids.month, month);
    page.SetItemText(ids.year, year);
}

class BirdEditorTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowTest::SetUp());
        CDataStore& store = TheDataStore();
        loftId_ = AddLoft(u"Gołębnik");
        categoryId_ = AddCategory(loftId_, u"Lotniki");
        store.LoadLofts();
        g_currentLoftIndex = store.FindLoftIndex(loftId_);
        g_currentCategoryIndex = 0;
        ASSERT_EQ(store.Lofts()[g_currentLoftIndex].categories.at(0).id, categoryId_);
    }

    // Runs the editor as the program does; `act` plays the user on the open window.
    static int Run(CDodajGolebia& editor, const std::function<void(CDodajGolebia&, Page&)>& act) {
        seams::QueueModalHandler([&act](Dialog& dialog) {
            auto& editor = static_cast<CDodajGolebia&>(dialog);
            act(editor, *editor.Tab1());
            return IDCANCEL;
        });
        return editor.DoModal();
    }

    // Opens the editor for a new bird, as the bird list page does.
    int RunAdd(CZakladkaListaPsow* listPage, const std::function<void(CDodajGolebia&, Page&)>& act) {
        CDodajGolebia editor;
        editor.mode = EditorMode::Add;
        editor.showKeepOpenBox = 1;
        if (listPage)
            editor.onBirdAdded = [listPage](const PigeonRecord& bird) { listPage->SetPigeonRow(-1, bird); };
        const int result = Run(editor, act);
        lastRecord_ = editor.record;
        return result;
    }

    // Opens the editor on a copy of a stored bird.
    int RunEdit(int pigeonId, const std::function<void(CDodajGolebia&, Page&)>& act) {
        CDodajGolebia editor;
        editor.mode = EditorMode::Edit;
        editor.record = TheDataStore().Pigeons().at(pigeonId);
        const int result = Run(editor, act);
        lastRecord_ = editor.record;
        return result;
    }

    int StoreBird(PigeonRecord bird) {
        bird.id_hodowli = bird.id_hodowli ? bird.id_hodowli : loftId_;
        EXPECT_TRUE(TheDataStore().WritePigeon(WriteMode::Insert, bird));
        return bird.id;
    }

    std::vector<int> CategoryBirds() const {
        std::vector<int> ids;
        for (const CategoryMember& member : TheDataStore().LoadCategoryMembers(categoryId_))
            ids.push_back(member.pigeonId);
        return ids;
    }

    int loftId_ = 0;
    int categoryId_ = 0;
    PigeonRecord lastRecord_;
};

// ---- adding -----------------------------------------------------------------------------------

TEST_F(BirdEditorTest, AddingWritesTheBirdRowItsCategoryPlaceAndItsListRow) {
    CDataStore& store = TheDataStore();
    ASSERT_TRUE(store.AddStatus(loftId_, u"Rozpłodowy"));
    store.LoadExtraDb(loftId_);

    CZakladkaListaPsow listPage;
    listPage.Create(nullptr);
    const Time64 before = std::time(nullptr);
    const int result = RunAdd(&listPage, [](CDodajGolebia& editor, Page& page) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Dodaj nowego ptaka"));
        EXPECT_EQ(editor.HeaderTitle(), u"Dodaj nowego gołębia");
        EXPECT_EQ(editor.GetDlgItemText(IDOK), QStringLiteral("Dodaj"));
        EXPECT_FALSE(editor.Item(CDodajGolebia::kKeepOpenBox)->isHidden());
        Type(page, Page::kName, u"Błyskawica's");
        Type(page, Page::kCountry, u"PL");
        Type(page, Page::kBranch, u"0123");
        Type(page, Page::kYear, u"23");
        Type(page, Page::kRing, u"4567");
        Choose(page, Page::kSex, 2);
        Choose(page, Page::kStatus, 1);
        Choose(page, Page::kHealthRating, 10);
        Choose(page, Page::kPlumageRating, 10);
        Choose(page, Page::kFlightRating, 9);
        Choose(page, Page::kGeneralRating, 4);
        EXPECT_EQ(page.GetDlgItemText(Page::kAverageRating), QStringLiteral("9.7"));
        editor.RunCommand(IDOK);
    });
    const Time64 after = std::time(nullptr);
    ASSERT_EQ(result, IDOK);
    ASSERT_GT(lastRecord_.id, 0);

    const CDataStore stored = StoredData();
    const PigeonRecord& bird = stored.FindPigeon(lastRecord_.id);
    EXPECT_EQ(bird.id, lastRecord_.id);
    EXPECT_EQ(bird.nazwa, u"Błyskawica's");
    EXPECT_EQ(bird.GetRingNumber(), u"PL 0123 23 4567");
    EXPECT_EQ(bird.plec, 2);
    EXPECT_EQ(bird.id_statusu, store.StatusNames().rbegin()->first);
    EXPECT_EQ(bird.ocena_zdrowia, 10);
    EXPECT_EQ(bird.ocena_upierzenia, 10);
    EXPECT_EQ(bird.ocena_lotowa, 9);
    EXPECT_EQ(bird.ocena_ogolna, 4);
    EXPECT_EQ(bird.id_hodowli, loftId_);
    EXPECT_GE(bird.DataDodania, before);
    EXPECT_LE(bird.DataDodania, after);
    // Lookups nobody touched, dates nobody ticked.
    EXPECT_EQ(bird.id_koloru, 0);
    EXPECT_EQ(bird.id_wlasciciela, 0);
    EXPECT_EQ(bird.id_hodowcy, 0);
    EXPECT_EQ(bird.DataKupna, kNoDate);
    EXPECT_EQ(bird.DataUrodzenia, kNoDate);

    EXPECT_EQ(CategoryBirds(), std::vector<int>{lastRecord_.id});
    EXPECT_EQ(listPage.PigeonList()->GetItemCount(), 1);
    EXPECT_TRUE(seams::MessageBoxCalls().empty());
}

// Adding and changing alike, what is typed as the window opens is the bird's name (over the
// stored one), and its space never ticks the box that keeps the window open after "Dodaj".
TEST_F(BirdEditorTest, TheEditorOpensInTheNameSoTypingAtOnceNamesTheBird) {
    PigeonRecord old;
    old.nazwa = u"Stary";
    old.nr_obraczki = u"0007";
    const int storedId = StoreBird(old);
    const auto typeAtOnce = [](CDodajGolebia& editor, Page&) {
        QApplication::setActiveWindow(&editor);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, QStringLiteral("As Ptak"));
        editor.Button(IDOK)->click();
    };
    for (const bool adding : {true, false}) {
        SCOPED_TRACE(adding ? "adding" : "changing");
        const int result = adding ? RunAdd(nullptr, typeAtOnce) : RunEdit(storedId, typeAtOnce);
        EXPECT_EQ(result, IDOK);
        ASSERT_GT(lastRecord_.id, 0);
        EXPECT_EQ(StoredData().FindPigeon(lastRecord_.id).nazwa, u"As Ptak");
    }
}

TEST_F(BirdEditorTest, AverageRatingUsesHealthPlumageAndFlightOnly) {
    EXPECT_EQ(Page::AverageRatingText(0, 0, 0), u"-");
    EXPECT_EQ(Page::AverageRatingText(0, 5, 0), u"5");
    EXPECT_EQ(Page::AverageRatingText(10, 10, 9), u"9.7");
    EXPECT_EQ(Page::AverageRatingText(7, 6, 7), u"6.7");
    EXPECT_EQ(Page::AverageRatingText(10, 0, 10), u"10");
    EXPECT_EQ(Page::AverageRatingText(8, 7, 0), u"7.5");
    RunAdd(nullptr, [](CDodajGolebia&, Page& page) {
        EXPECT_EQ(page.GetDlgItemText(Page::kAverageRating), QStringLiteral("-"));
        Choose(page, Page::kGeneralRating, 9);
        EXPECT_EQ(page.GetDlgItemText(Page::kAverageRating), QStringLiteral("-"));
        Choose(page, Page::kFlightRating, 3);
        EXPECT_EQ(page.GetDlgItemText(Page::kAverageRating), QStringLiteral("3"));
    });
}

// ---- dates ------------------------------------------------------------------------------------

TEST_F(BirdEditorTest, DatesAreStoredAtOneMinutePastOneLocalTime) {
    RunAdd(nullptr, [](CDodajGolebia& editor, Page& page) {
        EnterDate(page, Page::kPurchase, u"3", u"1", u"2024");
        EnterDate(page, Page::kHatch, u"15", u"7", u"2023");
        EnterDate(page, Page::kLeaving, u"2", u"1", u"1970");
        // Ticked and unticked again: no date.
        EnterDate(page, Page::kSale, u"1", u"1", u"2020");
        page.Button(Page::kDateGroups[Page::kSale].box)->click();
        EXPECT_EQ(page.GetDlgItemText(Page::kDateGroups[Page::kSale].day), QString());
        EXPECT_FALSE(page.Item(Page::kDateGroups[Page::kSale].day)->isEnabled());
        editor.RunCommand(IDOK);
    });
    ASSERT_GT(lastRecord_.id, 0);
    const PigeonRecord bird = StoredData().FindPigeon(lastRecord_.id);
    EXPECT_EQ(bird.DataKupna, kWinterDay);
    EXPECT_EQ(bird.DataUrodzenia, kSummerDay);
    EXPECT_EQ(bird.DataOdejscia, 86461);  // 2 January 1970, 01:01:01 CET
    EXPECT_EQ(bird.DataSprzedazy, kNoDate);
}

TEST_F(BirdEditorTest, TickingADateBoxOffersTodayAndThePickerOfAnUntickedGroupDoesNothing) {
    RunAdd(nullptr, [](CDodajGolebia&, Page& page) {
        const Page::DateGroupIds& hatch = Page::kDateGroups[Page::kHatch];
        EXPECT_FALSE(page.Item(hatch.day)->isEnabled());
        page.RunCommand(hatch.picker);
        EXPECT_TRUE(seams::ModalRuns().empty());

        page.Button(hatch.box)->click();
        const std::time_t now = std::time(nullptr);
        std::tm today{};
        localtime_r(&now, &today);
        EXPECT_TRUE(page.Item(hatch.year)->isEnabled());
        EXPECT_EQ(page.GetDlgItemInt(hatch.day), today.tm_mday);
        EXPECT_EQ(page.GetDlgItemInt(hatch.month), today.tm_mon + 1);
        EXPECT_EQ(page.GetDlgItemInt(hatch.year), today.tm_year + 1900);
    });
}

TEST_F(BirdEditorTest, ADateThatCannotBeStoredIsRefusedAndNothingIsWritten) {
    CZakladkaListaPsow listPage;
    listPage.Create(nullptr);
    const Page::DateGroupIds& hatch = Page::kDateGroups[Page::kHatch];
    struct BadDate {
        const char16_t* day;
        const char16_t* month;
        const char16_t* year;
        int focused;  // the box given the focus
    };
    // Before 1970, a day the month does not have (29 February of a century year that is no
    // leap year too), a two-digit year, an empty month or year: a box without a number is the
    // one to mend, else the day.
    for (const BadDate& date :
         {BadDate{u"31", u"12", u"1969", hatch.day}, BadDate{u"31", u"4", u"2020", hatch.day},
          BadDate{u"29", u"2", u"2011", hatch.day}, BadDate{u"29", u"2", u"2100", hatch.day},
          BadDate{u"5", u"5", u"24", hatch.day}, BadDate{u"5", u"", u"2020", hatch.month},
          BadDate{u"5", u"5", u"", hatch.year}}) {
        seams::Reset();
        bool stillOpen = false;
        const int result = RunAdd(&listPage, [&](CDodajGolebia& editor, Page& page) {
            Type(page, Page::kRing, u"1111");
            EnterDate(page, Page::kPurchase, u"1", u"6", u"2020");
            EnterDate(page, Page::kHatch, date.day, date.month, date.year);
            // The user is on another page when confirming: the refused date's page comes back.
            editor.TabCtrl()->SetCurSel(3);
            editor.Fire(CDodajGolebia::kTabControl, Notification::SelChange);
            QApplication::setActiveWindow(&editor);
            editor.RunCommand(IDOK);
            stillOpen = !editor.HasEnded();
            EXPECT_EQ(editor.TabCtrl()->CurrentIndex(), 0);
            EXPECT_TRUE(page.isVisible());
            EXPECT_EQ(QApplication::focusWidget(), page.Item(date.focused));
        });
        const std::u16string shown = std::u16string(date.day) + u"/" + date.month + u"/" + date.year;
        EXPECT_TRUE(stillOpen) << ToUtf8(shown);
        EXPECT_NE(result, IDOK);
        ASSERT_EQ(seams::MessageBoxCalls().size(), 1u) << ToUtf8(shown);
        EXPECT_TRUE(seams::MessageBoxCalls()[0].text.contains(QStringLiteral("Data wylęgu")));
        EXPECT_EQ(lastRecord_.id, 0);
        EXPECT_TRUE(StoredData().Pigeons().empty()) << ToUtf8(shown);
    }
    EXPECT_TRUE(CategoryBirds().empty());
    EXPECT_EQ(listPage.PigeonList()->GetItemCount(), 0);
}

// ---- lookups ----------------------------------------------------------------------------------

TEST_F(BirdEditorTest, ALookupPositionStoresTheIdOfThatEntryOfItsDictionary) {
    CDataStore& store = TheDataStore();
    for (const char16_t* name : {u"Niebieska", u"Czerwona", u"Płowa"})
        ASSERT_TRUE(store.AddColour(loftId_, name));
    store.LoadExtraDb(loftId_);
    // A removed colour leaves a gap in the ids: positions and ids part ways.
    const int red = std::next(store.ColourNames().begin(), 2)->first;
    ASSERT_TRUE(store.DeleteColour(red));
    for (const char16_t* surname : {u"Kowalski", u"Nowak"}) {
        PersonRecord person;
        person.imie = u"Jan";
        person.nazwisko = surname;
        ASSERT_TRUE(store.WriteClient(WriteMode::Insert, person));
        ASSERT_TRUE(store.WriteBreeder(WriteMode::Insert, person));
    }
    store.LoadExtraDb(loftId_);
    const int fawn = store.ColourNames().rbegin()->first;
    const int secondClient = store.Clients().rbegin()->first;
    const int firstBreeder = store.Breeders().begin()->first;

    RunAdd(nullptr, [&](CDodajGolebia& editor, Page& page) {
        EXPECT_EQ(page.Combo(Page::kColour)->GetCount(), 3);  // " ", Niebieska, Płowa
        EXPECT_EQ(page.Combo(Page::kOwner)->GetLBText(1), QStringLiteral("Jan Nowak"));
        Choose(page, Page::kColour, 2);
        Choose(page, Page::kOwner, 1);
        Choose(page, Page::kBreeder, 0);
        editor.RunCommand(IDOK);
    });
    const PigeonRecord bird = StoredData().FindPigeon(lastRecord_.id);
    ASSERT_GT(bird.id, 0);
    EXPECT_EQ(bird.id_koloru, fawn);
    EXPECT_EQ(bird.id_wlasciciela, secondClient);
    EXPECT_EQ(bird.id_hodowcy, firstBreeder);
    EXPECT_EQ(bird.id_rasy, 0);
}

TEST_F(BirdEditorTest, AfterADictionaryEditorTheListIsFilledAgainAndTheChosenIdStays) {
    CDataStore& store = TheDataStore();
    ASSERT_TRUE(store.AddColour(loftId_, u"Niebieska"));
    store.LoadExtraDb(loftId_);
    const int blue = store.ColourNames().rbegin()->first;
    RunAdd(nullptr, [&](CDodajGolebia& editor, Page& page) {
        Choose(page, Page::kColour, 1);
        seams::QueueModalHandler([](Dialog& dictionary) {
            EXPECT_EQ(dictionary.TemplateId(), CWyborKoloru::kTemplateId);
            EXPECT_EQ(static_cast<CWyborKoloru&>(dictionary).kind, DictionaryColours);
            dictionary.SetItemText(CWyborKoloru::kNameEdit, u"Płowa");
            dictionary.RunCommand(CWyborKoloru::kAddButton);
            return IDCANCEL;
        });
        page.RunCommand(Page::kColourButton);
        ComboBox* colours = page.Combo(Page::kColour);
        ASSERT_EQ(colours->GetCount(), 3);
        EXPECT_EQ(colours->GetLBText(2), QStringLiteral("Płowa"));
        // The colour chosen before is on show again, as it is what is saved.
        EXPECT_EQ(colours->GetCurSel(), 1);
        EXPECT_EQ(colours->currentText(), QStringLiteral("Niebieska"));
        editor.RunCommand(IDOK);
    });
    EXPECT_EQ(StoredData().FindPigeon(lastRecord_.id).id_koloru, blue);
}

// A name, colour or breed longer than its box is read from its beginning: as the editor shows
// the stored bird's entries and after an entry is chosen from the list.
TEST_F(BirdEditorTest, LongNameColourAndBreedShowTheirBeginning) {
    CDataStore& store = TheDataStore();
    ASSERT_TRUE(store.AddColour(loftId_, u"niebieski nakrapiany z białymi lotkami i ciemnym ogonem"));
    ASSERT_TRUE(store.AddColour(loftId_, u"czerwony pstry z jasnymi lotkami i białym kołnierzem"));
    ASSERT_TRUE(store.AddBreed(loftId_, u"Vandenabeele-Ćmielowskich Szybkie Lotniki Wielkopolskie"));
    ASSERT_TRUE(store.AddBreed(loftId_, u"Janssen-Żmigrodzkie Lotniki Dalekodystansowe z Wrocławia"));
    store.LoadExtraDb(loftId_);
    PigeonRecord stored;
    stored.nr_obraczki = u"12345";
    stored.nazwa = u"Błyskawica Śląska z Wielkopolskiego Gołębnika Rodziny Ćmielowskich";
    stored.id_koloru = store.ColourNames().rbegin()->first;
    stored.id_rasy = store.BreedNames().rbegin()->first;
    const int bird = StoreBird(stored);
    RunEdit(bird, [&](CDodajGolebia& editor, Page& page) {
        editor.show();
        QLineEdit* name = page.Edit(Page::kName);
        ASSERT_GT(name->fontMetrics().horizontalAdvance(name->text()), name->width());
        name->grab();
        EXPECT_EQ(name->cursorPosition(), 0);
        EXPECT_LT(name->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 10);
        for (int id : {Page::kColour, Page::kBreed}) {
            SCOPED_TRACE(id);
            ComboBox* combo = page.Combo(id);
            QLineEdit* field = combo->lineEdit();
            ASSERT_NE(field, nullptr);
            ASSERT_GT(field->fontMetrics().horizontalAdvance(field->text()), field->width());
            // Drawn with the text's first letter at the field's left edge.
            const auto showsBeginning = [field] {
                field->grab();
                return field->cursorPosition() == 0 && field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 10;
            };
            EXPECT_TRUE(showsBeginning()) << field->text().toStdString();
            combo->showPopup();
            QTest::keyClick(combo->view(), Qt::Key_Up);
            QTest::keyClick(combo->view(), Qt::Key_Return);
            EXPECT_FALSE(combo->view()->isVisible());
            EXPECT_EQ(combo->GetCurSel(), combo->GetCount() - 2);
            EXPECT_TRUE(showsBeginning()) << field->text().toStdString();
        }
    });
}

// The four rating labels are read whole, on one line, beside their lists.
TEST_F(BirdEditorTest, RatingLabelsShowTheirWholeTextBesideTheirLists) {
    RunAdd(nullptr, [](CDodajGolebia& editor, Page& page) {
        editor.show();
        const std::pair<const char*, int> rows[] = {
            {"Ocena Zdrowia", Page::kHealthRating},
            {"Ocena Upierzenia", Page::kPlumageRating},
            {"Ocena Lotowa", Page::kFlightRating},
            {"Ocena Ogólna", Page::kGeneralRating},
        };
        for (const auto& [text, combo] : rows) {
            SCOPED_TRACE(text);
            QLabel* label = nullptr;
            for (QLabel* candidate : page.findChildren<QLabel*>())
                if (candidate->text() == QString::fromUtf8(text)) label = candidate;
            ASSERT_NE(label, nullptr);
            const QRect needed = label->fontMetrics().boundingRect(label->text());
            EXPECT_LE(needed.width(), label->contentsRect().width());
            EXPECT_LE(label->geometry().right(), page.Combo(combo)->geometry().left());
        }
    });
}

// ---- editing ----------------------------------------------------------------------------------

// Two birds whose long rings differ only in their last digit: the painted title of each keeps
// the ring's end, so the two editors do not look alike.
TEST_F(BirdEditorTest, APaintedTitleCutShortKeepsTheEndOfTheRing) {
    std::vector<QImage> titles;
    for (const char16_t* number : {u"PL-0457-2023-1234565", u"PL-0457-2023-1234566"}) {
        const int id = StoreBird({.nazwa = u"Błękitna Strzała",
                                  .nr_obraczki = number,
                                  .kraj = u"PL",
                                  .oddzial = u"0457 Kalisz-Ostrów Wielkopolski"});
        RunEdit(id, [&](CDodajGolebia& editor, Page&) {
            const QFontMetrics title(Font(QStringLiteral("Tahoma"), 28, FW_BOLD));
            ASSERT_GT(title.horizontalAdvance(QString::fromStdU16String(editor.HeaderTitle())),
                      editor.width());
            titles.push_back(editor.grab(QRect(0, 0, editor.width(), kHeaderTitleBottom)).toImage());
        });
    }
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_NE(titles[0], titles[1]);
}

// A father whose ring number is one word wider than the label under his picture: the label
// wraps at words, and that word keeps the ring's end with "…" in its middle instead of being
// sliced at the label's edge.
TEST_F(BirdEditorTest, AParentsRingTooWideForItsLabelKeepsItsEndAndIsNeverSliced) {
    const int father = StoreBird({.nr_obraczki = u"PL-0102-17-0402",
                                  .kraj = u"PL",
                                  .oddzial = u"0102",
                                  .rocznik = u"2017",
                                  .plec = 1});
    const int id = StoreBird({.id_ojca = father, .nr_obraczki = u"1"});
    RunEdit(id, [&](CDodajGolebia&, Page& page) {
        auto* label = qobject_cast<CTransparentStatic*>(page.Item(Page::kFatherLabel));
        ASSERT_NE(label, nullptr);
        const QRect area = label->contentsRect();
        ASSERT_GT(QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("PL-0102-17-0402")),
                  area.width());
        const QString shown = label->ShownText();
        EXPECT_TRUE(shown.endsWith(QStringLiteral("0402"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        // What the label draws, drawn again without its clip, stays inside it.
        QImage ink(area.width() + 100, area.height() + 100, QImage::Format_RGB32);
        ink.fill(Qt::white);
        {
            QPainter painter(&ink);
            painter.setFont(label->font());
            painter.setPen(Qt::black);
            painter.drawText(QRect(QPoint(0, 0), area.size()),
                             static_cast<int>(label->alignment()) | Qt::TextWordWrap |
                                 Qt::TextDontClip,
                             shown);
        }
        for (int y = 0; y < ink.height(); ++y) {
            for (int x = 0; x < ink.width(); ++x) {
                if (x >= area.width() || y >= area.height()) {
                    ASSERT_EQ(ink.pixel(x, y), qRgb(255, 255, 255))
                        << x << "," << y << " " << shown.toStdString();
                }
            }
        }
        label->grab();  // the tooltip follows what is drawn
        EXPECT_EQ(label->toolTip(), label->text());
    });
}

TEST_F(BirdEditorTest, EditingKeepsEveryValueTheUserDidNotTouch) {
    CDataStore& store = TheDataStore();
    LoftRecord otherLoft;
    otherLoft.nazwahodowli = u"Drugi";
    ASSERT_TRUE(store.WriteLoft(WriteMode::Insert, otherLoft));
    const int father = StoreBird({.nr_obraczki = u"1", .plec = 1});
    PigeonRecord bird{.id_matki = 4321,
                      .id_ojca = father,
                      .id_statusu = 77,        // not among the statuses
                      .id_wlasciciela = 999,   // not among the clients
                      .id_hodowcy = 555,
                      .ocena_ogolna = 3,
                      .ocena_zdrowia = 8,
                      .nazwa = u"Stara",
                      .nr_obraczki = u"2",
                      .kraj = u"PL",
                      .DataUrodzenia = kSummerDay,
                      .DataKupna = kWinterDay,
                      .plec = 2,
                      .id_koloru = 12,
                      .id_hodowli = otherLoft.id};
    bird.id_rasy = 6;
    const int id = StoreBird(bird);
    const std::u16string display = store.Pigeons().at(id).GetDisplayName();

    const int result = RunEdit(id, [&](CDodajGolebia& editor, Page& page) {
        EXPECT_EQ(editor.windowTitle(), QString::fromStdU16String(u"Edycja gołębia - " + display));
        EXPECT_EQ(editor.HeaderTitle(), u"Edycja gołębia - " + display);
        EXPECT_EQ(editor.GetDlgItemText(IDOK), QStringLiteral("Zapisz zmiany"));
        EXPECT_TRUE(editor.Item(CDodajGolebia::kKeepOpenBox)->isHidden());
        EXPECT_EQ(page.GetDlgItemText(Page::kFatherLabel),
                  QString::fromStdU16String(TheDataStore().FindPigeon(father).GetDisplayName()));
        EXPECT_EQ(page.GetDlgItemInt(Page::kDateGroups[Page::kHatch].day), 15);
        EXPECT_EQ(page.IsDlgButtonChecked(Page::kDateGroups[Page::kSale].box), 0);
        Type(page, Page::kName, u"Nowa");
        editor.RunCommand(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    const PigeonRecord stored = StoredData().FindPigeon(id);
    EXPECT_EQ(stored.nazwa, u"Nowa");
    EXPECT_EQ(stored.id_ojca, father);
    EXPECT_EQ(stored.id_matki, 4321);
    EXPECT_EQ(stored.id_statusu, 77);
    EXPECT_EQ(stored.id_wlasciciela, 999);
    EXPECT_EQ(stored.id_hodowcy, 555);
    EXPECT_EQ(stored.id_koloru, 12);
    EXPECT_EQ(stored.id_rasy, 6);
    EXPECT_EQ(stored.plec, 2);
    EXPECT_EQ(stored.ocena_zdrowia, 8);
    EXPECT_EQ(stored.ocena_ogolna, 3);
    EXPECT_EQ(stored.DataUrodzenia, kSummerDay);
    EXPECT_EQ(stored.DataKupna, kWinterDay);
    EXPECT_EQ(stored.DataSprzedazy, kNoDate);
    // Editing a bird of another loft does not move it into the current one.
    EXPECT_EQ(stored.id_hodowli, otherLoft.id);
    EXPECT_EQ(store.Pigeons().at(id).nazwa, u"Nowa");
}

TEST_F(BirdEditorTest, TheChosenParentIsStoredAndAChooserWithoutAValidChoiceChangesNothing) {
    const int father = StoreBird({.nr_obraczki = u"10", .plec = 1});
    const int id = StoreBird({.nr_obraczki = u"11"});
    auto choose = [](int chosenId, int valid) {
        seams::QueueModalHandler([chosenId, valid](Dialog& dialog) {
            auto* chooser = dynamic_cast<CWybierzPsaZListy*>(&dialog);
            EXPECT_NE(chooser, nullptr);
            if (!chooser) return IDCANCEL;
            EXPECT_EQ(chooser->filterMode, ChooserMales);
            chooser->chosenId = chosenId;
            chooser->chosenValid = valid;
            chooser->EndDialog(IDOK);
            return IDOK;
        });
    };
    RunEdit(id, [&](CDodajGolebia& editor, Page& page) {
        choose(father + 100, -1);
        page.RunCommand(Page::kChooseFather);
        EXPECT_EQ(editor.record.id_ojca, 0);
        choose(father, 1);
        page.RunCommand(Page::kChooseFather);
        EXPECT_EQ(editor.record.id_ojca, father);
        EXPECT_EQ(page.GetDlgItemText(Page::kFatherLabel),
                  QString::fromStdU16String(TheDataStore().FindPigeon(father).GetDisplayName()));
        editor.RunCommand(IDOK);
    });
    EXPECT_EQ(StoredData().FindPigeon(id).id_ojca, father);
}

TEST_F(BirdEditorTest, ABirdCannotBecomeItsOwnParentOrAncestor) {
    const int grandfather = StoreBird({.nr_obraczki = u"1", .plec = 1});
    const int id = StoreBird({.id_ojca = grandfather, .nr_obraczki = u"2", .plec = 1});
    const int son = StoreBird({.id_ojca = id, .nr_obraczki = u"3", .plec = 1});
    const int grandson = StoreBird({.id_ojca = son, .nr_obraczki = u"4", .plec = 1});
    const int stranger = StoreBird({.nr_obraczki = u"5", .plec = 1});
    // The chooser for a parent does not offer the bird itself; it answers with `pick`.
    auto choose = [](int pick) {
        seams::QueueModalHandler([pick](Dialog& dialog) {
            auto& chooser = static_cast<CWybierzPsaZListy&>(dialog);
            std::vector<int> offered;
            for (const PigeonRecord& bird : chooser.candidates) offered.push_back(bird.id);
            EXPECT_EQ(std::count(offered.begin(), offered.end(), chooser.excludedId), 0);
            EXPECT_GT(chooser.excludedId, 0);
            chooser.chosenId = pick;
            chooser.chosenValid = 1;
            chooser.EndDialog(IDOK);
            return IDOK;
        });
    };
    RunEdit(id, [&](CDodajGolebia& editor, Page& page) {
        for (int pick : {id, son, grandson}) {
            choose(pick);
            page.RunCommand(Page::kChooseFather);
            EXPECT_EQ(editor.record.id_ojca, grandfather) << pick;
        }
        choose(stranger);
        page.RunCommand(Page::kChooseFather);
        EXPECT_EQ(editor.record.id_ojca, stranger);
        editor.RunCommand(IDOK);
    });
    EXPECT_EQ(MessageTexts(),
              (QStringList{"Gołąb nie może być swoim własnym rodzicem.",
                           "Wybrany gołąb pochodzi od edytowanego gołębia, więc nie może być jego "
                           "rodzicem.",
                           "Wybrany gołąb pochodzi od edytowanego gołębia, więc nie może być jego "
                           "rodzicem."}));
    EXPECT_EQ(StoredData().FindPigeon(id).id_ojca, stranger);
}

// ---- the keep-open box ------------------------------------------------------------------------

TEST_F(BirdEditorTest, KeepOpenAddsOneBirdPerPressEachStartingWithoutAttachments) {
    CZakladkaListaPsow listPage;
    listPage.Create(nullptr);
    std::vector<int> idsWhileOpen;
    bool openAfterTwo = false;
    int photoId = 0;
    const std::filesystem::path source = std::filesystem::temp_directory_path() / "keep-open-photo.jpg";
    std::ofstream(source) << "jpeg";
    // The same ring each time: the user is asked before each repeat and says yes.
    seams::ScriptMessageBoxAnswers({IDYES, IDYES});
    const int result = RunAdd(&listPage, [&](CDodajGolebia& editor, Page& page) {
        editor.Button(CDodajGolebia::kKeepOpenBox)->click();
        Type(page, Page::kName, u"Seria");
        Type(page, Page::kRing, u"500");
        editor.RunCommand(IDOK);
        idsWhileOpen.push_back(editor.record.id);
        // A photo given to the bird just added elsewhere (its own editor).
        const std::vector<int> added = CategoryBirds();
        ASSERT_EQ(added.size(), 1u);
        PhotoRecord photo{.id_golebia = added[0], .rozszerzenie = u"jpg"};
        photo.path = source.u16string();
        ASSERT_TRUE(TheDataStore().AddPhoto(photo));
        photoId = photo.id;
        editor.RunCommand(IDOK);
        idsWhileOpen.push_back(editor.record.id);
        openAfterTwo = !editor.HasEnded();
        EXPECT_EQ(editor.HeaderTitle(), u"Dodaj nowego gołębia");
        editor.Button(CDodajGolebia::kKeepOpenBox)->click();
        editor.RunCommand(IDOK);
    });
    EXPECT_TRUE(openAfterTwo);
    EXPECT_EQ(result, IDOK);
    // While the window stayed open it held a new bird, never one stored; closed by the last
    // add, it holds the bird added, as the bird list asks.
    EXPECT_EQ(idsWhileOpen, (std::vector<int>{0, 0}));
    const std::vector<int> ids = CategoryBirds();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(lastRecord_.id, ids[2]);
    EXPECT_LT(ids[0], ids[1]);
    EXPECT_LT(ids[1], ids[2]);

    const CDataStore stored = StoredData();
    for (int id : ids) {
        EXPECT_EQ(stored.FindPigeon(id).nazwa, u"Seria") << id;
        EXPECT_EQ(stored.FindPigeon(id).nr_obraczki, u"500") << id;
    }
    EXPECT_EQ(listPage.PigeonList()->GetItemCount(), 3);
    EXPECT_EQ(MessageTexts().size(), 2);

    // The photo belongs to the first bird only.
    const CDataStore& store = TheDataStore();
    ASSERT_EQ(store.FindPigeon(ids[0]).photos.size(), 1u);
    EXPECT_EQ(store.FindPigeon(ids[0]).photos[0].id, photoId);
    std::filesystem::remove(source);
    for (int id : {ids[1], ids[2]}) {
        EXPECT_TRUE(store.FindPigeon(id).photos.empty()) << id;
        EXPECT_TRUE(store.FindPigeon(id).documents.empty()) << id;
        EXPECT_TRUE(store.FindPigeon(id).treatments.empty()) << id;
    }
}

// "Nie zamykaj okna po dodaniu gołębia" ticked: after "Dodaj" the window is the next new bird's.
// Its title and button say it adds, "Wybierz matkę" offers the hen just added (the window held
// her as the bird being edited: the chooser left her out, and the check against a bird becoming
// its own ancestor refused her), and the next "Dodaj" stores a second row with what was typed,
// the first row left as it was. Typed and chosen by keys and clicks, read back from the file.
TEST_F(BirdEditorTest, KeptOpenTheWindowIsTheNextBirdsAndTheHenJustAddedCanBeItsMother) {
    CZakladkaListaPsow listPage;
    listPage.Create(nullptr);
    // "N/A", "Samiec", "Samica": the list steps by the arrows.
    const auto stepSex = [](Page& page, Qt::Key key, int steps) {
        QWidget* sex = page.Item(Page::kSex);
        sex->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < steps; ++i) QTest::keyClick(sex, key);
    };
    QStringList offered;
    RunAdd(&listPage, [&](CDodajGolebia& editor, Page& page) {
        QApplication::setActiveWindow(&editor);
        QTest::mouseClick(editor.Button(CDodajGolebia::kKeepOpenBox), Qt::LeftButton);
        TypeInto(page.Item(Page::kName), QStringLiteral("Matka Żaneta"));
        TypeInto(page.Item(Page::kRing), QStringLiteral("1002"));
        stepSex(page, Qt::Key_Down, 2);
        QTest::mouseClick(editor.Button(IDOK), Qt::LeftButton);
        ASSERT_FALSE(editor.HasEnded());
        EXPECT_EQ(editor.HeaderTitle(), u"Dodaj nowego gołębia");
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Dodaj nowego ptaka"));
        EXPECT_EQ(editor.GetDlgItemText(IDOK), QStringLiteral("Dodaj"));

        // The next bird, typed from its name, which has the focus as when the window opened.
        EXPECT_EQ(QApplication::focusWidget(), page.Item(Page::kName));
        TypeKeys(QStringLiteral("Syn Żanety"));
        TypeInto(page.Item(Page::kRing), QStringLiteral("1003"));
        stepSex(page, Qt::Key_Up, 1);
        seams::QueueModalHandler([&](Dialog& dialog) {
            auto& chooser = static_cast<CWybierzPsaZListy&>(dialog);
            QApplication::setActiveWindow(&chooser);
            for (const PigeonRecord& bird : chooser.candidates)
                offered << QString::fromStdU16String(bird.nr_obraczki);
            TypeInto(chooser.Item(CWybierzPsaZListy::kRingEdit), QStringLiteral("1002"));
            ListBoxControl* list = chooser.ListBox(CWybierzPsaZListy::kPigeonList);
            if (list->count() > 0) {
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(0)).center());
            }
            QTest::mouseClick(chooser.Button(IDOK), Qt::LeftButton);
            return chooser.HasEnded() ? chooser.EndCode() : IDCANCEL;
        });
        QTest::mouseClick(page.Button(Page::kChooseMother), Qt::LeftButton);
        QTest::mouseClick(editor.Button(IDOK), Qt::LeftButton);
        QTest::mouseClick(editor.Button(IDCANCEL), Qt::LeftButton);
    });
    EXPECT_EQ(offered, QStringList{"1002"});
    EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(u'|').toStdString();

    const std::vector<int> ids = CategoryBirds();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(listPage.PigeonList()->GetItemCount(), 2);
    const CDataStore stored = StoredData();
    ASSERT_EQ(stored.Pigeons().size(), 2u);
    const PigeonRecord& hen = stored.FindPigeon(ids[0]);
    EXPECT_EQ(hen.nazwa, u"Matka Żaneta");
    EXPECT_EQ(hen.nr_obraczki, u"1002");
    EXPECT_EQ(hen.plec, 2);
    EXPECT_EQ(hen.id_matki, 0);
    EXPECT_EQ(hen.id_ojca, 0);
    const PigeonRecord& son = stored.FindPigeon(ids[1]);
    EXPECT_EQ(son.nazwa, u"Syn Żanety");
    EXPECT_EQ(son.nr_obraczki, u"1003");
    EXPECT_EQ(son.plec, 1);
    EXPECT_EQ(son.id_matki, hen.id);
    EXPECT_EQ(son.id_ojca, 0);
}

// ---- a ring another bird already wears ----------------------------------------------------------

TEST_F(BirdEditorTest, ARingAnotherBirdOfTheLoftWearsIsSavedOnlyWhenTheUserSaysSo) {
    LoftRecord otherLoft{.nazwahodowli = u"Drugi"};
    ASSERT_TRUE(TheDataStore().WriteLoft(WriteMode::Insert, otherLoft));
    const PigeonRecord ring{.nr_obraczki = u"4001", .kraj = u"PL", .oddzial = u"0401",
                            .rocznik = u"2025"};
    PigeonRecord holder = ring;
    holder.nazwa = u"Stary";
    const int holderId = StoreBird(holder);
    PigeonRecord away = ring;
    away.nr_obraczki = u"5001";
    away.id_hodowli = otherLoft.id;
    StoreBird(away);
    PigeonRecord neighbour = ring;
    neighbour.nr_obraczki = u"4002";
    const int neighbourId = StoreBird(neighbour);
    const QString question = QStringLiteral(
        "W tej hodowli jest już gołąb o tej samej obrączce:\nPL 0401 2025 4001 [Stary]\n\n"
        "Czy mimo to zapisać gołębia?");
    auto typeRing = [](Page& page, const PigeonRecord& bird) {
        Type(page, Page::kCountry, bird.kraj);
        Type(page, Page::kBranch, bird.oddzial);
        Type(page, Page::kYear, bird.rocznik);
        Type(page, Page::kRing, bird.nr_obraczki);
    };
    auto ringsOnDisk = [] {
        QStringList rings;
        const CDataStore stored = StoredData();
        for (const auto& [id, bird] : stored.Pigeons())
            rings << QString::fromStdU16String(bird.GetRingNumber());
        return rings;
    };

    // Adding: "Nie" keeps the window open with nothing written, "Tak" saves.
    seams::ScriptMessageBoxAnswers({IDNO, IDYES});
    bool openAfterNo = false;
    int added = 0;
    RunAdd(nullptr, [&](CDodajGolebia& editor, Page& page) {
        typeRing(page, ring);
        editor.RunCommand(IDOK);
        openAfterNo = !editor.HasEnded();
        EXPECT_EQ(ringsOnDisk().count("PL 0401 2025 4001"), 1);
        editor.RunCommand(IDOK);
        added = editor.record.id;
    });
    EXPECT_TRUE(openAfterNo);
    ASSERT_EQ(seams::MessageBoxCalls().size(), 2u);
    for (const seams::MessageBoxCall& call : seams::MessageBoxCalls()) {
        EXPECT_EQ(call.text, question);
        EXPECT_EQ(call.caption, QStringLiteral("Ta sama obrączka"));
        EXPECT_EQ(call.flags & MB_DEFBUTTON2, static_cast<unsigned>(MB_DEFBUTTON2));  // "Nie"
    }
    EXPECT_EQ(ringsOnDisk().count("PL 0401 2025 4001"), 2);
    EXPECT_EQ(CategoryBirds(), std::vector<int>{added});

    // A ring worn only in another loft, and a ring differing in one part, are not asked about.
    seams::Reset();
    for (const PigeonRecord& other : {away, PigeonRecord{.nr_obraczki = u"4001", .kraj = u"DV",
                                                         .oddzial = u"0401", .rocznik = u"2025"}}) {
        EXPECT_EQ(RunAdd(nullptr, [&](CDodajGolebia& editor, Page& page) {
                      typeRing(page, other);
                      editor.RunCommand(IDOK);
                  }),
                  IDOK);
    }
    EXPECT_TRUE(seams::MessageBoxCalls().empty());

    // Editing: a bird keeping its ring is not asked about, not even one that has a twin.
    for (int id : {neighbourId, holderId}) {
        EXPECT_EQ(RunEdit(id, [](CDodajGolebia& editor, Page&) { editor.RunCommand(IDOK); }),
                  IDOK);
    }
    EXPECT_TRUE(seams::MessageBoxCalls().empty());
    // Given the holder's ring: "Nie" writes nothing, "Tak" saves.
    seams::ScriptMessageBoxAnswers({IDNO, IDYES});
    bool editOpenAfterNo = false;
    RunEdit(neighbourId, [&](CDodajGolebia& editor, Page& page) {
        typeRing(page, ring);
        editor.RunCommand(IDOK);
        editOpenAfterNo = !editor.HasEnded();
        EXPECT_EQ(StoredData().FindPigeon(neighbourId).nr_obraczki, u"4002");
        editor.RunCommand(IDOK);
    });
    EXPECT_TRUE(editOpenAfterNo);
    EXPECT_EQ(MessageTexts(), QStringList(2, question));
    EXPECT_EQ(StoredData().FindPigeon(neighbourId).nr_obraczki, u"4001");
}

TEST_F(BirdEditorTest, AFailedInsertIsReportedAndTheWindowKeepsTheTypedBird) {
    // The bird file cannot be opened: a folder stands where it should be.
    const QString file = QString::fromStdU16String(PigeonsDbPath());
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));
    CZakladkaListaPsow listPage;
    listPage.Create(nullptr);
    bool stillOpen = false;
    RunAdd(&listPage, [&](CDodajGolebia& editor, Page& page) {
        Type(page, Page::kRing, u"77");
        editor.RunCommand(IDOK);
        stillOpen = !editor.HasEnded();
        EXPECT_EQ(page.GetDlgItemText(Page::kRing), QStringLiteral("77"));
    });
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(seams::MessageBoxCalls().size(), 1u);
    EXPECT_EQ(seams::MessageBoxCalls()[0].text,
              QStringLiteral("Błąd dodawania ptaka do hodowli (pigeons.db: w tym miejscu jest folder, a nie "
                             "plik)"));
    EXPECT_EQ(listPage.PigeonList()->GetItemCount(), 0);
    EXPECT_TRUE(TheDataStore().Pigeons().empty());
}


// ---- dates written back as stored -------------------------------------------------------------

// Dates another program or an import stored at other times of day than 01:01:01 in Warsaw: the
// second reading of 02:30 on 27.10.2024 (the autumn change plays that hour twice), noon of
// 29.02.2024, and 01:00 CET and 03:00 CEST of 31.03.2024 (the spring change, one hour apart).
constexpr Time64 kPurchaseSecond0230 = 1729992600;
constexpr Time64 kSaleLeapDayNoon = 1709204400;
constexpr Time64 kHatchBeforeSpringSkip = 1711843200;
constexpr Time64 kLeavingAfterSpringSkip = 1711846800;
// 30.03.2024 at 01:01:01 CET.
constexpr Time64 kDayBeforeSpringChange = 1711756861;

class BirdEditorDatesTest : public BirdEditorTest {
protected:
    int StoreDatedBird() {
        return StoreBird({.nr_obraczki = u"2024",
                          .DataUrodzenia = kHatchBeforeSpringSkip,
                          .DataKupna = kPurchaseSecond0230,
                          .DataSprzedazy = kSaleLeapDayNoon,
                          .DataOdejscia = kLeavingAfterSpringSkip});
    }
    // Retypes a date box as a user does: into the box, all of it selected, the digits typed.
    static void Retype(CDodajGolebia& editor, QWidget* box, const char* digits) {
        QApplication::setActiveWindow(&editor);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(digits));
    }
    static void Save(CDodajGolebia& editor) { editor.Button(IDOK)->click(); }
};

TEST_F(BirdEditorDatesTest, AnEditSavedUntouchedWritesEveryDateBackToTheSecond) {
    const int id = StoreDatedBird();
    ASSERT_EQ(RunEdit(id, [](CDodajGolebia& editor, Page& page) {
                  EXPECT_EQ(page.GetDlgItemText(Page::kDateGroups[Page::kPurchase].day), "27");
                  Save(editor);
              }),
              IDOK);
    const PigeonRecord stored = StoredData().FindPigeon(id);
    EXPECT_EQ(stored.DataKupna, kPurchaseSecond0230);
    EXPECT_EQ(stored.DataSprzedazy, kSaleLeapDayNoon);
    EXPECT_EQ(stored.DataUrodzenia, kHatchBeforeSpringSkip);
    EXPECT_EQ(stored.DataOdejscia, kLeavingAfterSpringSkip);
    EXPECT_TRUE(seams::MessageBoxCalls().empty());
}

TEST_F(BirdEditorDatesTest, AHatchDayTypedIsStoredAtOneMinutePastOneAndTheOtherDatesStay) {
    const int id = StoreDatedBird();
    ASSERT_EQ(RunEdit(id, [](CDodajGolebia& editor, Page& page) {
                  Retype(editor, page.Item(Page::kDateGroups[Page::kHatch].day), "30");
                  Save(editor);
              }),
              IDOK);
    const PigeonRecord stored = StoredData().FindPigeon(id);
    EXPECT_EQ(stored.DataUrodzenia, kDayBeforeSpringChange);
    EXPECT_EQ(stored.DataKupna, kPurchaseSecond0230);
    EXPECT_EQ(stored.DataSprzedazy, kSaleLeapDayNoon);
    EXPECT_EQ(stored.DataOdejscia, kLeavingAfterSpringSkip);
}

// Typing the digits a box already held changes no date, and neither does a day typed and then
// typed back, nor a date unticked and ticked again and given its day: the date is still the
// stored one, to the second.
TEST_F(BirdEditorDatesTest, ADateTypedBackToItsOwnDayKeepsItsStoredTime) {
    const int id = StoreDatedBird();
    ASSERT_EQ(RunEdit(id, [](CDodajGolebia& editor, Page& page) {
                  const Page::DateGroupIds& purchase = Page::kDateGroups[Page::kPurchase];
                  Retype(editor, page.Item(purchase.day), "27");
                  Retype(editor, page.Item(purchase.month), "10");
                  Retype(editor, page.Item(purchase.year), "2024");
                  const Page::DateGroupIds& sale = Page::kDateGroups[Page::kSale];
                  Retype(editor, page.Item(sale.day), "1");
                  Retype(editor, page.Item(sale.day), "29");
                  // Unticked and ticked again (today offered), then given the day it had.
                  const Page::DateGroupIds& leaving = Page::kDateGroups[Page::kLeaving];
                  page.Button(leaving.box)->click();
                  page.Button(leaving.box)->click();
                  Retype(editor, page.Item(leaving.day), "31");
                  Retype(editor, page.Item(leaving.month), "3");
                  Retype(editor, page.Item(leaving.year), "2024");
                  Save(editor);
              }),
              IDOK);
    const PigeonRecord stored = StoredData().FindPigeon(id);
    EXPECT_EQ(stored.DataKupna, kPurchaseSecond0230);
    EXPECT_EQ(stored.DataSprzedazy, kSaleLeapDayNoon);
    EXPECT_EQ(stored.DataOdejscia, kLeavingAfterSpringSkip);
}

// The "..." calendar of a date opens on the day its boxes show: Enter straight away gives the
// boxes the same day, and the date keeps its stored time to the second (it used to open on
// today, and Enter put today over the date of purchase).
TEST_F(BirdEditorDatesTest, TheCalendarOpensOnTheDaysOwnDateAndEnterKeepsIt) {
    const int id = StoreDatedBird();
    QDate opened;
    ASSERT_EQ(RunEdit(id, [&](CDodajGolebia& editor, Page& page) {
                  seams::QueueModalHandler([&](Dialog& popup) {
                      QApplication::setActiveWindow(&popup);
                      QCalendarWidget* calendar = popup.Calendar(IDC_DATE_POPUP_CALENDAR);
                      opened = calendar->selectedDate();
                      auto* days = calendar->findChild<QAbstractItemView*>(
                          QStringLiteral("qt_calendar_calendarview"));
                      days->setFocus();
                      QTest::keyClick(days, Qt::Key_Return);
                      return popup.HasEnded() ? popup.EndCode() : IDCANCEL;
                  });
                  page.Button(Page::kDateGroups[Page::kPurchase].picker)->click();
                  Save(editor);
              }),
              IDOK);
    EXPECT_EQ(opened, QDate(2024, 10, 27));
    EXPECT_EQ(StoredData().FindPigeon(id).DataKupna, kPurchaseSecond0230);
}

// Ticking a date's box gives its day the typing, whether by a click, by Space or by a digit
// typed on the box (the date's first digit), in each of the four dates; the date typed as people
// type it, the boxes moving on by themselves, is the date stored. Left with the box, the digits
// went nowhere and "Dodaj" stored today.
TEST_F(BirdEditorDatesTest, ATickedDateBoxGivesItsDayTheTypingOfAWholeDate) {
    enum class Tick { Click, Space, Digit };
    const std::pair<Tick, const char*> ticks[] = {
        {Tick::Click, "click"}, {Tick::Space, "Space"}, {Tick::Digit, "digit on the box"}};
    // Each is 15.04.2024: the digits alone, with marks, with Tab from box to box (as boxes that
    // did not move on were typed), and a day mistyped and taken back.
    const char* const typings[] = {"15042024", "15.04.2024", "15/4/2024", "15\t04\t2024",
                                   "16\b5042024"};
    constexpr Time64 PigeonRecord::*kDates[Page::kDateGroupCount] = {
        &PigeonRecord::DataKupna, &PigeonRecord::DataSprzedazy, &PigeonRecord::DataUrodzenia,
        &PigeonRecord::DataOdejscia};
    const Time64 typed = MakeLocalTime(15, 4, 2024, 1, 1, 1).value_or(kNoDate);
    for (int group = 0; group < Page::kDateGroupCount; ++group) {
        for (const auto& [tick, how] : ticks) {
            for (const char* typing : typings) {
                SCOPED_TRACE(testing::Message() << "group " << group << ", " << how << ", "
                                                << QString::fromLatin1(typing).toStdString());
                seams::Reset();
                lastRecord_ = {};
                RunAdd(nullptr, [&](CDodajGolebia& editor, Page& page) {
                    QApplication::setActiveWindow(&editor);
                    const Page::DateGroupIds& ids = Page::kDateGroups[group];
                    QAbstractButton* box = page.Button(ids.box);
                    if (tick == Tick::Click) {
                        QTest::mouseClick(box, Qt::LeftButton);
                    } else {
                        box->setFocus(Qt::TabFocusReason);
                        if (tick == Tick::Space) QTest::keyClick(box, Qt::Key_Space);
                    }
                    TypeKeys(QString::fromLatin1(typing));
                    EXPECT_EQ(page.IsDlgButtonChecked(ids.box), 1);
                    QTest::mouseClick(editor.Button(IDOK), Qt::LeftButton);
                });
                EXPECT_TRUE(MessageTexts().isEmpty()) << MessageTexts().join(u'|').toStdString();
                ASSERT_GT(lastRecord_.id, 0);
                const PigeonRecord bird = StoredData().FindPigeon(lastRecord_.id);
                for (int other = 0; other < Page::kDateGroupCount; ++other)
                    EXPECT_EQ(bird.*kDates[other], other == group ? typed : kNoDate) << other;
            }
        }
    }
}

// A date typed that makes no day is refused naming the date, with nothing written, rather than
// stored as another day: digits that ran on from the day into the month ("4", then "1") are
// the day's when the date is left, as the date field reads them, and a month 13 or a year cut
// short stays on show as typed.
TEST_F(BirdEditorDatesTest, ADateTypedThatMakesNoDayIsRefusedAndNothingIsWritten) {
    struct Row {
        const char* keys;
        int box;            // a box whose text is checked: 0 day, 1 month, 2 year
        const char* shown;  // what it shows on refusal
    };
    const Row rows[] = {
        {"41", 0, "41"}, {"15.13.2024", 1, "13"}, {"31042024", 1, "04"}, {"15.4.24", 2, "24"}};
    const Page::DateGroupIds& hatch = Page::kDateGroups[Page::kHatch];
    const int boxes[] = {hatch.day, hatch.month, hatch.year};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        seams::Reset();
        bool stillOpen = false;
        RunAdd(nullptr, [&](CDodajGolebia& editor, Page& page) {
            QApplication::setActiveWindow(&editor);
            QTest::mouseClick(page.Button(hatch.box), Qt::LeftButton);
            TypeKeys(QString::fromLatin1(row.keys));
            QTest::mouseClick(editor.Button(IDOK), Qt::LeftButton);
            stillOpen = !editor.HasEnded();
            EXPECT_EQ(page.GetDlgItemText(boxes[row.box]), QString::fromLatin1(row.shown));
        });
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(seams::MessageBoxCalls().size(), 1u);
        EXPECT_TRUE(seams::MessageBoxCalls()[0].text.contains(QStringLiteral("Data wylęgu")));
        EXPECT_TRUE(StoredData().Pigeons().empty());
    }
}

}  // namespace
