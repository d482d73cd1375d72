// Lists with an edit field, typed into as a user types (every key to the widget with the focus):
// what the field shows after the typing and its completion is what the window stores, whatever
// closes the window with its save; a text that is no entry is refused by the field's name.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

#include "DataStore.h"
#include "DodajEdytujHodowce.h"
#include "DodajEdytujKlienta.h"
#include "DodajGolebia.h"
#include "DodajGolebiaTab1.h"
#include "DodajZmienTransakcje.h"
#include "Globals.h"
#include "LeczenieSuplementacjaDodajZmien.h"
#include "NowyLot.h"
#include "PrzeniesPsa.h"
#include "SharedRoutines.h"
#include "StandardControls.h"
#include "WindowTestSupport.h"

namespace {

using BirdPage = CDodajGolebiaTab1;

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// One key per character (Polish letters too), where the caret or selection stands.
void TypeKeys(ComboBox* field, const QString& keys) {
    for (const QChar c : keys)
        QTest::sendKeyEvent(QTest::Click, field, static_cast<Qt::Key>(c.toUpper().unicode()),
                            QString(c), Qt::NoModifier);
}

// The field gets the focus in its window, made the active one; then, unless `afterText`, what
// it holds is selected (else the caret goes to its end); then the keys are typed.
void TypeInto(ComboBox* field, const QString& keys, bool afterText = false) {
    ASSERT_NE(field, nullptr);
    QApplication::setActiveWindow(field->window());
    field->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), field);
    Key(afterText ? Qt::Key_End : Qt::Key_A, afterText ? Qt::NoModifier : Qt::ControlModifier);
    TypeKeys(field, keys);
}

QString NoEntryMessage(const char* field) {
    return QString::fromUtf8("W polu „%1” wpisano tekst, którego nie ma na liście.\n"
                             "Wybierz pozycję z listy albo wyczyść pole.")
        .arg(QString::fromUtf8(field));
}

class TypedChoicesTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowTest::SetUp());
        CDataStore& store = TheDataStore();
        loftId_ = AddLoft(u"Gołębnik");
        birdId_ = AddBird(AddCategory(loftId_, u"Lotniki"), u"0154", u"", loftId_);
        store.AddColour(loftId_, u"płowy");
        fawn_ = NewestId(store.ColourNames());
        store.AddColour(loftId_, u"szpakowy");
        grizzle_ = NewestId(store.ColourNames());
        store.AddLine(loftId_, u"Dalekodystansowa");
        longDistance_ = NewestId(store.LineNames());
        ewa_ = AddPerson(&CDataStore::WriteBreeder, u"Ewa Ślimak");
        nowak_ = AddPerson(&CDataStore::WriteClient, u"Jan Nowak");
        store.LoadLofts();
        store.LoadExtraDb(loftId_);
        g_currentLoftIndex = store.FindLoftIndex(loftId_);
        g_currentCategoryIndex = 0;
    }

    static int AddPerson(bool (CDataStore::*write)(WriteMode, PersonRecord&), const Text& name) {
        PersonRecord person;
        person.imie = name.substr(0, name.find(u' '));
        person.nazwisko = name.substr(name.find(u' ') + 1);
        person.kraj = -1;
        person.wojewodztwo = 5;  // "Łódzkie"
        EXPECT_TRUE((TheDataStore().*write)(WriteMode::Insert, person));
        return person.id;
    }

    int loftId_ = 0, birdId_ = 0;

public:
    // Named by the cases of the tests.
    int none_ = 0, fawn_ = 0, grizzle_ = 0, longDistance_ = 0, ewa_ = 0, nowak_ = 0;
};

// ---- the bird editor --------------------------------------------------------------------------

// The bird has no colour, line or breeder (the dictionaries show their blank entry) and owner
// "Jan Nowak"; one lookup is typed into and "Zapisz zmiany" clicked, the field keeping the focus.
TEST_F(TypedChoicesTest, ABirdsLookupStoresTheEntryItsTypingCompletesToOrIsRefused) {
    const struct {
        int combo;
        const char* keys;
        bool afterTheBlank;
        int PigeonRecord::*member;
        int TypedChoicesTest::*expected;
        const char* refused;  // the field named, or null when the editor closes
    } cases[] = {
        // Typed whole, in the list's case: as if picked.
        {BirdPage::kColour, "płowy", false, &PigeonRecord::id_koloru, &TypedChoicesTest::fawn_},
        // Typed after the blank entry: completed as over it.
        {BirdPage::kColour, "sz", true, &PigeonRecord::id_koloru, &TypedChoicesTest::grizzle_},
        // A list that does not complete: the entry typed whole, in another letter case.
        {BirdPage::kLine, "dalekodystansowa", false, &PigeonRecord::id_linia,
         &TypedChoicesTest::longDistance_},
        {BirdPage::kBreeder, "Ewa", false, &PigeonRecord::id_hodowcy, &TypedChoicesTest::ewa_},
        // Emptied: no owner.
        {BirdPage::kOwner, "", false, &PigeonRecord::id_wlasciciela, &TypedChoicesTest::none_},
        {BirdPage::kBreeder, "Adam", false, &PigeonRecord::id_hodowcy, &TypedChoicesTest::none_,
         "Hodowca"},
    };
    for (const auto& typed : cases) {
        SCOPED_TRACE(typed.keys);
        seams::Reset();
        ChangeBird(birdId_, [this](PigeonRecord& bird) {
            bird.id_koloru = bird.id_linia = bird.id_hodowcy = 0;
            bird.id_wlasciciela = nowak_;
        });
        CDodajGolebia editor;
        editor.mode = EditorMode::Edit;
        editor.record = TheDataStore().Pigeons().at(birdId_);
        seams::QueueModalHandler([&](Dialog&) {
            TypeInto(editor.Tab1()->Combo(typed.combo), QString::fromUtf8(typed.keys),
                     typed.afterTheBlank);
            if (!*typed.keys) Key(Qt::Key_Backspace);
            editor.Button(IDOK)->click();
            EXPECT_EQ(editor.HasEnded(), !typed.refused);
            return IDCANCEL;
        });
        editor.DoModal();
        EXPECT_EQ(MessageTexts(),
                  typed.refused ? QStringList{NoEntryMessage(typed.refused)} : QStringList());
        CDataStore fresh;
        fresh.LoadPigeonsDb(-1);
        EXPECT_EQ(fresh.FindPigeon(birdId_).*typed.member, this->*typed.expected);
    }
}

// Each completing list holds an entry that begins with another and is listed before it: the
// shorter one typed whole (in any letter case) is stored, not the longer one; typing on reaches
// the longer one.
TEST_F(TypedChoicesTest, AnEntryTypedWholeIsStoredRatherThanALongerOneBeginningWithIt) {
    CDataStore& store = TheDataStore();
    store.AddColour(loftId_, u"Szary nakrapiany");
    const int speckled = NewestId(store.ColourNames());
    store.AddColour(loftId_, u"Szary");
    const int grey = NewestId(store.ColourNames());
    store.AddBreed(loftId_, u"Karier angielski");
    store.AddBreed(loftId_, u"Karier");
    const int carrier = NewestId(store.BreedNames());
    AddPerson(&CDataStore::WriteBreeder, u"Adam Kowalski");
    const int kowal = AddPerson(&CDataStore::WriteBreeder, u"Adam Kowal");
    AddPerson(&CDataStore::WriteClient, u"Ola Lisowska");
    const int lis = AddPerson(&CDataStore::WriteClient, u"Ola Lis");
    const struct {
        int combo;
        const char* keys;
        int PigeonRecord::*member;
        int expected;
    } cases[] = {
        {BirdPage::kColour, "Szary", &PigeonRecord::id_koloru, grey},
        {BirdPage::kColour, "SZARY", &PigeonRecord::id_koloru, grey},
        {BirdPage::kColour, "Szary n", &PigeonRecord::id_koloru, speckled},
        {BirdPage::kBreed, "Karier", &PigeonRecord::id_rasy, carrier},
        {BirdPage::kBreeder, "Adam Kowal", &PigeonRecord::id_hodowcy, kowal},
        {BirdPage::kOwner, "Ola Lis", &PigeonRecord::id_wlasciciela, lis},
    };
    for (const auto& typed : cases) {
        SCOPED_TRACE(typed.keys);
        seams::Reset();
        ChangeBird(birdId_, [](PigeonRecord& bird) {
            bird.id_koloru = bird.id_rasy = bird.id_hodowcy = bird.id_wlasciciela = 0;
        });
        CDodajGolebia editor;
        editor.mode = EditorMode::Edit;
        editor.record = TheDataStore().Pigeons().at(birdId_);
        seams::QueueModalHandler([&](Dialog&) {
            TypeInto(editor.Tab1()->Combo(typed.combo), QString::fromUtf8(typed.keys));
            editor.Button(IDOK)->click();
            return IDCANCEL;
        });
        EXPECT_EQ(editor.DoModal(), IDOK);
        EXPECT_TRUE(MessageTexts().isEmpty());
        CDataStore fresh;
        fresh.LoadPigeonsDb(-1);
        EXPECT_EQ(fresh.FindPigeon(birdId_).*typed.member, typed.expected);
    }
}

// Two breeders of one name: a bird of the second keeps the second when saved without a key
// typed (the check every save makes of the typed lists must not swap it for the first of that
// text), and when the name's last letter is selected and typed again (the completion of a name
// typed whole takes the entry chosen, not the first of that text).
TEST_F(TypedChoicesTest, ABirdOfTheSecondOfTwoNamesakesKeepsIt) {
    AddPerson(&CDataStore::WriteBreeder, u"Jan Kos");
    const int second = AddPerson(&CDataStore::WriteBreeder, u"Jan Kos");
    for (const bool retyped : {false, true}) {
        SCOPED_TRACE(retyped);
        seams::Reset();
        ChangeBird(birdId_, [second](PigeonRecord& bird) { bird.id_hodowcy = second; });
        CDodajGolebia editor;
        editor.mode = EditorMode::Edit;
        editor.record = TheDataStore().Pigeons().at(birdId_);
        // The name's last letter selected and typed again.
        const auto retype = [&] {
            ComboBox* breeder = editor.Tab1()->Combo(BirdPage::kBreeder);
            const QString name = breeder->currentText();
            ASSERT_FALSE(name.trimmed().isEmpty());
            TypeInto(breeder, QString(), true);
            Key(Qt::Key_Left, Qt::ShiftModifier);
            ASSERT_EQ(breeder->lineEdit()->selectedText(), name.right(1));
            TypeKeys(breeder, name.right(1));
            ASSERT_EQ(breeder->currentText(), name);
        };
        seams::QueueModalHandler([&](Dialog&) {
            if (retyped) retype();
            editor.Button(IDOK)->click();
            return IDCANCEL;
        });
        EXPECT_EQ(editor.DoModal(), IDOK);
        CDataStore fresh;
        fresh.LoadPigeonsDb(-1);
        EXPECT_EQ(fresh.FindPigeon(birdId_).id_hodowcy, second);
    }
}

// The ways a user makes a field's text again: Backspace and the letter typed again, all
// selected and typed over, Backspace then all selected and the text pasted over, Backspace
// undone (Ctrl+Z).
enum class Retype { BackspaceAndLetter, SelectAllAndType, Paste, Undo };

const char* NameOf(Retype way) {
    switch (way) {
    case Retype::BackspaceAndLetter: return "Backspace and the letter";
    case Retype::SelectAllAndType: return "select all and type";
    case Retype::Paste: return "paste";
    case Retype::Undo: return "Ctrl+Z";
    }
    return "";
}

// Makes `text` the field's text again in the way given; the field takes the focus first.
template <class Field>
void RetypeInto(Field* field, const QString& text, Retype way) {
    ASSERT_NE(field, nullptr);
    QApplication::setActiveWindow(field->window());
    field->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), field);
    const auto type = [field](const QString& keys) {
        for (const QChar c : keys)
            QTest::sendKeyEvent(QTest::Click, field, static_cast<Qt::Key>(c.toUpper().unicode()),
                                QString(c), Qt::NoModifier);
    };
    switch (way) {
    case Retype::BackspaceAndLetter:
        Key(Qt::Key_End);
        Key(Qt::Key_Backspace);
        type(text.right(1));
        break;
    case Retype::SelectAllAndType:
        Key(Qt::Key_A, Qt::ControlModifier);
        type(text);
        break;
    case Retype::Paste:
        QGuiApplication::clipboard()->setText(text);
        Key(Qt::Key_End);
        Key(Qt::Key_Backspace);
        Key(Qt::Key_A, Qt::ControlModifier);
        Key(Qt::Key_V, Qt::ControlModifier);
        break;
    case Retype::Undo:
        Key(Qt::Key_End);
        Key(Qt::Key_Backspace);
        Key(Qt::Key_Z, Qt::ControlModifier);
        break;
    }
}

constexpr Retype kEveryRetype[] = {Retype::BackspaceAndLetter, Retype::SelectAllAndType,
                                   Retype::Paste, Retype::Undo};

// Every list of the bird editor holds two entries of one text (letter case aside, as a file
// from elsewhere may hold them) and the bird has the second of each. Its text made again in the
// field, in any way, keeps the second; the first, picked with Up, is kept in the same way.
TEST_F(TypedChoicesTest, ARecordsOwnEntryStaysChosenHoweverItsTextIsMadeAgain) {
    CDataStore& store = TheDataStore();
    const int firstKos = AddPerson(&CDataStore::WriteBreeder, u"Jan Kos");
    const int kos = AddPerson(&CDataStore::WriteBreeder, u"Jan Kos");
    const int firstLis = AddPerson(&CDataStore::WriteClient, u"Ola Lis");
    const int lis = AddPerson(&CDataStore::WriteClient, u"Ola Lis");
    const Text loft = FromUtf8(std::to_string(loftId_));
    for (const char16_t* table : {u"kolory", u"linia"}) {
        const Text insert = u"INSERT INTO " + Text(table) +
                            u"(nazwa, id_hodowli) VALUES ('Szary', " + loft + u"), ('szary', " +
                            loft + u");";
        ASSERT_TRUE(store.ExecSqlOnFile(ExtraDbPath(), insert));
    }
    store.LoadExtraDb(loftId_);
    const auto idOf = [](const std::map<int, Text>& names, const Text& name) {
        for (const auto& [id, text] : names)
            if (text == name) return id;
        return -1;
    };
    const struct {
        int combo;
        int PigeonRecord::*member;
        int own, namesake;
    } lists[] = {
        {BirdPage::kBreeder, &PigeonRecord::id_hodowcy, kos, firstKos},
        {BirdPage::kOwner, &PigeonRecord::id_wlasciciela, lis, firstLis},
        {BirdPage::kColour, &PigeonRecord::id_koloru, idOf(store.ColourNames(), u"szary"),
         idOf(store.ColourNames(), u"Szary")},
        // A list that does not complete what is typed.
        {BirdPage::kLine, &PigeonRecord::id_linia, idOf(store.LineNames(), u"szary"),
         idOf(store.LineNames(), u"Szary")},
    };
    for (const auto& list : lists) {
        for (const Retype way : kEveryRetype) {
            for (const bool upFirst : {false, true}) {
                if (upFirst && way != Retype::BackspaceAndLetter) continue;
                SCOPED_TRACE(testing::Message() << list.combo << ", " << NameOf(way)
                                                << (upFirst ? ", after Up" : ""));
                seams::Reset();
                ChangeBird(birdId_, [&](PigeonRecord& bird) {
                    bird.id_hodowcy = kos;
                    bird.id_wlasciciela = lis;
                    bird.id_koloru = lists[2].own;
                    bird.id_linia = lists[3].own;
                });
                CDodajGolebia editor;
                editor.mode = EditorMode::Edit;
                editor.record = TheDataStore().Pigeons().at(birdId_);
                seams::QueueModalHandler([&](Dialog&) {
                    ComboBox* field = editor.Tab1()->Combo(list.combo);
                    if (upFirst) {
                        // The entry above the bird's own is its namesake.
                        TypeInto(field, QString(), true);
                        Key(Qt::Key_Up);
                    }
                    const QString name = field->currentText();
                    const int chosen = field->currentIndex();
                    EXPECT_GE(chosen, 0);
                    RetypeInto(field, name, way);
                    EXPECT_EQ(field->currentText().compare(name, Qt::CaseInsensitive), 0);
                    EXPECT_EQ(field->currentIndex(), chosen);
                    editor.Button(IDOK)->click();
                    return IDCANCEL;
                });
                EXPECT_EQ(editor.DoModal(), IDOK);
                EXPECT_TRUE(MessageTexts().isEmpty());
                CDataStore fresh;
                fresh.LoadPigeonsDb(-1);
                EXPECT_EQ(fresh.FindPigeon(birdId_).*list.member,
                          upFirst ? list.namesake : list.own);
            }
        }
    }
}

// The transaction of the second of two clients "Jan Kos" (and of a bird): the search above its
// list typed into in any way, or made to hide the client and then show it again, leaves the
// transaction's own client chosen, highlighted wherever the list shows it.
TEST_F(TypedChoicesTest, ATransactionsOwnClientStaysChosenHoweverItsSearchIsTyped) {
    CDataStore& store = TheDataStore();
    AddPerson(&CDataStore::WriteClient, u"Jan Kos");
    const int kos = AddPerson(&CDataStore::WriteClient, u"Jan Kos");
    const auto storedClient = [this](int transactionId) {
        CDataStore fresh;
        fresh.LoadPigeonsDb(loftId_);
        return fresh.Transactions().at(transactionId).id_klienta;
    };
    for (const Retype way : kEveryRetype) {
        SCOPED_TRACE(NameOf(way));
        seams::Reset();
        TransactionRecord sale;
        sale.id_hodowli = loftId_;
        sale.id_klienta = kos;
        sale.id_golebia = birdId_;
        sale.data = 1700000000;
        ASSERT_TRUE(store.WriteTransaction(WriteMode::Insert, sale));
        CDodajZmienTransakcje editor;
        editor.mode = EditorMode::Edit;
        editor.record = sale;
        seams::QueueModalHandler([&](Dialog&) {
            QLineEdit* search = editor.Edit(CDodajZmienTransakcje::kClientSearch);
            // Typed first, so that Backspace and Ctrl+Z have a text to work on.
            search->setFocus(Qt::TabFocusReason);
            QApplication::setActiveWindow(search->window());
            QTest::keyClicks(search, QStringLiteral("Jan"));
            EXPECT_EQ(editor.chosenClientId, kos);
            RetypeInto(search, QStringLiteral("Jan"), way);
            EXPECT_EQ(search->text(), QStringLiteral("Jan"));
            EXPECT_EQ(editor.chosenClientId, kos);
            editor.RunCommand(CDodajZmienTransakcje::kSave);
            return IDCANCEL;
        });
        EXPECT_EQ(editor.DoModal(), IDOK);
        EXPECT_EQ(storedClient(sale.id), kos);
    }
    // A search that hides the client keeps it chosen and named beside the list, with no line
    // highlighted; emptied, the list shows it again, highlighted.
    TransactionRecord sale;
    sale.id_hodowli = loftId_;
    sale.id_klienta = kos;
    sale.data = 1700000000;
    ASSERT_TRUE(store.WriteTransaction(WriteMode::Insert, sale));
    for (const bool emptied : {false, true}) {
        SCOPED_TRACE(emptied);
        seams::Reset();
        CDodajZmienTransakcje editor;
        editor.mode = EditorMode::Edit;
        editor.record = sale;
        seams::QueueModalHandler([&](Dialog&) {
            QLineEdit* search = editor.Edit(CDodajZmienTransakcje::kClientSearch);
            search->setFocus(Qt::TabFocusReason);
            QApplication::setActiveWindow(search->window());
            QTest::keyClicks(search, QStringLiteral("Ewa"));
            EXPECT_EQ(editor.chosenClientId, kos);
            EXPECT_EQ(editor.ItemText(CDodajZmienTransakcje::kClientName), u"Jan Kos");
            EXPECT_EQ(editor.ListBox(CDodajZmienTransakcje::kClientList)->GetCurSel(), -1);
            if (emptied) {
                Key(Qt::Key_A, Qt::ControlModifier);
                Key(Qt::Key_Backspace);
                const ListBoxControl* list = editor.ListBox(CDodajZmienTransakcje::kClientList);
                const int line = list->GetCurSel();
                EXPECT_TRUE(line >= 0 && editor.ShownClients().at(line).id == kos);
            }
            editor.RunCommand(CDodajZmienTransakcje::kSave);
            return IDCANCEL;
        });
        EXPECT_EQ(editor.DoModal(), IDOK);
        EXPECT_EQ(storedClient(sale.id), kos);
    }
}

// ---- the client and breeder editors -----------------------------------------------------------

// "Zmień" on a client of "Łódzkie" without a country, select all in a list, type, Enter: the
// entry shown is stored, or the window stays open naming the list.
TEST_F(TypedChoicesTest, EnterInAPersonEditorStoresTheEntryTypedOrNamesTheList) {
    const struct {
        int combo;
        const char* keys;
        int PersonRecord::*member;
        int expected;
        const char* refused;
    } cases[] = {
        {PersonEditor::kVoivodeshipCombo, "mazowieckie", &PersonRecord::wojewodztwo, 7},
        {PersonEditor::kCountryCombo, "Poland", &PersonRecord::kraj, 138},
        {PersonEditor::kVoivodeshipCombo, "mazowsze", &PersonRecord::wojewodztwo, 5,
         "Województwo"},
        // Only the beginning of an entry: no list of these completes it (nor does Qt's own
        // completion), so it is no entry.
        {PersonEditor::kVoivodeshipCombo, "mazow", &PersonRecord::wojewodztwo, 5, "Województwo"},
    };
    for (const auto& typed : cases) {
        SCOPED_TRACE(typed.keys);
        seams::Reset();
        PersonRecord client = TheDataStore().Clients().at(nowak_);
        client.wojewodztwo = 5;
        client.kraj = -1;
        ASSERT_TRUE(TheDataStore().WriteClient(WriteMode::Update, client));
        CDodajEdytujKlienta editor;
        editor.mode = EditorMode::Edit;
        editor.record = client;
        editor.show();
        TypeInto(editor.Combo(typed.combo), QString::fromUtf8(typed.keys));
        Key(Qt::Key_Return);
        EXPECT_EQ(editor.HasEnded(), !typed.refused);
        EXPECT_EQ(MessageTexts(),
                  typed.refused ? QStringList{NoEntryMessage(typed.refused)} : QStringList());
        CDataStore fresh;
        fresh.LoadExtraDb(-1);
        EXPECT_EQ(fresh.Clients().at(nowak_).*typed.member, typed.expected);
    }
}

// ---- the other windows whose lists are typed into ---------------------------------------------

// Each names its list's text that is no entry instead of closing as saved without it.
TEST_F(TypedChoicesTest, EveryOtherWindowNamesAListTextThatIsNoEntry) {
    using Treatment = CLeczenieSuplementacjaDodajZmien;
    const struct {
        std::function<std::unique_ptr<Dialog>()> open;
        int combo;
        const char* name;
    } windows[] = {
        {[] { return std::make_unique<CNowyLot>(); }, CNowyLot::kCategory2, "Kategoria 2"},
        {[] {
             auto editor = std::make_unique<Treatment>();
             editor->treatment.id_golebia = TreatmentRecord::kFlock;
             editor->SetItemText(Treatment::kName, u"Paramyxo");
             return editor;
         },
         Treatment::kKind, "Kategoria leku"},
        {[] { return std::make_unique<CPrzeniesPsa>(); }, CPrzeniesPsa::kTargetCombo,
         "Wybierz kategorie"},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.name);
        seams::Reset();
        const std::unique_ptr<Dialog> dialog = window.open();
        dialog->show();
        TypeInto(dialog->Combo(window.combo), QStringLiteral("Zzz"));
        dialog->Button(IDOK)->click();
        EXPECT_FALSE(dialog->HasEnded());
        EXPECT_EQ(MessageTexts(), QStringList{NoEntryMessage(window.name)});
    }
}

}  // namespace

// The button beside a dictionary's list opens its editor; closed, the list is filled again.
// It shows what it showed before, and the bird stores that: the bird's colour untouched, a
// colour picked since, a text typed that the user then added as a colour (chosen now), or a
// field emptied (no colour).
TEST_F(TypedChoicesTest, AListFilledAgainAfterItsDictionaryShowsWhatItShowedAndStoresIt) {
    const struct {
        const char* keys;  // typed over the bird's colour; null: untouched
        bool added;        // the editor adds "Nowy" meanwhile
        const char* shown;
    } cases[] = {
        {nullptr, false, "płowy"},
        {"szpakowy", false, "szpakowy"},
        {"Nowy", true, "Nowy"},
        {"", false, ""},
    };
    for (const auto& typed : cases) {
        SCOPED_TRACE(typed.shown);
        seams::Reset();
        ChangeBird(birdId_, [this](PigeonRecord& bird) { bird.id_koloru = fawn_; });
        CDodajGolebia editor;
        editor.mode = EditorMode::Edit;
        editor.record = TheDataStore().Pigeons().at(birdId_);
        int added = 0;
        seams::QueueModalHandler([&](Dialog&) {
            ComboBox* field = editor.Tab1()->Combo(BirdPage::kColour);
            if (typed.keys) {
                TypeInto(field, QString::fromUtf8(typed.keys));
                if (!*typed.keys) Key(Qt::Key_Backspace);
            }
            seams::QueueModalHandler([&](Dialog&) {
                if (typed.added) {
                    TheDataStore().AddColour(loftId_, u"Nowy");
                    added = NewestId(TheDataStore().ColourNames());
                }
                return IDCANCEL;
            });
            editor.Tab1()->Button(BirdPage::kColourButton)->click();
            EXPECT_EQ(field->currentText().trimmed(), QString::fromUtf8(typed.shown));
            editor.Button(IDOK)->click();
            return IDCANCEL;
        });
        EXPECT_EQ(editor.DoModal(), IDOK);
        EXPECT_TRUE(MessageTexts().isEmpty());
        const int expected = !typed.keys            ? fawn_
                             : typed.added          ? added
                             : *typed.keys == '\0' ? 0
                                                    : grizzle_;
        CDataStore fresh;
        fresh.LoadPigeonsDb(-1);
        EXPECT_EQ(fresh.FindPigeon(birdId_).id_koloru, expected);
    }
}

// Two lines "Szary" and "szary" (a file from elsewhere) and a bird of "szary": "Szary" typed
// over it keeps "szary" (its text, letter case aside), however the editor is saved: with the
// field keeping the focus, by a click on "Zapisz zmiany", or Tab first. Leaving the field chose
// the first entry of the very text shown, so the way the user saved decided the line stored.
TEST_F(TypedChoicesTest, TheEntryKeptStaysChosenWhenItsFieldIsLeft) {
    CDataStore& store = TheDataStore();
    const Text loft = FromUtf8(std::to_string(loftId_));
    ASSERT_TRUE(store.ExecSqlOnFile(ExtraDbPath(),
                                    u"INSERT INTO linia(nazwa, id_hodowli) VALUES ('Szary', " +
                                        loft + u"), ('szary', " + loft + u");"));
    store.LoadExtraDb(loftId_);
    int own = 0;
    for (const auto& [id, name] : store.LineNames())
        if (name == u"szary") own = id;
    enum class Save { KeepingTheFocus, Click, TabThenClick };
    for (const Save save : {Save::KeepingTheFocus, Save::Click, Save::TabThenClick}) {
        SCOPED_TRACE(static_cast<int>(save));
        seams::Reset();
        ChangeBird(birdId_, [&](PigeonRecord& bird) { bird.id_linia = own; });
        CDodajGolebia editor;
        editor.mode = EditorMode::Edit;
        editor.record = TheDataStore().Pigeons().at(birdId_);
        seams::QueueModalHandler([&](Dialog&) {
            TypeInto(editor.Tab1()->Combo(BirdPage::kLine), QStringLiteral("Szary"));
            if (save == Save::KeepingTheFocus) {
                editor.Button(IDOK)->click();
            } else {
                if (save == Save::TabThenClick) Key(Qt::Key_Tab);
                QTest::mouseClick(editor.Button(IDOK), Qt::LeftButton);
            }
            EXPECT_TRUE(editor.HasEnded());
            return IDCANCEL;
        });
        EXPECT_EQ(editor.DoModal(), IDOK);
        CDataStore fresh;
        fresh.LoadPigeonsDb(-1);
        EXPECT_EQ(fresh.FindPigeon(birdId_).id_linia, own);
    }
}
