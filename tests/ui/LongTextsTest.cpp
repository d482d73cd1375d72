// Stored texts longer than a one-line field can hold (32767 characters; a file written by
// another tool): a window saved untouched writes back the whole text, the field says it shows
// the text cut, and a text the user changed is stored as shown.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "DataStore.h"
#include "DodajEdytujKlienta.h"
#include "DodajGolebia.h"
#include "DodajGolebiaTab1.h"
#include "DodajGolebiaTab2.h"
#include "DodajGolebiaTabCtrl.h"
#include "Globals.h"
#include "SharedRoutines.h"
#include "StandardControls.h"
#include "WindowTestSupport.h"

namespace {

constexpr int kFieldHolds = 32767;

enum class Touch { Not, BackspaceAtEnd, DeleteAtStart, TypedOver };

// What the user does to the field, with the keys, after it took the focus.
void Do(QLineEdit* field, Touch touch) {
    if (touch == Touch::Not) return;
    QApplication::setActiveWindow(field->window());
    field->setFocus(Qt::TabFocusReason);
    if (touch == Touch::BackspaceAtEnd) {
        QTest::keyClick(field, Qt::Key_End);
        QTest::keyClick(field, Qt::Key_Backspace);
    } else if (touch == Touch::DeleteAtStart) {
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClick(field, Qt::Key_Delete);
    } else {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QStringLiteral("Bolek"));
    }
}

// What the field shows the long text as, and what it must then store.
struct Case {
    const char* name;
    Touch touch;
    std::function<Text(const Text&)> stored;
};

const Case kCases[] = {
    {"untouched", Touch::Not, [](const Text& whole) { return whole; }},
    {"last shown letter deleted", Touch::BackspaceAtEnd,
     [](const Text& whole) { return whole.substr(0, kFieldHolds - 1); }},
    {"first letter deleted", Touch::DeleteAtStart,
     [](const Text& whole) { return whole.substr(1, kFieldHolds - 1); }},
    {"typed over", Touch::TypedOver, [](const Text&) { return Text(u"Bolek"); }},
};

// Whether the field shows the mark of a text cut: an icon at its end, drawn while the action
// that carries it is visible.
bool ShowsCutMark(const QLineEdit* field) {
    const QList<QAction*> actions = field->actions();
    const bool action =
        std::any_of(actions.begin(), actions.end(), [](QAction* a) { return a->isVisible(); });
    const QList<QToolButton*> buttons = field->findChildren<QToolButton*>();
    const bool drawn = std::any_of(buttons.begin(), buttons.end(),
                                   [](QToolButton* b) { return b->isVisibleTo(b->parentWidget()); });
    EXPECT_EQ(action, drawn);
    return action && drawn;
}

class LongTextsTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowTest::SetUp());
        loftId_ = AddLoft(u"Gołębnik");
        birdId_ = AddBird(AddCategory(loftId_, u"Lotniki"), u"0154", u"", loftId_);
        TheDataStore().LoadLofts();
        TheDataStore().LoadExtraDb(loftId_);
        g_currentLoftIndex = TheDataStore().FindLoftIndex(loftId_);
        g_currentCategoryIndex = 0;
    }

    // A text of `length` characters whose every position can be told apart from the others.
    static Text LongText(size_t length) {
        Text text;
        for (size_t i = 0; i < length; ++i) text += static_cast<char16_t>(u'a' + i % 26);
        return text;
    }

    int loftId_ = 0, birdId_ = 0;
};

TEST_F(LongTextsTest, ABirdsNameLongerThanItsFieldIsKeptWholeUnlessChanged) {
    const Text whole = LongText(100000);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        seams::Reset();
        ChangeBird(birdId_, [&](PigeonRecord& bird) { bird.nazwa = whole; });
        CDodajGolebia editor;
        editor.mode = EditorMode::Edit;
        editor.record = TheDataStore().Pigeons().at(birdId_);
        seams::QueueModalHandler([&](Dialog&) {
            QLineEdit* field = editor.Tab1()->Edit(CDodajGolebiaTab1::kName);
            EXPECT_EQ(field->text().size(), kFieldHolds);
            // The field says it shows the name cut, while it does: the mark and the tooltip go
            // once the user changed the text, and what is stored is what the field shows.
            EXPECT_TRUE(field->toolTip().contains(QString::fromUtf8("za długi")));
            EXPECT_TRUE(ShowsCutMark(field));
            Do(field, c.touch);
            EXPECT_EQ(ShowsCutMark(field), c.touch == Touch::Not);
            if (c.touch != Touch::Not) {
                EXPECT_TRUE(field->toolTip().isEmpty());
            }
            editor.Button(IDOK)->click();
            return IDCANCEL;
        });
        EXPECT_EQ(editor.DoModal(), IDOK);
        CDataStore fresh;
        fresh.LoadPigeonsDb(-1);
        const Text stored = fresh.FindPigeon(birdId_).nazwa;
        EXPECT_EQ(stored.size(), c.stored(whole).size());
        EXPECT_TRUE(stored == c.stored(whole));
    }
}

// The client editor, saved by Enter in another field.
TEST_F(LongTextsTest, AClientsStreetLongerThanItsFieldIsKeptWholeUnlessChanged) {
    constexpr int kStreet = 1081, kFirstName = 1025;
    const Text whole = LongText(40000);
    PersonRecord client;
    client.imie = u"Ola";
    client.nazwisko = u"Lis";
    client.kraj = -1;
    ASSERT_TRUE(TheDataStore().WriteClient(WriteMode::Insert, client));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        client.ulica = whole;
        ASSERT_TRUE(TheDataStore().WriteClient(WriteMode::Update, client));
        CDodajEdytujKlienta editor;
        editor.mode = EditorMode::Edit;
        editor.record = client;
        editor.show();
        EXPECT_TRUE(ShowsCutMark(editor.Edit(kStreet)));
        Do(editor.Edit(kStreet), c.touch);
        EXPECT_EQ(ShowsCutMark(editor.Edit(kStreet)), c.touch == Touch::Not);
        QTest::keyClick(editor.Edit(kFirstName), Qt::Key_Return);
        ASSERT_TRUE(editor.HasEnded());
        CDataStore fresh;
        fresh.LoadExtraDb(-1);
        const Text stored = fresh.Clients().at(client.id).ulica;
        EXPECT_EQ(stored.size(), c.stored(whole).size());
        EXPECT_TRUE(stored == c.stored(whole));
    }
}

// A colour whose name is longer than the typed list's field (from another tool): the bird of
// that colour saved untouched keeps it, with no word of a text that is no entry, and the field
// says it shows the name cut.
TEST_F(LongTextsTest, ABirdOfAColourNamedLongerThanItsFieldSavesUntouched) {
    const Text name = LongText(40000);
    ASSERT_TRUE(TheDataStore().ExecSqlOnFile(
        ExtraDbPath(), u"INSERT INTO kolory(nazwa, id_hodowli) VALUES ('" + name + u"', " +
                           FromUtf8(std::to_string(loftId_)) + u");"));
    TheDataStore().LoadExtraDb(loftId_);
    const int colour = NewestId(TheDataStore().ColourNames());
    ChangeBird(birdId_, [&](PigeonRecord& bird) { bird.id_koloru = colour; });
    CDodajGolebia editor;
    editor.mode = EditorMode::Edit;
    editor.record = TheDataStore().Pigeons().at(birdId_);
    seams::QueueModalHandler([&](Dialog&) {
        const QLineEdit* field = editor.Tab1()->Combo(CDodajGolebiaTab1::kColour)->lineEdit();
        EXPECT_EQ(field->text().size(), kFieldHolds);
        EXPECT_TRUE(field->toolTip().contains(QString::fromUtf8("za długi")));
        editor.Button(IDOK)->click();
        return IDCANCEL;
    });
    EXPECT_EQ(editor.DoModal(), IDOK);
    EXPECT_TRUE(MessageTexts().isEmpty());
    CDataStore fresh;
    fresh.LoadPigeonsDb(-1);
    EXPECT_EQ(fresh.FindPigeon(birdId_).id_koloru, colour);
}

}  // namespace
namespace {

// A one-line field given a stored text with line breaks of either kind (a file from another
// tool) saves it back as it was when untouched: "\r\n" was saved as "\n".
TEST_F(LongTextsTest, ABirdsNameWithLineBreaksSavesUntouchedAsStored) {
    for (const Text& name : {Text(u"Bo\r\nlek"), Text(u"Bo\nlek"), Text(u"Bo\rlek\r\n")}) {
        SCOPED_TRACE(QString::fromStdU16String(name).toUtf8().toHex().toStdString());
        seams::Reset();
        ChangeBird(birdId_, [&](PigeonRecord& bird) { bird.nazwa = name; });
        CDodajGolebia editor;
        editor.mode = EditorMode::Edit;
        editor.record = TheDataStore().Pigeons().at(birdId_);
        seams::QueueModalHandler([&](Dialog&) {
            editor.Button(IDOK)->click();
            return IDCANCEL;
        });
        EXPECT_EQ(editor.DoModal(), IDOK);
        CDataStore fresh;
        fresh.LoadPigeonsDb(-1);
        EXPECT_TRUE(fresh.FindPigeon(birdId_).nazwa == name);
    }
}

// A note (a multi-line field) holding what such a field shows otherwise: "\r\n" or a lone "\r"
// (a file from a Windows program), a no-break space (a text pasted from a page). Saved untouched,
// after another note was looked at and this one shown again, it is stored as it was; typed into,
// it is stored as shown.
TEST_F(LongTextsTest, ANoteSavesUntouchedAsStoredAndTypedIntoAsShown) {
    const struct {
        Text stored;
        bool typed;
        Text expected;
    } rows[] = {
        {u"Lot\r\nz Opola", false, u"Lot\r\nz Opola"},
        {u"Lot\rz Opola", false, u"Lot\rz Opola"},
        {u"Lot\u00A0z Opola", false, u"Lot\u00A0z Opola"},
        {u"Lot\r\nz Opola", true, u"Lot\nz Opola!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QString::fromStdU16String(row.stored).toUtf8().toHex().toStdString());
        seams::Reset();
        ChangeBird(birdId_, [&](PigeonRecord& bird) { bird.notatkiogolne = row.stored; });
        CDodajGolebia editor;
        editor.mode = EditorMode::Edit;
        editor.record = TheDataStore().Pigeons().at(birdId_);
        seams::QueueModalHandler([&](Dialog&) {
            auto* notes = static_cast<CDodajGolebiaTab2*>(editor.TabCtrl()->PageAt(1));
            notes->RunCommand(CDodajGolebiaTab2::kProblemsButton);
            notes->RunCommand(CDodajGolebiaTab2::kGeneralButton);
            if (row.typed) {
                QTabBar* tabs = editor.TabCtrl()->Bar();
                QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
                QWidget* field = notes->Item(CDodajGolebiaTab2::kNoteEdit);
                EXPECT_TRUE(field->isVisible());
                QApplication::setActiveWindow(field->window());
                field->setFocus(Qt::TabFocusReason);
                QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
                QTest::keyClicks(field, QStringLiteral("!"));
            }
            editor.Button(IDOK)->click();
            return IDCANCEL;
        });
        EXPECT_EQ(editor.DoModal(), IDOK);
        CDataStore fresh;
        fresh.LoadPigeonsDb(-1);
        EXPECT_TRUE(fresh.FindPigeon(birdId_).notatkiogolne == row.expected)
            << QString::fromStdU16String(fresh.FindPigeon(birdId_).notatkiogolne).toUtf8().toHex().toStdString();
    }
}

}  // namespace
