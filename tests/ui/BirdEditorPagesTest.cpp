// The bird editor's further pages: notes kept per slot, pedigree notes, and the photos, documents
// and treatments that are stored at once (row and file together) whatever the editor's end.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "ControlKinds.h"
#include "DataStore.h"
#include "Dialog.h"
#include "DodajGolebia.h"
#include "DodajGolebiaTab1.h"
#include "DodajGolebiaTab2.h"
#include "DodajGolebiaTab3.h"
#include "DodajGolebiaTab4.h"
#include "DodajGolebiaTab5.h"
#include "DodajGolebiaTab6.h"
#include "DodajGolebiaTabCtrl.h"
#include "Globals.h"
#include "KategoriaZdjecia.h"
#include "LeczenieSuplementacjaDodajZmien.h"
#include "ListView.h"
#include "Places.h"
#include "PictureBox.h"
#include "PodgladZdjec.h"
#include "Seams.h"
#include "Settings.h"
#include "SharedRoutines.h"
#include "StandardControls.h"
#include "WindowTestSupport.h"

namespace {

// Tabs of the pages under test, in the order the user sees them.
constexpr int kNotesTab = 1;
// These indices go to PageAt and must match the page class that PageOf casts to. A wrong index
// makes qobject_cast return null, and the EXPECT_NE in PageOf then names the tab.
constexpr int kDocumentsTab = 2;
constexpr int kTreatmentsTab = 3;
constexpr int kPhotosTab = 4;
constexpr int kPedigreeTab = 5;

// Fetches the page at a tab index as its concrete page class. qobject_cast yields null when the
// tab holds a page of another class, so the expectation reports the tab number.
template <class Page>
Page& PageOf(CDodajGolebia& editor, int tab) {
    auto* page = qobject_cast<Page*>(editor.TabCtrl()->PageAt(tab));
    EXPECT_NE(page, nullptr) << "tab " << tab;
    return *page;
}

// What the bird file holds, read by a store of its own.
PigeonRecord StoredBird(int id) {
    // A separate CDataStore rather than TheDataStore(): it reads the files afresh, so the result
    // shows what reached disk and not what the program holds in memory. Lofts are loaded before
    // the birds, in the same order BirdsOnDisk uses.
    CDataStore fresh;
    fresh.LoadLofts();
    fresh.LoadPigeonsDb(-1);
    const auto bird = fresh.Pigeons().find(id);
    // An id that is not found gives a default PigeonRecord, so the field checks that follow fail
    // on empty values instead of reading past the map.
    return bird == fresh.Pigeons().end() ? PigeonRecord{} : bird->second;
}

// Selects the row and then sends the click notification, as a mouse click would. The page acts on
// the clicked row, for example by showing the photo or choosing the document.
void ChooseRow(Dialog& page, int listId, int row) {
    page.List(listId)->SelectRow(row);
    page.Fire(listId, Notification::Clicked);
}

// Collects one column of every row, top to bottom. A list without rows gives an empty QStringList,
// which the tests compare against directly.
QStringList ListTexts(const ListView& list, int column) {
    QStringList texts;
    for (int row = 0; row < list.GetItemCount(); ++row) texts << list.GetItemText(row, column);
    return texts;
}

// Each test starts from one loft with one category and one stored bird whose note slots all hold
// different text. Files the user would pick are written under files_.
class BirdEditorPagesTest : public WindowTest {
protected:
    void SetUp() override {
        // Wrapping the base SetUp stops this SetUp as soon as the window environment fails to come
        // up.
        ASSERT_NO_FATAL_FAILURE(WindowTest::SetUp());
        // The temporary folder must exist before UserPicture or UserDocument writes into it.
        ASSERT_TRUE(files_.isValid());
        CDataStore& store = TheDataStore();
        // The loft and its category are added before LoadLofts, so the loaded list contains both.
        // The editor then works in the loft found here and in the first category.
        loftId_ = AddLoft(u"Gołębnik");
        AddCategory(loftId_, u"Lotniki");
        store.LoadLofts();
        g_currentLoftIndex = store.FindLoftIndex(loftId_);
        g_currentCategoryIndex = 0;

        // Each note slot gets its own word ("ogólne", "wygląd" and so on), so a test can tell
        // which slot the edit box is showing. Slot 0 and slot 1 of the pedigree notes are filled;
        // slots 2 to 4 are left empty.
        PigeonRecord bird;
        bird.kraj = u"PL";
        bird.oddzial = u"0123";
        bird.rocznik = u"24";
        bird.nr_obraczki = u"4711";
        bird.id_hodowli = loftId_;
        bird.notatkiogolne = u"ogólne";
        bird.notatkicechywygladu = u"wygląd";
        bird.notatkiproblemy = u"problemy";
        bird.notatkichoroby = u"choroby";
        bird.NotatkaRodowodowa0 = u"własna";
        bird.NotatkaRodowodowa1 = u"ojciec";
        bird.genotyp = u"Aa";
        // The insert fills in bird.id, which is read on the next line as the id every test edits.
        ASSERT_TRUE(store.WritePigeon(WriteMode::Insert, bird));
        birdId_ = bird.id;
    }

    using Act = std::function<void(CDodajGolebia&)>;

    // Opens the editor on the stored bird; `act` plays the user; the run ends as `act` leaves it
    // (Cancel when it pressed nothing).
    int RunEdit(const Act& act) {
        // The editor gets a copy of the in-memory record. The handler is queued before DoModal so
        // that it runs inside the modal run, with the dialog already shown.
        CDodajGolebia editor;
        editor.mode = EditorMode::Edit;
        editor.record = TheDataStore().Pigeons().at(birdId_);
        seams::QueueModalHandler([&act](Dialog& dialog) {
            act(static_cast<CDodajGolebia&>(dialog));
            // This result counts only when act issued no command that ends the dialog. Otherwise
            // DoModal returns what that command ended it with, for example IDOK.
            return IDCANCEL;
        });
        const int result = editor.DoModal();
        // The record is read after DoModal returns, so tests see the editor's record as it was
        // left, including the ids of photos and other rows added during the run.
        lastRecord_ = editor.record;
        return result;
    }

    int RunAdd(const Act& act) {
        CDodajGolebia editor;
        editor.mode = EditorMode::Add;
        // Shows the "keep the window open" box that the add tests tick through kKeepOpenBox.
        editor.showKeepOpenBox = 1;
        seams::QueueModalHandler([&act](Dialog& dialog) {
            act(static_cast<CDodajGolebia&>(dialog));
            return IDCANCEL;
        });
        const int result = editor.DoModal();
        lastRecord_ = editor.record;
        return result;
    }

    // A small picture file of the user's, outside the install folder.
    QString UserPicture(const QString& name, QRgb colour = 0xff2080c0) {
        // An 8×6 PNG filled with one colour. Different colours give different file bytes, so each
        // copied file can be told apart.
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = files_.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // Writes the bytes exactly as given. The file is closed when the QFile goes out of scope,
    // before the editor copies it.
    QString UserDocument(const QString& name, const QByteArray& bytes) {
        const QString path = files_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Turns the stored file path into a QString for the QFile and QFileInfo checks on the copied
    // file.
    static QString StoredPhotoPath(PhotoRecord photo) {
        return QString::fromStdU16String(photo.GetFilePath());
    }
    static QString StoredDocumentPath(DocumentRecord document) {
        return QString::fromStdU16String(document.GetFilePath());
    }

    // Adds photos through the page as the user would.
    static void AddPhotos(CDodajGolebiaTab3& page, const std::vector<QString>& paths) {
        // One path is scripted before each add, so every press of the add command picks exactly
        // one file, in the order given.
        for (const QString& path : paths) {
            seams::ScriptPaths({path});
            page.RunCommand(CDodajGolebiaTab3::kAddPhoto);
        }
    }

    // The temporary folder is removed with the fixture, taking the user's source files with it.
    QTemporaryDir files_;
    int loftId_ = 0;
    int birdId_ = 0;
    PigeonRecord lastRecord_;
};

// ---- notes ------------------------------------------------------------------------------------

TEST_F(BirdEditorPagesTest, NoteSlotsKeepTheirTextWhenSwitchingAndReachTheFileOnOk) {
    // The notes page shows one slot at a time in a single edit box. Each slot button keeps the
    // text of the slot being left and loads the text of the chosen slot.
    ASSERT_EQ(RunEdit([](CDodajGolebia& editor) {
                  auto& notes = PageOf<CDodajGolebiaTab2>(editor, kNotesTab);
                  EXPECT_EQ(notes.ItemText(CDodajGolebiaTab2::kNoteEdit), u"ogólne");
                  notes.SetItemText(CDodajGolebiaTab2::kNoteEdit, u"ogólne nowe");
                  // General holds "ogólne nowe" from here on; the test checks this when it
                  // switches back to general further down.
                  notes.RunCommand(CDodajGolebiaTab2::kAppearanceButton);
                  EXPECT_EQ(notes.ItemText(CDodajGolebiaTab2::kNoteEdit), u"wygląd");
                  notes.SetItemText(CDodajGolebiaTab2::kNoteEdit, u"biała lotka");
                  // The appearance slot keeps "biała lotka", typed just before this switch.
                  // Illnesses is only viewed, so its stored value stays "choroby".
                  notes.RunCommand(CDodajGolebiaTab2::kIllnessesButton);
                  EXPECT_EQ(notes.ItemText(CDodajGolebiaTab2::kNoteEdit), u"choroby");
                  notes.RunCommand(CDodajGolebiaTab2::kGeneralButton);
                  EXPECT_EQ(notes.ItemText(CDodajGolebiaTab2::kNoteEdit), u"ogólne nowe");
                  notes.RunCommand(CDodajGolebiaTab2::kProblemsButton);
                  // Typed last and never switched away from: still stored.
                  notes.SetItemText(CDodajGolebiaTab2::kNoteEdit, u"kuleje");
                  EXPECT_EQ(notes.ItemText(CDodajGolebiaTab2::kGenotype), u"Aa");
                  // Empty because SetUp never sets fenotyp.
                  EXPECT_EQ(notes.ItemText(CDodajGolebiaTab2::kPhenotype), u"");
                  notes.SetItemText(CDodajGolebiaTab2::kGenotype, u"AA");
                  notes.SetItemText(CDodajGolebiaTab2::kPhenotype, u"niebieski pasiasty");
                  editor.RunCommand(IDOK);
              }),
              IDOK);
    // Read from disk: each typed slot, the untouched illnesses slot and both genetic fields must
    // all have been written by OK.
    const PigeonRecord stored = StoredBird(birdId_);
    EXPECT_EQ(stored.notatkiogolne, u"ogólne nowe");
    EXPECT_EQ(stored.notatkicechywygladu, u"biała lotka");
    EXPECT_EQ(stored.notatkiproblemy, u"kuleje");
    EXPECT_EQ(stored.notatkichoroby, u"choroby");
    EXPECT_EQ(stored.genotyp, u"AA");
    EXPECT_EQ(stored.fenotyp, u"niebieski pasiasty");
}

TEST_F(BirdEditorPagesTest, NotesOfANewBirdAreStoredWithIt) {
    RunAdd([](CDodajGolebia& editor) {
        auto& notes = PageOf<CDodajGolebiaTab2>(editor, kNotesTab);
        // A new bird opens on the general slot with an empty box.
        EXPECT_EQ(notes.ItemText(CDodajGolebiaTab2::kNoteEdit), u"");
        notes.SetItemText(CDodajGolebiaTab2::kNoteEdit, u"spokojny");
        notes.RunCommand(CDodajGolebiaTab2::kIllnessesButton);
        notes.SetItemText(CDodajGolebiaTab2::kNoteEdit, u"paratyfus 2023");
        notes.SetItemText(CDodajGolebiaTab2::kPhenotype, u"czerwony");
        editor.RunCommand(IDOK);
    });
    // A positive id shows that OK wrote the new bird. lastRecord_ carries the id out of the
    // editor.
    ASSERT_GT(lastRecord_.id, 0);
    const PigeonRecord stored = StoredBird(lastRecord_.id);
    EXPECT_EQ(stored.notatkiogolne, u"spokojny");
    EXPECT_EQ(stored.notatkichoroby, u"paratyfus 2023");
    // The appearance slot was never typed in, so it is stored empty.
    EXPECT_EQ(stored.notatkicechywygladu, u"");
    EXPECT_EQ(stored.fenotyp, u"czerwony");
}

// Changes on two pages, the notes and the pedigree notes, are both dropped by Cancel. The disk
// still holds SetUp's values.
TEST_F(BirdEditorPagesTest, CancelledNotesAreNotStored) {
    RunEdit([](CDodajGolebia& editor) {
        auto& notes = PageOf<CDodajGolebiaTab2>(editor, kNotesTab);
        notes.SetItemText(CDodajGolebiaTab2::kNoteEdit, u"zmienione");
        PageOf<CDodajGolebiaTab6>(editor, kPedigreeTab)
            .SetItemText(CDodajGolebiaTab6::kGeneration1, u"zmienione");
        editor.RunCommand(IDCANCEL);
    });
    const PigeonRecord stored = StoredBird(birdId_);
    EXPECT_EQ(stored.notatkiogolne, u"ogólne");
    EXPECT_EQ(stored.NotatkaRodowodowa1, u"ojciec");
}

// ---- pedigree notes ---------------------------------------------------------------------------

TEST_F(BirdEditorPagesTest, PedigreeNotesAreShownAndStoredInTheirGenerations) {
    RunEdit([](CDodajGolebia& editor) {
        // Generations 1 to 4 map to NotatkaRodowodowa1 to 4, and the bird's own note maps to
        // NotatkaRodowodowa0.
        auto& page = PageOf<CDodajGolebiaTab6>(editor, kPedigreeTab);
        EXPECT_EQ(page.ItemText(CDodajGolebiaTab6::kGeneration1), u"ojciec");
        EXPECT_EQ(page.ItemText(CDodajGolebiaTab6::kBirdNote), u"własna");
        // An apostrophe and, below, a line break are checked to come back unchanged from the file.
        page.SetItemText(CDodajGolebiaTab6::kGeneration1, u"po 'Asie' z 2019");
        page.SetItemText(CDodajGolebiaTab6::kGeneration2, u"dziadek");
        page.SetItemText(CDodajGolebiaTab6::kGeneration3, u"pradziadek");
        page.SetItemText(CDodajGolebiaTab6::kGeneration4, u"prapradziadek");
        page.SetItemText(CDodajGolebiaTab6::kBirdNote, u"as\nsprinter");
        editor.RunCommand(IDOK);
    });
    const PigeonRecord stored = StoredBird(birdId_);
    EXPECT_EQ(stored.NotatkaRodowodowa1, u"po 'Asie' z 2019");
    EXPECT_EQ(stored.NotatkaRodowodowa2, u"dziadek");
    EXPECT_EQ(stored.NotatkaRodowodowa3, u"pradziadek");
    EXPECT_EQ(stored.NotatkaRodowodowa4, u"prapradziadek");
    EXPECT_EQ(stored.NotatkaRodowodowa0, u"as\nsprinter");
}

// ---- photos -----------------------------------------------------------------------------------

TEST_F(BirdEditorPagesTest, APhotoIsStoredWithItsFileAtOnceAndStaysAfterCancel) {
    const QString source = UserPicture(QStringLiteral("głowa.png"));
    RunEdit([&](CDodajGolebia& editor) {
        auto& page = PageOf<CDodajGolebiaTab3>(editor, kPhotosTab);
        // The scripted path answers the next file chooser. ChooserCalls records each chooser shown
        // together with its filter.
        seams::ScriptPaths({source});
        page.RunCommand(CDodajGolebiaTab3::kAddPhoto);
        ASSERT_EQ(seams::ChooserCalls().size(), 1u);
        EXPECT_EQ(seams::ChooserCalls()[0].filter,
                  QString::fromStdU16String(CDodajGolebiaTab3::kOpenFilter));
        // The list shows the fixed text "Zdjęcie" for the photo, not its file name.
        EXPECT_EQ(ListTexts(*page.PhotoList(), 0), QStringList{QStringLiteral("Zdjęcie")});
        editor.RunCommand(IDCANCEL);
    });
    // The photo row was written at once, so Cancel leaves the editor's record with the photo and a
    // positive id.
    ASSERT_EQ(lastRecord_.photos.size(), 1u);
    const PhotoRecord added = lastRecord_.photos[0];
    EXPECT_GT(added.id, 0);

    const PigeonRecord stored = StoredBird(birdId_);
    ASSERT_EQ(stored.photos.size(), 1u);
    EXPECT_EQ(stored.photos[0].id, added.id);
    // opis1 keeps the original file name, rozszerzenie the extension without its dot, and
    // classify1 starts at 0 for a normal photo.
    EXPECT_EQ(stored.photos[0].opis1, u"głowa.png");
    EXPECT_EQ(stored.photos[0].rozszerzenie, u"png");
    EXPECT_EQ(stored.photos[0].id_hodowli, loftId_);
    EXPECT_EQ(stored.photos[0].classify1, 0);
    // The file was copied under the images folder, byte for byte.
    QFile copy(StoredPhotoPath(stored.photos[0]));
    QFile original(source);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), original.readAll());
    // The program's own copy of the bird knows the photo after the cancelled editor too.
    EXPECT_EQ(TheDataStore().Pigeons().at(birdId_).photos.size(), 1u);
}

TEST_F(BirdEditorPagesTest, APhotoThatCannotBeStoredIsReportedAndNotListed) {
    RunEdit([&](CDodajGolebia& editor) {
        auto& page = PageOf<CDodajGolebiaTab3>(editor, kPhotosTab);
        // A path inside the temporary folder that is never created, so the copy cannot succeed.
        seams::ScriptPaths({files_.filePath(QStringLiteral("nie-ma.png"))});
        page.RunCommand(CDodajGolebiaTab3::kAddPhoto);
        EXPECT_EQ(page.PhotoList()->GetItemCount(), 0);
        ASSERT_EQ(seams::MessageBoxCalls().size(), 1u);
        EXPECT_TRUE(seams::MessageBoxCalls()[0].text.startsWith(QStringLiteral("Nie udało się dodać zdjęcia")));
        // Cancelling the file chooser does nothing at all.
        page.RunCommand(CDodajGolebiaTab3::kAddPhoto);
        // Still one message: cancelling the chooser shows nothing.
        EXPECT_EQ(seams::MessageBoxCalls().size(), 1u);
        editor.RunCommand(IDOK);
    });
    EXPECT_TRUE(lastRecord_.photos.empty());
    EXPECT_TRUE(StoredBird(birdId_).photos.empty());
    // No file is left in the images folder after the failed add.
    EXPECT_TRUE(QDir(QString::fromStdU16String(ImagesFolder())).isEmpty(QDir::Files));
}

// Three pictures of different colours give three different files, so the checks on disk below can
// tell which file went.
TEST_F(BirdEditorPagesTest, DeletingAPhotoRemovesRowAndFileOfTheHighlightedPhotoOnly) {
    const QString first = UserPicture(QStringLiteral("a.png"), 0xffff0000);
    const QString second = UserPicture(QStringLiteral("b.png"), 0xff00ff00);
    const QString third = UserPicture(QStringLiteral("c.png"), 0xff0000ff);
    std::vector<PhotoRecord> added;
    RunEdit([&](CDodajGolebia& editor) {
        auto& page = PageOf<CDodajGolebiaTab3>(editor, kPhotosTab);
        AddPhotos(page, {first, second, third});
        added = editor.record.photos;
        ASSERT_EQ(added.size(), 3u);

        // Nothing chosen: nothing deleted.
        page.RunCommand(CDodajGolebiaTab3::kDeletePhoto);
        EXPECT_EQ(editor.record.photos.size(), 3u);

        // Clicking row 0 shows its picture; the keys then move the choice on.
        ChooseRow(page, CDodajGolebiaTab3::kPhotoList, 0);
        EXPECT_TRUE(page.Picture()->HasImage());
        // The user moves on with the keys: the highlighted photo is the one deleted.
        page.PhotoList()->SelectRow(1);
        EXPECT_EQ(page.selectedPhoto, 1);
        page.RunCommand(CDodajGolebiaTab3::kDeletePhoto);
        // The choice is cleared after a delete, so a second delete without a new click removes
        // nothing.
        EXPECT_EQ(page.selectedPhoto, -1);
        EXPECT_EQ(page.PhotoList()->GetItemCount(), 2);
        editor.RunCommand(IDCANCEL);
    });
    // The remaining rows keep their order: the first and the third photo.
    ASSERT_EQ(lastRecord_.photos.size(), 2u);
    EXPECT_EQ(lastRecord_.photos[0].id, added[0].id);
    EXPECT_EQ(lastRecord_.photos[1].id, added[2].id);

    const PigeonRecord stored = StoredBird(birdId_);
    ASSERT_EQ(stored.photos.size(), 2u);
    EXPECT_EQ(stored.photos[0].id, added[0].id);
    EXPECT_EQ(stored.photos[1].id, added[2].id);
    // Only the second photo's file is gone; the other two copies stay on disk.
    EXPECT_TRUE(QFileInfo::exists(StoredPhotoPath(added[0])));
    EXPECT_FALSE(QFileInfo::exists(StoredPhotoPath(added[1])));
    EXPECT_TRUE(QFileInfo::exists(StoredPhotoPath(added[2])));
}

TEST_F(BirdEditorPagesTest, ANewBirdGetsPhotosDocumentsAndTreatmentsOnlyOnceStored) {
    const QString picture = UserPicture(QStringLiteral("a.png"));
    RunAdd([&](CDodajGolebia& editor) {
        auto& photos = PageOf<CDodajGolebiaTab3>(editor, kPhotosTab);
        auto& documents = PageOf<CDodajGolebiaTab4>(editor, kDocumentsTab);
        auto& treatments = PageOf<CDodajGolebiaTab5>(editor, kTreatmentsTab);
        // Two paths are scripted, but the test expects that no chooser opens while the bird has no
        // id yet, so neither path is used.
        seams::ScriptPaths({picture, picture});
        photos.RunCommand(CDodajGolebiaTab3::kAddPhoto);
        documents.RunCommand(CDodajGolebiaTab4::kAddDocument);
        treatments.RunCommand(CDodajGolebiaTab5::kAdd);
        EXPECT_TRUE(seams::ChooserCalls().empty());
        EXPECT_TRUE(seams::ModalRuns().empty());

        // Saved with the window kept open: the window is then the next bird's, not stored yet
        // either, and gives the bird just added nothing.
        editor.CheckDlgButton(CDodajGolebia::kKeepOpenBox, 1);
        editor.RunCommand(IDOK);
        // After a save that keeps the window open, the editor holds a fresh record with id 0, so
        // the pages refuse to add again.
        EXPECT_EQ(editor.record.id, 0);
        photos.RunCommand(CDodajGolebiaTab3::kAddPhoto);
        documents.RunCommand(CDodajGolebiaTab4::kAddDocument);
        treatments.RunCommand(CDodajGolebiaTab5::kAdd);
        EXPECT_TRUE(seams::ChooserCalls().empty());
        EXPECT_TRUE(seams::ModalRuns().empty());
        EXPECT_EQ(photos.PhotoList()->GetItemCount(), 0);
        editor.RunCommand(IDCANCEL);
    });
    // Pigeons() is keyed by id and ordered, so rbegin gives the highest id. Next to SetUp's bird,
    // that is the bird just added.
    ASSERT_EQ(TheDataStore().Pigeons().size(), 2u);
    const int added = TheDataStore().Pigeons().rbegin()->first;
    ASSERT_NE(added, birdId_);
    const PigeonRecord stored = StoredBird(added);
    EXPECT_TRUE(stored.photos.empty());
    EXPECT_TRUE(stored.documents.empty());
    EXPECT_TRUE(stored.treatments.empty());
}

TEST_F(BirdEditorPagesTest, PhotoKindIsAskedForTheChosenPhotoAndStored) {
    const QString picture = UserPicture(QStringLiteral("oko.png"));
    RunEdit([&](CDodajGolebia& editor) {
        auto& page = PageOf<CDodajGolebiaTab3>(editor, kPhotosTab);
        // No photo chosen: nothing opens.
        page.RunCommand(CDodajGolebiaTab3::kPhotoCategory);
        EXPECT_TRUE(seams::ModalRuns().empty());

        AddPhotos(page, {picture});
        ChooseRow(page, CDodajGolebiaTab3::kPhotoList, 0);
        // The kind dialog picks the eye kind and confirms. The second run finds no handler queued
        // and is cancelled.
        seams::QueueModalHandler([](Dialog& kind) {
            kind.RunCommand(CKategoriaZdjecia::kEye);
            return IDOK;
        });
        page.RunCommand(CDodajGolebiaTab3::kPhotoCategory);
        page.RunCommand(CDodajGolebiaTab3::kPhotoCategory);  // cancelled by the seam
        // Each run first reports the kind the photo has at that moment: normal before the first
        // change, and eye after it.
        EXPECT_EQ(MessageTexts(), (QStringList{QStringLiteral("Obecnie normalne zdjęcie"),
                                               QStringLiteral("Obecnie zdjęcie oka gołębia")}));
        editor.RunCommand(IDCANCEL);
    });
    const PigeonRecord stored = StoredBird(birdId_);
    ASSERT_EQ(stored.photos.size(), 1u);
    // The eye kind is stored as 1.
    EXPECT_EQ(stored.photos[0].classify1, 1);
}

TEST_F(BirdEditorPagesTest, TheViewerStartsWithThePhotoChosenAndKeepsTheOrder) {
    const QString a = UserPicture(QStringLiteral("a.png"));
    const QString b = UserPicture(QStringLiteral("b.png"));
    const QString c = UserPicture(QStringLiteral("c.png"));
    std::vector<int> shown;
    std::vector<int> added;
    RunEdit([&](CDodajGolebia& editor) {
        auto& page = PageOf<CDodajGolebiaTab3>(editor, kPhotosTab);
        AddPhotos(page, {a, b, c});
        for (const PhotoRecord& photo : editor.record.photos) added.push_back(photo.id);
        // Row 1 is chosen, so with ids [a, b, c] the viewer should get b, c, a: it starts at the
        // chosen photo and wraps round to the first.
        ChooseRow(page, CDodajGolebiaTab3::kPhotoList, 1);
        seams::QueueModalHandler([&shown](Dialog& dialog) {
            for (const PhotoRecord& photo : static_cast<CPodgladZdjec&>(dialog).photos)
                shown.push_back(photo.id);
            return IDCANCEL;
        });
        page.Fire(CDodajGolebiaTab3::kPhotoList, Notification::DoubleClick);
        editor.RunCommand(IDCANCEL);
    });
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(shown, (std::vector<int>{added[1], added[2], added[0]}));
}

// ---- documents --------------------------------------------------------------------------------

TEST_F(BirdEditorPagesTest, DocumentsAreStoredOpenedAndDeletedWithTheirFiles) {
    const QString certificate = UserDocument(QStringLiteral("świadectwo.pdf"), "%PDF-1.4 test");
    const QString invoice = UserDocument(QStringLiteral("faktura.doc"), "faktura");
    std::vector<DocumentRecord> added;
    RunEdit([&](CDodajGolebia& editor) {
        auto& page = PageOf<CDodajGolebiaTab4>(editor, kDocumentsTab);
        // Two paths for two adds, one per add, in order.
        seams::ScriptPaths({certificate, invoice});
        page.RunCommand(CDodajGolebiaTab4::kAddDocument);
        page.RunCommand(CDodajGolebiaTab4::kAddDocument);
        EXPECT_EQ(seams::ChooserCalls().at(0).filter,
                  QString::fromStdU16String(CDodajGolebiaTab4::kOpenFilter));
        // Column 1 holds the original file name of each document.
        EXPECT_EQ(ListTexts(*page.DocumentList(), 1),
                  (QStringList{QStringLiteral("świadectwo.pdf"), QStringLiteral("faktura.doc")}));
        added = editor.record.documents;
        // The stored bird knows its documents at once.
        EXPECT_EQ(TheDataStore().Pigeons().at(birdId_).documents.size(), 2u);

        // Nothing chosen: opening does nothing, deleting says so.
        page.RunCommand(CDodajGolebiaTab4::kOpenDocument);
        EXPECT_TRUE(seams::OpenedDocuments().empty());
        page.RunCommand(CDodajGolebiaTab4::kDeleteDocument);
        EXPECT_EQ(MessageTexts(), QStringList{QStringLiteral("Musisz wybrać dokument")});

        ChooseRow(page, CDodajGolebiaTab4::kDocumentList, 1);
        page.RunCommand(CDodajGolebiaTab4::kOpenDocument);
        ASSERT_EQ(seams::OpenedDocuments().size(), 1u);
        // The file opened is the program's stored copy, not the user's original.
        EXPECT_EQ(seams::OpenedDocuments()[0], StoredDocumentPath(added[1]));

        ChooseRow(page, CDodajGolebiaTab4::kDocumentList, 0);
        page.RunCommand(CDodajGolebiaTab4::kDeleteDocument);
        // Deleting clears the choice, and only the invoice row is left in the list.
        EXPECT_EQ(page.selectedDocument, -1);
        EXPECT_EQ(ListTexts(*page.DocumentList(), 1), QStringList{QStringLiteral("faktura.doc")});
        editor.RunCommand(IDOK);
    });
    ASSERT_EQ(added.size(), 2u);
    const PigeonRecord stored = StoredBird(birdId_);
    ASSERT_EQ(stored.documents.size(), 1u);
    // The survivor is the invoice, owned by the bird through id_wlasciciela. The certificate's
    // copied file is removed with its row.
    EXPECT_EQ(stored.documents[0].id, added[1].id);
    EXPECT_EQ(stored.documents[0].nazwa, u"faktura.doc");
    EXPECT_EQ(stored.documents[0].rozszerzenie, u"doc");
    EXPECT_EQ(stored.documents[0].id_wlasciciela, birdId_);
    EXPECT_FALSE(QFileInfo::exists(StoredDocumentPath(added[0])));
    QFile kept(StoredDocumentPath(added[1]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("faktura"));
    EXPECT_EQ(TheDataStore().Pigeons().at(birdId_).documents.size(), 1u);
}

// ---- treatments -------------------------------------------------------------------------------

// Answers the treatment editor: types the name, picks the kind and confirms.
seams::ModalHandler FillTreatment(const std::u16string& name, int kind,
                                  const char16_t* day = nullptr) {
    // The values are captured by copy because the handler runs later, inside the treatment
    // editor's modal run. A null day leaves the day field as the editor filled it.
    return [name, kind, day](Dialog& dialog) {
        dialog.SetItemText(CLeczenieSuplementacjaDodajZmien::kName, name);
        dialog.Combo(CLeczenieSuplementacjaDodajZmien::kKind)->SetCurSel(kind);
        if (day) dialog.SetItemText(CLeczenieSuplementacjaDodajZmien::kDay, day);
        dialog.RunCommand(IDOK);
        // Only the result when the editor was not ended by the OK above.
        return IDCANCEL;
    };
}

TEST_F(BirdEditorPagesTest, TreatmentsAreStoredAtOnceAndEditedByTheirRow) {
    // A treatment stored earlier: kind 2 given at 14:05 on 3 March 2012.
    TreatmentRecord earlier;
    earlier.id_golebia = birdId_;
    earlier.nazwa = u"Baytril";
    earlier.kategoria = 2;
    earlier.dawka = u"1 ml";
    earlier.data_podania = *MakeLocalTime(3, 3, 2012, 14, 5, 0);
    ASSERT_TRUE(TheDataStore().WriteTreatment(WriteMode::Insert, earlier));

    RunEdit([&](CDodajGolebia& editor) {
        auto& page = PageOf<CDodajGolebiaTab5>(editor, kTreatmentsTab);
        ListView& list = *page.TreatmentList();
        ASSERT_EQ(list.GetItemCount(), 1);
        // Column 1 is the name, column 2 the given time as day/month/two-digit year and time,
        // column 3 the kind's name (kind 2 shows "Lek"), and column 4 the dose.
        EXPECT_EQ(list.GetItemText(0, 1), QStringLiteral("Baytril"));
        EXPECT_EQ(list.GetItemText(0, 2), QStringLiteral("03/03/12, 14:05"));
        EXPECT_EQ(list.GetItemText(0, 3), QStringLiteral("Lek"));
        EXPECT_EQ(list.GetItemText(0, 4), QStringLiteral("1 ml"));

        seams::QueueModalHandler(FillTreatment(u"Paramyxo", 1));
        page.RunCommand(CDodajGolebiaTab5::kAdd);
        seams::QueueModalHandler(FillTreatment(u"Witaminy", 3));
        page.RunCommand(CDodajGolebiaTab5::kAdd);
        // A cancelled editor adds nothing.
        page.RunCommand(CDodajGolebiaTab5::kAdd);
        EXPECT_EQ(ListTexts(list, 1), (QStringList{QStringLiteral("Baytril"),
                                                   QStringLiteral("Paramyxo"),
                                                   QStringLiteral("Witaminy")}));
        // Kind 1 is shown as "Szczepionka".
        EXPECT_EQ(list.GetItemText(1, 3), QStringLiteral("Szczepionka"));

        // The second row goes; the new second row is the third treatment.
        ChooseRow(page, CDodajGolebiaTab5::kTreatmentList, 1);
        page.RunCommand(CDodajGolebiaTab5::kDelete);
        EXPECT_EQ(page.selectedTreatment, -1);
        page.RunCommand(CDodajGolebiaTab5::kEdit);  // nothing chosen: nothing opens
        ChooseRow(page, CDodajGolebiaTab5::kTreatmentList, 1);
        seams::QueueModalHandler([](Dialog& dialog) {
            // After the delete, row 1 is Witaminy, and the edit dialog opens filled with that
            // row's values.
            EXPECT_EQ(dialog.ItemText(CLeczenieSuplementacjaDodajZmien::kName), u"Witaminy");
            dialog.SetItemText(CLeczenieSuplementacjaDodajZmien::kDose, u"2 krople");
            dialog.RunCommand(IDOK);
            return IDCANCEL;
        });
        page.RunCommand(CDodajGolebiaTab5::kEdit);
        EXPECT_EQ(list.GetItemText(1, 4), QStringLiteral("2 krople"));
        editor.RunCommand(IDCANCEL);
    });
    // Paramyxo was deleted, so disk holds Baytril and Witaminy, the latter with the edited dose
    // and kind 3, bound to the bird by id_golebia.
    const PigeonRecord stored = StoredBird(birdId_);
    ASSERT_EQ(stored.treatments.size(), 2u);
    EXPECT_EQ(stored.treatments[0].nazwa, u"Baytril");
    EXPECT_EQ(stored.treatments[1].nazwa, u"Witaminy");
    EXPECT_EQ(stored.treatments[1].dawka, u"2 krople");
    EXPECT_EQ(stored.treatments[1].kategoria, 3);
    EXPECT_EQ(stored.treatments[1].id_golebia, birdId_);
    EXPECT_EQ(TheDataStore().Pigeons().at(birdId_).treatments.size(), 2u);
}

}  // namespace

// ---- keys -------------------------------------------------------------------------------------

namespace {

// Presses Enter and then Escape in every list, field and combo of every page, each page shown
// as the user would see it; answers how many controls were tried.
int PressEnterAndEscapeOnEveryPage(CDodajGolebia& editor) {
    int tried = 0;
    // Each page is selected before its controls are tried, so the controls are shown and can take
    // focus as the user would meet them.
    for (int tab = 0; tab < CDodajGolebiaTabCtrl::kPageCount; ++tab) {
        editor.TabCtrl()->SelectTab(tab);
        CDodajGolebiaPage* page = editor.TabCtrl()->PageAt(tab);
        for (QWidget* control : page->findChildren<QWidget*>()) {
            const bool takesKeys = qobject_cast<QLineEdit*>(control) ||
                                   qobject_cast<QAbstractItemView*>(control) ||
                                   qobject_cast<QComboBox*>(control) ||
                                   qobject_cast<QPlainTextEdit*>(control);
            // Combo drop-downs are windows of their own.
            if (!takesKeys || control->window() != &editor || !control->isVisibleTo(page)) continue;
            // Focus is set first so the key goes to this control, as when the user has clicked
            // into it.
            control->setFocus();
            QTest::keyClick(control, Qt::Key_Return);
            QTest::keyClick(control, Qt::Key_Escape);
            ++tried;
            // Stops once the editor has ended, since keys sent after that no longer test the open
            // window.
            if (editor.HasEnded()) return tried;
        }
    }
    return tried;
}

std::size_t BirdsOnDisk() {
    // Counts birds in a fresh store, so only birds written to disk are counted.
    CDataStore fresh;
    fresh.LoadLofts();
    fresh.LoadPigeonsDb(-1);
    return fresh.Pigeons().size();
}

}  // namespace

TEST_F(BirdEditorPagesTest, EnterAndEscapeOnThePagesNeitherSaveNorCloseNorAddBirds) {
    RunEdit([&](CDodajGolebia& editor) {
        editor.show();
        editor.TabCtrl()->Tab1()->SetDlgItemText(CDodajGolebiaTab1::kName, QStringLiteral("Nowa"));
        // At least 12 controls must have taken the keys, so the check cannot pass by reaching
        // nothing.
        EXPECT_GE(PressEnterAndEscapeOnEveryPage(editor), 12);
        EXPECT_FALSE(editor.HasEnded());
        // Escape left the typed name in place and did not close the window.
        EXPECT_EQ(editor.TabCtrl()->Tab1()->GetDlgItemText(CDodajGolebiaTab1::kName),
                  QStringLiteral("Nowa"));
    });
    EXPECT_EQ(StoredBird(birdId_).nazwa, u"");  // the half-typed name was not saved

    // With "keep the window open" ticked each Enter used to add another identical bird.
    RunAdd([&](CDodajGolebia& editor) {
        editor.show();
        editor.CheckDlgButton(CDodajGolebia::kKeepOpenBox, 1);
        editor.TabCtrl()->Tab1()->SetDlgItemText(CDodajGolebiaTab1::kRing, QStringLiteral("5150"));
        // The count is not checked here; only the result on disk matters.
        PressEnterAndEscapeOnEveryPage(editor);
        EXPECT_FALSE(editor.HasEnded());
    });
    // Only SetUp's bird is on disk, and no message box was shown either.
    EXPECT_EQ(BirdsOnDisk(), 1u);
    EXPECT_TRUE(seams::MessageBoxCalls().empty());
}
