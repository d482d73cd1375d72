// The preview panel under the bird list: the summary and its stored short description, the
// pedigree slots, partners and their young, siblings of the brood and of the same parents, and
// how the bird list page shows one tab at a time and hands each the selected bird.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <ostream>

#include "BufferedDC.h"
#include "ColumnLayout.h"
#include "ControlKinds.h"
#include "DataStore.h"
#include "Dialog.h"
#include "DodajGolebia.h"
#include "DrukujKarteMiotu.h"
#include "EksportListyDoHTML.h"
#include "Globals.h"
#include "ListView.h"
#include "MainDialog.h"
#include "PanelPodgladuTab1.h"
#include "PanelPodgladuTab2.h"
#include "PanelPodgladuTab3.h"
#include "PanelPodgladuTab4.h"
#include "PanelPodgladuTab5.h"
#include "PictureBox.h"
#include "PredkoscGolebia.h"
#include "PrzeniesPsa.h"
#include "TransparentStatic.h"
#include "Places.h"
#include "Seams.h"
#include "Settings.h"
#include "SharedRoutines.h"
#include "StandardControls.h"
#include "WindowTestSupport.h"
#include "UstawOpis.h"
#include "ZakladkaListaPsow.h"

// Checks the preview tabs under the bird list against a real data store. The fixture's helpers
// insert birds, pairs with their young, flights with results and photos, and LoadLoft then loads a
// loft. Each tab is built alone by MakeTab or reached on the page opened by Open. Data must be
// written before LoadLoft, because the load counts results into a bird's statistics. Modal editors
// and printouts are answered by handlers queued with seams::QueueModalHandler, and
// seams::ModalRuns records what opened, so "nothing opened" is checked as an unchanged count.
// PrintTo gives googletest a readable, double-quoted form of QString values in failed comparisons.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Reads the description column straight from the pigeons database file rather than through the
// store, so a test can tell what reached the disk apart from what the store holds in memory. A
// missing row yields "<no row>", so a lost bird fails the comparison instead of matching an empty
// text.
Text StoredDescription(int pigeonId) {
    SqlDatabase db(PigeonsDbPath());
    SqlStatement st = db.Prepare(u"SELECT krotkiopis FROM pigeons WHERE id = " + NumberText(pigeonId));
    return st.NextRow() ? st.String(0) : Text(u"<no row>");
}

// Fixture adding data helpers to MainWindowTest. Every helper writes through TheDataStore and
// checks each write with a non-fatal EXPECT, so a failed write still returns and the test fails
// later at its own checks.
class PreviewPanelTest : public MainWindowTest {
protected:
    // The base teardown runs first, then the store is loaded with loft -1, so no loft loaded by
    // this test stays loaded in the store.
    void TearDown() override {
        MainWindowTest::TearDown();
        TheDataStore().LoadPigeonsDb(-1);
    }

    // A bird with its parents and sex, in no category.
    static int AddBird(const Text& ring, const Text& name = u"", int father = 0, int mother = 0,
                       int sex = 0, int loft = 0) {
        // Every bird gets the same country, branch and year, so its shown ring reads "PL 0123 24 "
        // followed by the ring given here, as all expected texts below assume.
        PigeonRecord bird;
        bird.id_hodowli = loft;
        bird.kraj = u"PL";
        bird.oddzial = u"0123";
        bird.rocznik = u"24";
        bird.nr_obraczki = ring;
        bird.nazwa = name;
        bird.id_ojca = father;
        bird.id_matki = mother;
        bird.plec = sex;
        EXPECT_TRUE(TheDataStore().WritePigeon(WriteMode::Insert, bird));
        // The id is read from the record after the insert. Tests pass it on as the father or
        // mother of later birds, so parents must be added before their young.
        return bird.id;
    }

    // A pair of a loft with its young, in the order given.
    static int AddPair(int loft, int male, int female, Time64 paired, std::vector<int> young) {
        // The pair is written first because each young row needs pair.id. The young are then
        // written one row each in the order given, and tab 3's litter print and tab 4's print list
        // repeat that order.
        PairRecord pair{.id_hodowli = loft, .id_samca = male, .id_samicy = female,
                        .DataParowania = paired};
        EXPECT_TRUE(TheDataStore().WritePair(WriteMode::Insert, pair));
        for (int bird : young) {
            YoungRecord row{.id_golebia = bird, .id_pary = pair.id, .id_hodowli = loft};
            EXPECT_TRUE(TheDataStore().WriteYoung(WriteMode::Insert, row));
        }
        return pair.id;
    }

    // One 100 km flight of the loft per result of the bird, each flown in the given seconds;
    // a load counts them into the bird's statistics.
    static void AddResults(int loft, int bird, const std::vector<int>& seconds) {
        for (int flown : seconds) {
            // Each result gets a flight of its own, all 100 km with the same departure time.
            // Arrival is departure plus the given seconds, so 4000 s gives 100000 m / (4000/60)
            // min = 1500 m/min.
            FlightRecord flight;
            flight.id_hodowli = loft;
            flight.miejscowosc = u"Opole";
            flight.odleglosckm = 100;
            flight.czasodlotu = *MakeLocalTime(1, 6, 2024, 6);
            EXPECT_TRUE(TheDataStore().WriteFlight(WriteMode::Insert, flight));
            FlightResultEntry result;
            result.id_lotu = flight.id;
            result.id_hodowli = loft;
            result.id_golebia = bird;
            result.nr_konkursu = 1;
            result.DataCzasPrzylotu = flight.czasodlotu + flown;
            EXPECT_TRUE(TheDataStore().WriteFlightResult(WriteMode::Insert, result));
        }
    }

    // Both databases of the loft are loaded. Tests call this after their writes, because the
    // statistics shown on tabs 1 and 3 are counted at load time.
    static void LoadLoft(int loft) {
        TheDataStore().LoadPigeonsDb(loft);
        TheDataStore().LoadExtraDb(loft);
    }

    // Create(nullptr) builds the tab with no parent before it is sized and shown; it must be shown
    // for the visibility and geometry checks to mean anything. The default height of 430 is the
    // height the page gives tab 5 below.
    template <class Tab>
    static std::unique_ptr<Tab> MakeTab(int width = 900, int height = 430) {
        auto tab = std::make_unique<Tab>();
        tab->Create(nullptr);
        tab->resize(width, height);
        tab->show();
        return tab;
    }

    Text AddPhoto(int pigeonId, int width, int height) {
        // The file name joins the bird's id and the image width, so two photos of one bird only
        // get distinct names if their widths differ, as the 30 and 60 wide photos below do.
        const QString source = folder_.filePath(QStringLiteral("in-%1-%2.png").arg(pigeonId).arg(width));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        EXPECT_TRUE(image.save(source));
        PhotoRecord photo{.id_golebia = pigeonId, .path = source.toStdU16String(),
                          .rozszerzenie = u"png"};
        EXPECT_TRUE(TheDataStore().AddPhoto(photo));
        // Returns the images folder joined with the file name of the record as it stands after
        // AddPhoto.
        return JoinPath(ImagesFolder(), photo.FileName());
    }
};

// ---- tab 1 ----------------------------------------------------------------------------------------

TEST_F(PreviewPanelTest, SummaryNamesTheBirdItsParentsAndItsResults) {
    const int loft = AddLoft(u"Gołębnik");
    const int father = AddBird(u"1", u"Ojciec", 0, 0, 1);
    const int bird = AddBird(u"3", u"Ala", father, 0, 2);
    const int plain = AddBird(u"4");
    AddResults(loft, bird, {4000, 4800, 5000});  // 1500, 1250 and 1200 m/min
    LoadLoft(loft);
    auto tab = MakeTab<CPanelPodgladuTab1>(939, 134);

    // With -1 no bird is shown, and the three lines and the description box fall back to fixed
    // texts.
    tab->ShowPigeon(-1);
    EXPECT_EQ(tab->GetDlgItemText(1121), "Nie wybrano gołębia");
    EXPECT_EQ(tab->GetDlgItemText(1122), "Brak informacji o ojcu ");
    EXPECT_EQ(tab->GetDlgItemText(1123), "Brak informacji o matce");   // no trailing blank here
    EXPECT_EQ(tab->GetDlgItemText(1174), "Opis gołębia jest dostępny \n po jego wybraniu z listy...");

    tab->ShowPigeon(bird);
    EXPECT_EQ(tab->GetDlgItemText(1121), "PL 0123 24 3 [Ala]");
    EXPECT_EQ(tab->GetDlgItemText(1122), "PL 0123 24 1 [Ojciec]");
    EXPECT_EQ(tab->GetDlgItemText(1123), "Brak informacji o matce ");  // a missing mother: with it
    // The count holds the number of results. The three speeds 1500, 1250 and 1200 sum to 3950, and
    // the mean 1316.67 is cut to 1316, not rounded to 1317.
    EXPECT_EQ(tab->GetDlgItemText(1186), "3");
    EXPECT_EQ(tab->GetDlgItemText(1184), "1316");   // 3950 / 3, whole metres per minute

    // A bird with no results shows "0" for both figures rather than leaving them empty.
    tab->ShowPigeon(plain);
    EXPECT_EQ(tab->GetDlgItemText(1186), "0");
    EXPECT_EQ(tab->GetDlgItemText(1184), "0");

}

TEST_F(PreviewPanelTest, ShortDescriptionIsStoredAsTypedAndShownOnlyOnceStored) {
    const int loft = AddLoft(u"Gołębnik");
    const int bird = AddBird(u"7");
    LoadLoft(loft);
    auto tab = MakeTab<CPanelPodgladuTab1>(939, 134);
    // The text mixes quotes, semicolons and SQL words, so equality after reading the file back
    // shows the save kept the text literally.
    const Text typed = u"Szybki; 'as' \"nr 1\" -- DROP TABLE pigeons;";
    // Builds a handler that fills the editor's edit box, clicks OK and returns IDOK, as a user
    // typing and confirming would.
    auto type = [](const Text& text) {
        return [text](Dialog& window) {
            window.SetItemText(CUstawOpis::kDescriptionEdit, text);
            window.Fire(IDOK, Notification::Clicked);
            return IDOK;
        };
    };

    // No bird shown: the editor does not open.
    tab->ShowPigeon(-1);
    tab->Fire(CPanelPodgladuTab1::kEditDescriptionButton, Notification::Clicked);
    EXPECT_TRUE(seams::ModalRuns().empty());

    tab->ShowPigeon(bird);
    seams::QueueModalHandler(type(typed));
    tab->Fire(CPanelPodgladuTab1::kEditDescriptionButton, Notification::Clicked);
    // One save is checked in three places: the file, the store's record and the shown box must all
    // carry the typed text.
    EXPECT_EQ(StoredDescription(bird), typed);
    EXPECT_EQ(TheDataStore().Pigeons().at(bird).krotkiopis, typed);
    EXPECT_EQ(tab->ItemText(1174), typed);

    // The editor starts with the stored text; cancelling changes nothing.
    seams::QueueModalHandler([&](Dialog& window) {
        EXPECT_EQ(window.ItemText(CUstawOpis::kDescriptionEdit), typed);
        return IDCANCEL;
    });
    tab->Fire(CPanelPodgladuTab1::kEditDescriptionButton, Notification::Clicked);
    EXPECT_EQ(StoredDescription(bird), typed);

    // A file that refuses the change: the old text stays everywhere and the user is told.
    const QString db = QString::fromStdU16String(PigeonsDbPath());
    // The database is moved aside and a folder is made at its path, so the next description save
    // fails; the expected message names the folder.
    ASSERT_TRUE(QFile::rename(db, db + ".away"));
    ASSERT_TRUE(QDir().mkpath(db));
    seams::QueueModalHandler(type(u"Inny opis"));
    tab->Fire(CPanelPodgladuTab1::kEditDescriptionButton, Notification::Clicked);
    EXPECT_EQ(MessageTexts(), QStringList{"Nie udało się zapisać opisu gołębia (pigeons.db: w tym miejscu jest "
                                          "folder, a nie plik)."});
    // After the failed save, neither the store nor the shown box takes the new text.
    EXPECT_EQ(TheDataStore().Pigeons().at(bird).krotkiopis, typed);
    EXPECT_EQ(tab->ItemText(1174), typed);
    // The folder is removed before the file is renamed back, since the rename needs the path free.
    // The final read shows the earlier save survived in the file.
    ASSERT_TRUE(QDir(db).removeRecursively());
    ASSERT_TRUE(QFile::rename(db + ".away", db));
    EXPECT_EQ(StoredDescription(bird), typed);
}

// A wide tab keeps the figures at its right edge and gives the room to the bird's and parents'
// lines; what still does not fit ends in "…" with the whole text as the tooltip. The speed box
// moves with its figure.
TEST_F(PreviewPanelTest, AWideSummaryGivesItsRoomToTheLinesAndCutsWhatStillDoesNotFit) {
    const int loft = AddLoft(u"Gołębnik");
    const int father = AddBird(u"PL-012343", u"Żółtodzioby Książę Ćmielowskich z Wrocławia", 0, 0, 1);
    const int bird = AddBird(u"PL-0123456789", u"Żółtodzioby Błyskawica Wielkopolskich Przestworzy",
                             father);
    AddResults(loft, bird, {4000});
    LoadLoft(loft);
    // At 939 wide the long ring and name do not fit, so the bird's line ends in the ellipsis
    // character U+2026.
    auto tab = MakeTab<CPanelPodgladuTab1>(939, 134);
    tab->ShowPigeon(bird);
    auto* line = tab->ItemAs<CTransparentStatic>(CPanelPodgladuTab1::kBirdLabel);
    const QString whole = line->text();
    // The speed label's place at the template width is kept for comparison after the resize.
    const QRect speedAtTemplate = tab->Item(CPanelPodgladuTab1::kSpeedLabel)->geometry();
    EXPECT_TRUE(line->ShownText().endsWith(QChar(0x2026))) << line->ShownText().toStdString();

    tab->resize(1305, 134);
    // Widening by 1305 - 939 = 366 pixels moves the speed label right by exactly 366, so the
    // figures stay anchored to the right edge.
    EXPECT_EQ(tab->Item(CPanelPodgladuTab1::kSpeedLabel)->geometry(), speedAtTemplate.translated(366, 0));
    for (int id : {CPanelPodgladuTab1::kBirdLabel, CPanelPodgladuTab1::kFatherLabel,
                   CPanelPodgladuTab1::kMotherLabel}) {
        auto* label = tab->ItemAs<CTransparentStatic>(id);
        EXPECT_GT(label->width(), 900);
        // Each line must end left of the flight count label, so the widened lines never run under
        // the figures.
        EXPECT_LT(label->geometry().right(), tab->Item(CPanelPodgladuTab1::kFlightCountLabel)->x());
        EXPECT_EQ(label->ShownText(), label->text()) << id;
    }
    EXPECT_EQ(line->ShownText(), whole);

    // A longer name brings the cut back even on the wide tab.
    ChangeBird(bird, [](PigeonRecord& b) { b.nazwa += u", wnuk Błyskawicy Śląskiej z Gór Sowich"; });
    tab->ShowPigeon(bird);
    line->grab();   // paints, which sets the tooltip
    EXPECT_TRUE(line->ShownText().endsWith(QChar(0x2026)));
    // The cut text, ellipsis included, must fit within the label's contents width.
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->ShownText()), line->contentsRect().width());
    EXPECT_EQ(line->toolTip(), line->text());

    // A click on the figure's new place opens the speed; its old place is only background now.
    QTest::mouseClick(tab.get(), Qt::LeftButton, {}, QPoint(780, 100));
    EXPECT_TRUE(seams::ModalRuns().empty());
    // The handler is queued before the click so the dialog the click opens is answered at once.
    seams::QueueModalHandler([](Dialog&) { return IDOK; });
    // SpeedBox gives the area that reacts to clicks. Its centre opens CPredkoscGolebia, and the
    // area must overlap the moved speed label.
    QTest::mouseClick(tab.get(), Qt::LeftButton, {}, tab->SpeedBox().ToQRect().center());
    ASSERT_EQ(seams::ModalRuns().size(), 1u);
    EXPECT_EQ(seams::ModalRuns()[0].templateId, CPredkoscGolebia::kTemplateId);
    EXPECT_TRUE(tab->SpeedBox().ToQRect().intersects(tab->Item(CPanelPodgladuTab1::kSpeedLabel)->geometry()));
}

// ---- tab 2 ----------------------------------------------------------------------------------------

TEST_F(PreviewPanelTest, PedigreeFillsMotherBeforeFatherAndLeavesMissingParentsEmpty) {
    const int loft = AddLoft(u"Gołębnik");
    const int mothersMother = AddBird(u"10", u"Babcia", 0, 0, 2);
    const int mother = AddBird(u"11", u"Mama", 0, mothersMother, 2);
    const int father = AddBird(u"12", u"", 0, 0, 1);
    const int bird = AddBird(u"13", u"Młody", father, mother);
    // The mother's two photos, 30 x 20 and 60 x 40, show by their sizes which picture box holds
    // which.
    AddPhoto(mother, 30, 20);
    AddPhoto(mother, 60, 40);
    LoadLoft(loft);  // the colour map holds 0 -> " " after a load
    auto tab = MakeTab<CPanelPodgladuTab2>(1100, 430);

    tab->ShowPigeon(bird);
    // Seven slots: the bird, its mother, its father, then the grandparents with the mother's
    // mother first. Parents the records lack stay as records with id 0.
    std::vector<int> slotIds;
    for (const PigeonRecord& slot : tab->PedigreeSlots()) slotIds.push_back(slot.id);
    EXPECT_EQ(slotIds, (std::vector<int>{bird, mother, father, mothersMother, 0, 0, 0}));
    // A named bird shows ring and name on two lines with a blank after the name; the nameless
    // father shows only the ring.
    EXPECT_EQ(tab->GetDlgItemText(1148), "PL 0123 24 13\nMłody ");
    EXPECT_EQ(tab->GetDlgItemText(1100), "PL 0123 24 11\nMama ");
    EXPECT_EQ(tab->GetDlgItemText(1101), "PL 0123 24 12");
    EXPECT_EQ(tab->GetDlgItemText(1102), "PL 0123 24 10\nBabcia ");
    EXPECT_EQ(tab->GetDlgItemText(1103), "   ");   // the mother's father: an empty record
    EXPECT_EQ(tab->GetDlgItemText(1105), "   ");
    // At first the bird itself is the selected slot.
    EXPECT_EQ(tab->SelectedPigeonId(), bird);

    // The mother's button shows her two photographs; the panel is there on a wide tab.
    tab->Fire(1100, Notification::Clicked);
    EXPECT_EQ(tab->SelectedPigeonId(), mother);
    // The photos appear in the boxes in the order they were added.
    EXPECT_EQ(tab->ItemAs<CPictureBox>(1125)->Image()->size(), QSize(30, 20));
    EXPECT_EQ(tab->ItemAs<CPictureBox>(1126)->Image()->size(), QSize(60, 40));
    EXPECT_EQ(tab->GetDlgItemText(1252), "PL 0123 24 11\nMama ");
    EXPECT_TRUE(tab->Item(1125)->isVisible());
    // Edit opens CDodajGolebia in Edit mode with the selected slot's record, here the mother.
    seams::QueueModalHandler([&](Dialog& window) {
        EXPECT_EQ(static_cast<CDodajGolebia&>(window).record.id, mother);
        EXPECT_EQ(static_cast<CDodajGolebia&>(window).mode, EditorMode::Edit);
        return IDCANCEL;
    });
    tab->Fire(CPanelPodgladuTab2::kEditButton, Notification::Clicked);
    ASSERT_EQ(seams::ModalRuns().size(), 1u);
    EXPECT_EQ(seams::ModalRuns()[0].templateId, CDodajGolebia::kTemplateId);

    // An empty slot: default photos, and nothing to edit.
    tab->Fire(1105, Notification::Clicked);
    // An empty slot selects id 0 and its photo boxes hold the 214 x 148 default image. Edit opens
    // nothing, so the run count stays at 1.
    EXPECT_EQ(tab->SelectedPigeonId(), 0);
    EXPECT_EQ(tab->ItemAs<CPictureBox>(1125)->Image()->size(), QSize(214, 148));
    tab->Fire(CPanelPodgladuTab2::kEditButton, Notification::Clicked);
    EXPECT_EQ(seams::ModalRuns().size(), 1u);

    // No bird: the pedigree stays, but there is no bird to edit.
    tab->ShowPigeon(-1);
    // ShowPigeon(-1) keeps the slots of the last bird but clears the bird that edit would open.
    EXPECT_EQ(tab->PedigreeSlots()[0].id, bird);
    EXPECT_EQ(tab->GetDlgItemText(1148), "PL 0123 24 13\nMłody ");
    tab->Fire(CPanelPodgladuTab2::kEditButton, Notification::Clicked);
    EXPECT_EQ(seams::ModalRuns().size(), 1u);

    // A narrow tab has no room for the photo panel.
    tab->resize(900, 430);
    // At 900 wide both photo boxes hide while the slot buttons stay.
    EXPECT_FALSE(tab->Item(1125)->isVisible());
    EXPECT_FALSE(tab->Item(1127)->isVisible());
    EXPECT_TRUE(tab->Item(1148)->isVisible());
}

// Long rings and names in the pedigree: each button holds its ring and name on their own lines,
// the ring cut in its middle so that the grandparents' rings still differ, and the photo
// panel's ring, name and colour take the width of the tab and end in "…" beyond it.
TEST_F(PreviewPanelTest, LongRingsAndNamesKeepToTheirLinesOnTheButtonsAndInThePanel) {
    const int loft = AddLoft(u"Gołębnik");
    CDataStore& store = TheDataStore();
    // A colour with a long name is added with 0 as its first argument; its id is taken as the
    // newest in the colour names.
    ASSERT_TRUE(store.AddColour(
        0, u"niebieski nakrapiany z białymi lotkami, ciemnym ogonem i szarym pasem na skrzydłach"));
    const int colour = NewestId(store.ColourNames());
    const int gm = AddBird(u"PL-010001", u"Żywiołowa Królowa Śląskich Przestworzy", 0, 0, 2);
    const int gf = AddBird(u"PL-010002", u"Ćmielowski Książę Błękitnych Przestworzy", 0, 0, 1);
    // Both parents share gf and gm, so the four grandparent slots hold only two distinct birds.
    const int mother = AddBird(u"PL-010003", u"Świetlista Gwiazda", gf, gm, 2);
    const int father = AddBird(u"PL-010004", u"Żółtodzioby Wędrowiec", gf, gm, 1);
    const int bird = AddBird(u"PL-0123456789", u"Żółtodzioby Błyskawica Wielkopolskich Przestworzy",
                             father, mother);
    ChangeBird(bird, [&](PigeonRecord& b) { b.id_koloru = colour; });
    LoadLoft(loft);
    auto tab = MakeTab<CPanelPodgladuTab2>(1305, 430);
    tab->ShowPigeon(bird);

    QStringList grandparentRings;
    for (int slot = 0; slot < CPanelPodgladuTab2::kSlotCount; ++slot) {
        const int id = CPanelPodgladuTab2::kSlotButtons[slot];
        auto* button = tab->Button(id);
        // Widths are measured with the stock GUI font when one exists, else with the button's own
        // font.
        const QFontMetrics metrics(StockFont(DEFAULT_GUI_FONT).value_or(button->font()));
        const QStringList lines = button->text().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.size(), 2) << id;
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), button->width()) << line.toStdString();
        // Any button whose text was cut must carry a tooltip.
        if (button->text().contains(QChar(0x2026))) {
            EXPECT_FALSE(button->toolTip().isEmpty()) << id;
        }
        // Slots from kMothersMother on are the four grandparents, and only their first line, the
        // ring, is kept.
        if (slot >= CPanelPodgladuTab2::kMothersMother) grandparentRings << lines[0];
    }
    EXPECT_EQ(grandparentRings.size(), 4);
    EXPECT_EQ(grandparentRings.removeDuplicates(), 2);   // two grandmothers, two grandfathers alike
    // After the cut the rings keep their last digits, so the grandmother's 010001 and the
    // grandfather's 010002 still differ; the mother's mother comes first.
    EXPECT_TRUE(grandparentRings[0].endsWith(QStringLiteral("010001"))) << grandparentRings[0].toStdString();
    EXPECT_TRUE(grandparentRings[1].endsWith(QStringLiteral("010002"))) << grandparentRings[1].toStdString();

    auto* ring = tab->ItemAs<CTransparentStatic>(CPanelPodgladuTab2::kRingLabel);
    auto* colourLine = tab->ItemAs<CTransparentStatic>(CPanelPodgladuTab2::kColourLabel);
    for (CTransparentStatic* label : {ring, colourLine}) {
        // Each label is wider than 600, ends at least 10 pixels inside the tab's right edge, and
        // is uncut at 1305 wide.
        EXPECT_GT(label->width(), 600);
        EXPECT_LE(label->geometry().right(), tab->width() - 10);
        EXPECT_EQ(label->ShownText(), label->text());
    }
    EXPECT_EQ(ring->ShownText(), QStringLiteral("PL 0123 24 PL-0123456789\n"
                                                "Żółtodzioby Błyskawica Wielkopolskich Przestworzy "));
    // The two lines are measured unwrapped inside a large rectangle, and their height may exceed
    // the contents by at most one pixel.
    const QRect twoLines = ring->fontMetrics().boundingRect(QRect(0, 0, 2000, 2000), 0, ring->ShownText());
    EXPECT_LE(twoLines.height(), ring->contentsRect().height() + 1);

    // Just wide enough for the panel: each line cut on its own.
    tab->resize(1010, 430);
    ASSERT_TRUE(ring->isVisible());
    const QStringList lines = ring->ShownText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    // The first line still starts with the whole ring and the second with the name's first word,
    // so each line is cut on its own at its end and the lines never merge.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("PL 0123 24 PL-0123456789")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Żółtodzioby")));
    EXPECT_TRUE(lines[1].endsWith(QChar(0x2026)));
    EXPECT_TRUE(colourLine->ShownText().endsWith(QChar(0x2026)));
    for (CTransparentStatic* label : {ring, colourLine}) {
        // grab paints the label, which sets the tooltip to the whole text.
        label->grab();
        EXPECT_EQ(label->toolTip(), label->text());
        for (const QString& shown : label->ShownText().split(QLatin1Char('\n')))
            EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
    }
}

// ---- tab 3 ----------------------------------------------------------------------------------------

TEST_F(PreviewPanelTest, PartnersOfTheLoadedLoftWithTheirYoung) {
    const int loft = AddLoft(u"Gołębnik");
    const int other = AddLoft(u"Drugi");
    const int male = AddBird(u"1", u"Samiec", 0, 0, 1);
    const int first = AddBird(u"2", u"Ala", 0, 0, 2);
    const int second = AddBird(u"3", u"", 0, 0, 2);
    const int elsewhere = AddBird(u"4", u"", 0, 0, 2);
    const int y1 = AddBird(u"21", u"", male, first, 2);
    const int y2 = AddBird(u"22", u"", male, first, 1);
    const int y3 = AddBird(u"23", u"Trzeci", male, second);
    // The first pair has a pairing date in 2023 and the second kNoDate; the third belongs to the
    // other loft.
    AddPair(loft, male, first, *MakeLocalTime(1, 3, 2023), {y1, y2});
    AddPair(loft, male, second, kNoDate, {y3});
    AddPair(other, male, elsewhere, *MakeLocalTime(1, 3, 2022), {});
    AddResults(loft, y3, {3600, 3600, 3600, 3600});
    LoadLoft(loft);
    // The short description is written after the load and still appears in the young list below.
    ASSERT_TRUE(TheDataStore().WritePigeonShortDescription(y3, u"Dobry lotnik"));
    auto tab = MakeTab<CPanelPodgladuTab3>();

    tab->ShowPigeon(male);
    ListBoxControl* partners = tab->ListBox(CPanelPodgladuTab3::kPartnerList);
    ASSERT_EQ(partners->GetCount(), 2);   // the other loft's pair is not listed
    // Each partner is listed as the pairing year in brackets, or empty brackets for kNoDate, then
    // ring and name.
    EXPECT_EQ(partners->GetText(0), "[2023] PL 0123 24 2 [Ala]");
    EXPECT_EQ(partners->GetText(1), "[] PL 0123 24 3");
    EXPECT_EQ(tab->GetDlgItemText(1186), "2");   // partners
    EXPECT_EQ(tab->GetDlgItemText(1185), "3");   // young of both pairs

    // The female sees the male as her partner.
    tab->ShowPigeon(second);
    ASSERT_EQ(partners->GetCount(), 1);
    EXPECT_EQ(partners->GetText(0), "[] PL 0123 24 1 [Samiec]");
    EXPECT_EQ(tab->GetDlgItemText(1185), "1");

    tab->ShowPigeon(male);
    EXPECT_EQ(MessageTexts(), QStringList{});
    // Printing with no partner chosen only shows a message.
    tab->Fire(CPanelPodgladuTab3::kPrintButton, Notification::Clicked);
    EXPECT_EQ(MessageTexts(), QStringList{"Wybierz partnera z listy"});

    ListView* young = tab->List(CPanelPodgladuTab3::kOffspringList);
    // The tab applies a partner choice on the SelChange notification, so both SetCurSel and Fire
    // are needed.
    partners->SetCurSel(1);
    tab->Fire(CPanelPodgladuTab3::kPartnerList, Notification::SelChange);
    EXPECT_EQ(ListColumn(young, 1), QStringList{"PL 0123 24 23 [Trzeci]"});
    // Column 2 is the sex: empty for y3, whose sex was left 0, while sexes 2 and 1 read "Samica"
    // and "Samiec" below. Column 3 shows y3's four results.
    EXPECT_EQ(young->GetItemText(0, 2), "");
    EXPECT_EQ(young->GetItemText(0, 3), "4");
    EXPECT_EQ(young->GetItemText(0, 4), "Dobry lotnik");

    partners->SetCurSel(0);
    tab->Fire(CPanelPodgladuTab3::kPartnerList, Notification::SelChange);
    EXPECT_EQ(ListColumn(young, 1), (QStringList{"PL 0123 24 21", "PL 0123 24 22"}));
    EXPECT_EQ(ListColumn(young, 2), (QStringList{"Samica", "Samiec"}));
    // The chosen pair's young print as a litter list, cock first, young in their order.
    seams::QueueModalHandler([&](Dialog& window) {
        auto& card = static_cast<CDrukujKarteMiotu&>(window);
        EXPECT_EQ(card.title, u"Wydruk listy potomków");
        EXPECT_EQ(std::make_pair(card.maleId, card.femaleId), std::make_pair(male, first));
        EXPECT_EQ(card.youngIds, (std::vector<int>{y1, y2}));
        return IDCANCEL;
    });
    tab->Fire(CPanelPodgladuTab3::kPrintButton, Notification::Clicked);
    ASSERT_EQ(seams::ModalRuns().size(), 1u);
    // seams::Reset clears the recorded runs so later checks start from zero.
    seams::Reset();
    young->SelectRow(1);
    tab->Fire(CPanelPodgladuTab3::kOffspringList, Notification::Clicked);
    // The clicked row becomes the selected offspring index.
    EXPECT_EQ(tab->SelectedOffspring(), 1);

    // Another partner forgets the chosen young bird.
    partners->SetCurSel(1);
    tab->Fire(CPanelPodgladuTab3::kPartnerList, Notification::SelChange);
    EXPECT_EQ(tab->SelectedOffspring(), -1);
    // Both buttons need a chosen young bird. With none, they open nothing, and the last message is
    // the edit button's.
    tab->Fire(CPanelPodgladuTab3::kFamilyTreeButton, Notification::Clicked);
    tab->Fire(CPanelPodgladuTab3::kEditButton, Notification::Clicked);
    EXPECT_EQ(MessageTexts().last(), "Musisz wybrać gołębia z listy potomków");
    EXPECT_TRUE(seams::ModalRuns().empty());

    // No bird: empty lists and counts.
    tab->ShowPigeon(-1);
    // -1 empties both lists and sets both counts to "0".
    EXPECT_EQ(partners->GetCount(), 0);
    EXPECT_EQ(young->GetItemCount(), 0);
    EXPECT_EQ(tab->GetDlgItemText(1186), "0");
    EXPECT_EQ(tab->GetDlgItemText(1185), "0");
}

// ---- tab 4 ----------------------------------------------------------------------------------------

TEST_F(PreviewPanelTest, SiblingsOfTheBroodOrOfEveryPairOfTheSameParentsInAnyLoft) {
    const int loft = AddLoft(u"Gołębnik");
    const int other = AddLoft(u"Drugi");
    const int father = AddBird(u"1", u"", 0, 0, 1);
    const int mother = AddBird(u"2", u"", 0, 0, 2);
    const int stranger = AddBird(u"3", u"", 0, 0, 2);
    const int bird = AddBird(u"10", u"", father, mother);
    const int s1 = AddBird(u"11", u"", father, mother);
    const int s2 = AddBird(u"12", u"", father, mother);
    const int s3 = AddBird(u"13", u"", father, mother);
    const int s4 = AddBird(u"14", u"", father, mother);
    const int half = AddBird(u"15", u"", father, stranger);
    const int orphan = AddBird(u"16", u"", father, 0);
    // The bird sits second in its brood, between s1 and s2. s4 is the same parents' young in the
    // other loft; half and orphan have another mother or none.
    AddPair(loft, father, mother, kNoDate, {s1, bird, s2, s3});
    AddPair(other, father, mother, kNoDate, {s4});
    AddPair(loft, father, stranger, kNoDate, {half, orphan});
    LoadLoft(loft);
    auto tab = MakeTab<CPanelPodgladuTab4>();
    ListView* list = tab->List(CPanelPodgladuTab4::kSiblingList);
    ComboBox* source = tab->Combo(CPanelPodgladuTab4::kSourceCombo);

    tab->ShowPigeon(bird);
    // Source 0 is the bird's own brood: its young other than the bird, in pair order.
    EXPECT_EQ(source->GetCurSel(), 0);
    EXPECT_EQ(tab->SiblingIds(), (std::vector<int>{s1, s2, s3}));
    EXPECT_EQ(ListColumn(list, 1), (QStringList{"PL 0123 24 11", "PL 0123 24 12", "PL 0123 24 13"}));
    // The print list also holds the bird, at its place in the brood.
    EXPECT_EQ(tab->SiblingPrintIds(), (std::vector<int>{s1, bird, s2, s3}));

    source->SetCurSel(1);
    // Source 1 takes every pair of the same father and mother, here also the other loft's pair,
    // which appends s4.
    tab->Fire(CPanelPodgladuTab4::kSourceCombo, Notification::SelChange);
    EXPECT_EQ(tab->SiblingIds(), (std::vector<int>{s1, s2, s3, s4}));
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(tab->SiblingPrintIds(), (std::vector<int>{s1, bird, s2, s3, s4}));
    // The sibling list prints with the bird itself among them, under the bird's title.
    seams::QueueModalHandler([&](Dialog& window) {
        auto& list = static_cast<CEksportListyDoHTML&>(window);
        EXPECT_EQ(list.title, u"Wydruk rodzeństwa");
        EXPECT_EQ(list.birdIds, (std::vector<int>{s1, bird, s2, s3, s4}));
        // CEksportListyDoHTML receives the title, the birds in print order and the bird whose
        // siblings they are.
        EXPECT_EQ(list.siblingBird.id, bird);
        return IDCANCEL;
    });
    tab->Fire(CPanelPodgladuTab4::kPrintButton, Notification::Clicked);
    ASSERT_EQ(seams::ModalRuns().size(), 1u);
    seams::Reset();

    // Row k is sibling k: editing the chosen row opens that bird.
    list->SelectRow(3);
    tab->Fire(CPanelPodgladuTab4::kSiblingList, Notification::Clicked);
    seams::QueueModalHandler([&](Dialog& window) {
        EXPECT_EQ(static_cast<CDodajGolebia&>(window).record.id, s4);
        return IDCANCEL;
    });
    // Row 3 of the four is s4, so its record is the one edited.
    tab->Fire(CPanelPodgladuTab4::kEditButton, Notification::Clicked);
    EXPECT_EQ(seams::ModalRuns().size(), 1u);

    // Showing a bird again starts with the brood and no row chosen.
    tab->ShowPigeon(s4);
    EXPECT_EQ(source->GetCurSel(), 0);
    EXPECT_TRUE(tab->SiblingIds().empty());   // its own brood has nobody else
    EXPECT_EQ(tab->SelectedRow(), -1);
    // With no row chosen, only the edit button's message is recorded and no dialog opens beyond
    // the earlier one.
    tab->Fire(CPanelPodgladuTab4::kFamilyTreeButton, Notification::Clicked);
    tab->Fire(CPanelPodgladuTab4::kEditButton, Notification::Clicked);
    EXPECT_EQ(MessageTexts(), QStringList{"Musisz wybrać gołębia z listy rodzeństwa."});
    EXPECT_EQ(seams::ModalRuns().size(), 1u);

    // Without a mother there are no siblings to look for in either list, nor to print.
    tab->ShowPigeon(orphan);
    // The orphan's mother is 0. Source 1 also finds nothing, and the print list stays empty too.
    EXPECT_TRUE(tab->SiblingIds().empty());
    source->SetCurSel(1);
    tab->Fire(CPanelPodgladuTab4::kSourceCombo, Notification::SelChange);
    EXPECT_TRUE(tab->SiblingIds().empty());
    EXPECT_TRUE(tab->SiblingPrintIds().empty());
}

// ---- on the bird list page --------------------------------------------------------------------------

TEST_F(PreviewPanelTest, ThePageShowsOneTabAtATimeAndHandsEachTheSelectedBird) {
    const int loft = AddLoft(u"Gołębnik");
    CategoryRecord category{.id_hodowli = loft, .nazwakategorii = u"Lotne"};
    ASSERT_TRUE(TheDataStore().WriteCategory(WriteMode::Insert, category));
    const int bird = AddBird(u"5", u"Ala");
    ASSERT_TRUE(TheDataStore().AddPigeonToCategory(category.id, bird));
    {
        // A layout with only the ring column, 80 pixels wide, is written before Open so the page's
        // list is built from it.
        ColumnLayoutFile layout;
        layout.codes = {ListColumnRing};
        layout.widths[ListColumnRing] = 80;
        ASSERT_TRUE(layout.Write(ListLayoutPath()));
    }
    Open(1400, 900);
    QTest::mouseClick(dialog_.get(), Qt::LeftButton, {}, QPoint(300, dialog_->ClientTop() + 80));
    CZakladkaListaPsow& page = *dialog_->BirdListPage();
    const int w = page.width();
    const int h = page.height();

    ASSERT_NE(page.previewTab1, nullptr);
    EXPECT_TRUE(page.previewTab1->isVisible());
    // Tab 1 sits 240 pixels from the left, 45 short of the right edge, 134 tall, and ends 162 -
    // 134 = 28 pixels above the page's bottom.
    EXPECT_EQ(page.previewTab1->geometry(), QRect(240, h - 162, w - 45 - 240, 134));
    for (int tab = 2; tab <= 5; ++tab) EXPECT_FALSE(page.PreviewTab(tab)->isVisible());
    EXPECT_EQ(page.previewTab1->GetDlgItemText(1121), "Nie wybrano gołębia");

    ListView* list = page.PigeonList();
    ASSERT_EQ(list->GetItemCount(), 1);
    // Clicking a cell of column 1 selects the row and hands the bird to every tab.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0, 1)).center());
    EXPECT_EQ(page.previewTab1->GetDlgItemText(1121), "PL 0123 24 5 [Ala]");
    EXPECT_EQ(page.previewTab2->PedigreeSlots()[0].id, bird);
    // The bird is in no pair, so tab 4's own pair has id 0.
    EXPECT_EQ(page.previewTab4->OwnPair().id, 0);
    EXPECT_EQ(page.previewTab5->ShownPigeonId(), bird);

    // "Wyniki lotów" on the strip: tab 5 alone, in the tall place under the short list.
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(900, h - 10));
    EXPECT_TRUE(page.previewTab5->isVisible());
    // Tab 5 is 430 tall, and 458 - 430 = 28 gives the same bottom as tab 1. The strip clicks at h
    // - 10 lie below that edge, at x 300, 600 and 900 for tabs 1, 3 and 5.
    EXPECT_EQ(page.previewTab5->geometry(), QRect(240, h - 458, w - 45 - 240, 430));
    for (int tab = 1; tab <= 4; ++tab) EXPECT_FALSE(page.PreviewTab(tab)->isVisible());
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(600, h - 10));
    EXPECT_TRUE(page.previewTab3->isVisible());
    EXPECT_FALSE(page.previewTab5->isVisible());
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(300, h - 10));
    EXPECT_TRUE(page.previewTab1->isVisible());
    EXPECT_FALSE(page.previewTab3->isVisible());

    // A click below the rows empties tab 1; the other tabs keep the bird.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, list->viewport()->height() - 5));
    EXPECT_EQ(page.previewTab1->GetDlgItemText(1121), "Nie wybrano gołębia");
    EXPECT_EQ(page.previewTab5->ShownPigeonId(), bird);
}

// A list filled again (another loft chosen, the bird moved to another category) holds no chosen
// bird, so no tab may go on showing the bird found before, nor "Edycja ptaka" open it.
TEST_F(PreviewPanelTest, AListFilledAgainLeavesNoTabShowingTheBirdFoundBefore) {
    const int north = AddLoft(u"Północ");
    CategoryRecord young{.id_hodowli = north, .nazwakategorii = u"Młode"};
    CategoryRecord old{.id_hodowli = north, .nazwakategorii = u"Stare"};
    ASSERT_TRUE(TheDataStore().WriteCategory(WriteMode::Insert, young));
    ASSERT_TRUE(TheDataStore().WriteCategory(WriteMode::Insert, old));
    const int south = AddLoft(u"Południe");
    CategoryRecord all{.id_hodowli = south, .nazwakategorii = u"Wszystkie"};
    ASSERT_TRUE(TheDataStore().WriteCategory(WriteMode::Insert, all));
    // The bird and its parents belong to north, while south holds one bird of its own in its
    // single category.
    const int father = AddBird(u"70", u"Ojciec", 0, 0, 1, north);
    const int mother = AddBird(u"71", u"Matka", 0, 0, 2, north);
    const int bird = AddBird(u"77", u"Młody", father, mother, 1, north);
    ASSERT_TRUE(TheDataStore().AddPigeonToCategory(young.id, bird));
    ASSERT_TRUE(TheDataStore().AddPigeonToCategory(all.id, AddBird(u"90", u"", 0, 0, 0, south)));
    TheDataStore().LoadLofts();
    Open(1400, 900);
    QTest::mouseClick(dialog_.get(), Qt::LeftButton, {}, QPoint(300, dialog_->ClientTop() + 80));
    CZakladkaListaPsow& page = *dialog_->BirdListPage();

    // Fills the ring edit with "77" and runs find, then asserts that the page selection, tab 2's
    // pedigree and tab 2's selected slot all point at the bird before each change. A fatal ASSERT
    // here leaves only the lambda.
    const auto findBird = [&] {
        page.SetItemText(CZakladkaListaPsow::kRingEdit, u"77");
        page.RunCommand(CZakladkaListaPsow::kFindButton);
        ASSERT_EQ(page.SelectedPigeonId(), bird);
        ASSERT_EQ(page.previewTab2->PedigreeSlots()[CPanelPodgladuTab2::kFather].id, father);
        ASSERT_EQ(page.previewTab2->SelectedPigeonId(), bird);
    };
    // Checks that the list has no selected row, every preview tab holds -1, tab 2's slots are all
    // empty records, and its edit button opens nothing, measured as an unchanged run count.
    const auto expectNoBird = [&] {
        EXPECT_EQ(page.PigeonList()->FirstSelectedRow(), -1);
        for (int tab = 1; tab <= CZakladkaListaPsow::kPreviewTabCount; ++tab)
            EXPECT_EQ(page.PreviewPigeonId(tab), -1) << tab;
        EXPECT_EQ(page.previewTab1->GetDlgItemText(1121), "Nie wybrano gołębia");
        for (const PigeonRecord& slot : page.previewTab2->PedigreeSlots()) EXPECT_EQ(slot.id, 0);
        EXPECT_EQ(page.previewTab2->GetDlgItemText(1148), "   ");
        EXPECT_EQ(page.previewTab5->ShownPigeonId(), -1);
        const size_t runs = seams::ModalRuns().size();
        page.previewTab2->Fire(CPanelPodgladuTab2::kEditButton, Notification::Clicked);
        EXPECT_EQ(seams::ModalRuns().size(), runs);
    };

    findBird();
    // Choosing index 1 of the loft combo and firing SelChange fills the list again for another
    // loft.
    dialog_->LoftCombo()->SetCurSel(1);
    dialog_->Fire(CMainDialog::kLoftCombo, Notification::SelChange);
    {
        SCOPED_TRACE("another loft");
        expectNoBird();
    }

    findBird();
    // The handler picks target 1 in the move dialog, fires its SelChange, confirms with IDOK and
    // returns the dialog's end code.
    seams::QueueModalHandler([](Dialog& window) {
        window.Combo(CPrzeniesPsa::kTargetCombo)->SetCurSel(1);  // "Północ :: Stare"
        window.Fire(CPrzeniesPsa::kTargetCombo, Notification::SelChange);
        window.RunCommand(IDOK);
        return window.EndCode();
    });
    page.MovePigeon();
    // One member in old shows the move took place before the no-bird checks run.
    ASSERT_EQ(TheDataStore().LoadCategoryMembers(old.id).size(), 1u);
    {
        SCOPED_TRACE("moved to another category");
        expectNoBird();
    }
}

}  // namespace
