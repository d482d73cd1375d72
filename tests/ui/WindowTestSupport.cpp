/*
 * Runs each window test in a temporary install folder. SetUp points the settings at the folder,
 * lays it out, connects and loads the data store, then resets the seams and the chosen indices,
 * and TearDown undoes them. MainWindowTest adds an open CMainDialog, which it destroys before the
 * base teardown. The helpers insert records through TheDataStore, read lofts back with a separate
 * store, script the modal editors, and inspect lists, combos, PDFs and recorded message boxes.
 */
#include "WindowTestSupport.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QScrollBar>
#include <QTest>

#include "ListView.h"
#include "StandardControls.h"

#include "ControlKinds.h"
#include "DataStore.h"
#include "Dialog.h"
#include "Globals.h"
#include "MainDialog.h"
#include "Places.h"
#include "Settings.h"
#include "StartupSplash.h"
#include "ZakladkaEdycjaPtaka.h"
#include "ZakladkaListaPsow.h"
#include "ZakladkaLotyGolebi.h"

void WindowTest::SetUpTestSuite() { RegisterProgramControls(); }

void WindowTest::SetUp() {
    // The fatal assertion ends setup when no temporary folder could be made, so nothing later runs
    // against an empty path.
    ASSERT_TRUE(folder_.isValid());
    // The install path is set before the folder is laid out and the store is loaded.
    settings::SetInstallPath(folder_.path());
    places::ConnectDataStore();
    ASSERT_TRUE(places::LayOutInstallFolder());
    // Loading makes the files with their tables.
    CDataStore& store = TheDataStore();
    store.LoadLofts();
    store.LoadPigeonsDb(-1);
    store.LoadExtraDb(-1);
    seams::Reset();
    // -1 in each means nothing is chosen, so no test inherits a selection from an earlier one.
    g_currentLoftIndex = g_currentCategoryIndex = g_selectedPigeonRow = -1;
}

void WindowTest::TearDown() {
    seams::Reset();
    settings::SetInstallPath(QString());
    g_currentLoftIndex = g_currentCategoryIndex = g_selectedPigeonRow = -1;
}

MainWindowTest::MainWindowTest() = default;
MainWindowTest::~MainWindowTest() = default;

void MainWindowTest::SetUp() {
    // A fatal failure in the base setup stops here, before any window-specific setting is changed.
    ASSERT_NO_FATAL_FAILURE(WindowTest::SetUp());
    CMainDialog::EnableStartupPause(false);
    CStartupSplash::EnableSplash(0);
}

void MainWindowTest::TearDown() {
    // The window goes before the base teardown clears the install path, and before folder_ is
    // deleted.
    dialog_.reset();
    CStartupSplash::EnableSplash(0);  // a test may have turned it on
    WindowTest::TearDown();
}

CMainDialog& MainWindowTest::Open(int width, int height) {
    dialog_ = std::make_unique<CMainDialog>();
    dialog_->resize(width, height);
    dialog_->show();
    return *dialog_;
}

// These dereference dialog_, so they are valid only after Open.
CZakladkaListaPsow& MainWindowTest::BirdList() const { return *dialog_->BirdListPage(); }
CZakladkaLotyGolebi& MainWindowTest::Flights() const { return *dialog_->FlightsPage(); }
CZakladkaEdycjaPtaka& MainWindowTest::Pairing() const { return *dialog_->PairingPage(); }

void MainWindowTest::ChooseFirstRows() {
    ListView* birds = BirdList().PigeonList();
    // Clicks the centre of row 0's column-1 cell, so the list reacts as it does to the user.
    QTest::mouseClick(birds->viewport(), Qt::LeftButton, {},
                      birds->visualItemRect(birds->item(0, 1)).center());
    // Each list is filled before row 0 is selected, and Fire then sends the Clicked notification
    // the page handles. The result row is chosen only after the flight's click.
    Flights().FillFlightList(-1);
    Flights().FlightList()->SelectRow(0);
    Flights().Fire(CZakladkaLotyGolebi::kFlightList, Notification::Clicked);
    Flights().ResultList()->SelectRow(0);
    Flights().Fire(CZakladkaLotyGolebi::kResultList, Notification::Clicked);
    Pairing().FillPairList(kAllSeasons);
    Pairing().PairList()->SelectRow(0);
    Pairing().Fire(CZakladkaEdycjaPtaka::kPairList, Notification::Clicked);
}

int WindowTest::AddLoft(const Text& name) {
    LoftRecord loft;
    loft.nazwahodowli = name;
    EXPECT_TRUE(TheDataStore().WriteLoft(WriteMode::Insert, loft));
    // Returns the id the record holds after the insert.
    return loft.id;
}

int WindowTest::AddCategory(int loftId, const Text& name) {
    CategoryRecord category;
    category.id_hodowli = loftId;
    category.nazwakategorii = name;
    EXPECT_TRUE(TheDataStore().WriteCategory(WriteMode::Insert, category));
    return category.id;
}

int NewestId(const std::map<int, Text>& names) {
    // std::map keeps keys in ascending order, so rbegin is the largest id: {3, 7, 12} gives 12. An
    // empty map gives 0.
    return names.empty() ? 0 : names.rbegin()->first;
}

int WindowTest::AddBird(int categoryId, const Text& ring, const Text& name, int loftId) {
    PigeonRecord bird;
    bird.id_hodowli = loftId;
    bird.kraj = u"PL";
    bird.oddzial = u"0123";
    bird.rocznik = u"24";
    bird.nr_obraczki = ring;
    bird.nazwa = name;
    EXPECT_TRUE(TheDataStore().WritePigeon(WriteMode::Insert, bird));
    // A category id of 0 or below leaves the bird outside any category.
    if (categoryId > 0) {
        EXPECT_TRUE(TheDataStore().AddPigeonToCategory(categoryId, bird.id));
    }
    return bird.id;
}

void WindowTest::ChangeBird(int pigeonId, const std::function<void(PigeonRecord&)>& change) {
    PigeonRecord bird = TheDataStore().FindPigeon(pigeonId);
    // On a mismatch the fatal assertion returns here, so the change is never written to another
    // bird.
    ASSERT_EQ(bird.id, pigeonId);
    change(bird);
    EXPECT_TRUE(TheDataStore().WritePigeon(WriteMode::Update, bird));
}

std::vector<LoftRecord> WindowTest::LoftsOnDisk() {
    // A separate store rereads the file, so the result shows what was saved, not the shared
    // store's memory.
    CDataStore fresh;
    fresh.LoadLofts();
    return fresh.Lofts();
}

seams::ModalHandler WindowTest::Enter(Text name, Text description) {
    // Name and description are captured by value, because the handler runs later, while the editor
    // is modal.
    return [name, description](Dialog& editor) {
        editor.SetItemText(1008, name);
        editor.SetItemText(1009, description);
        editor.RunCommand(IDOK);
        // When pressing OK did not end the editor, the handler reports IDCANCEL.
        return editor.HasEnded() ? editor.EndCode() : IDCANCEL;
    };
}

QStringList ComboTexts(ComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->GetCount(); ++i) texts << combo->GetLBText(i);
    return texts;
}

QStringList ListColumn(ListView* list, int column) {
    QStringList texts;
    for (int row = 0; row < list->GetItemCount(); ++row) texts << list->GetItemText(row, column);
    return texts;
}

void ExpectColumnsShowWholeTexts(ListView* list, const std::vector<int>& given,
                                 const std::vector<int>& fitted) {
    // Pending events are processed first so that the column widths and the scroll range are up to
    // date.
    QApplication::processEvents();
    const QFontMetrics metrics(list->font());
    int sum = 0;
    for (int column = 0; column < static_cast<int>(given.size()); ++column) {
        EXPECT_GE(list->GetColumnWidth(column), given[column]) << column;
        sum += list->GetColumnWidth(column);
    }
    EXPECT_LE(sum, list->viewport()->width());
    // A scroll bar maximum of 0 means the list cannot scroll sideways.
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    for (int column : fitted) {
        for (int row = 0; row < list->GetItemCount(); ++row) {
            const QString text = list->GetItemText(row, column);
            // Strictly less, so each fitted text has room to spare in its column.
            EXPECT_LT(metrics.horizontalAdvance(text), list->GetColumnWidth(column))
                << text.toStdString();
            EXPECT_LE(list->CellWidth(row, column), list->GetColumnWidth(column))
                << text.toStdString();
        }
    }
}

QStringList PdfPageTexts(const QString& pdf) {
    QPdfDocument document;
    // A file that fails to load gives an empty list.
    if (document.load(pdf) != QPdfDocument::Error::None) return {};
    QStringList pages;
    for (int page = 0; page < document.pageCount(); ++page)
        pages << document.getAllText(page).text();
    return pages;
}

QImage PdfPageImage(const QString& pdf, int page, int dpi) {
    QPdfDocument document;
    if (document.load(pdf) != QPdfDocument::Error::None || page >= document.pageCount()) return {};
    // PDF sizes are in points of 1/72 inch: a 595×842 pt page at 144 dpi becomes 1190×1684 px.
    const QSize size = (document.pagePointSize(page) * dpi / 72.0).toSize();
    QImage sheet(size, QImage::Format_RGB32);
    // The white fill shows through wherever the rendered page is transparent.
    sheet.fill(Qt::white);
    QPainter(&sheet).drawImage(0, 0, document.render(page, size));
    return sheet;
}

QRect InkOf(const QImage& page) {
    QRect ink;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
    return ink;
}

void ClickListRow(ListView* list, int row, int column) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row, column)).center());
}

QStringList MessageTexts() {
    QStringList texts;
    // SetUp resets the seams, so these are the message boxes shown since the test began.
    for (const seams::MessageBoxCall& call : seams::MessageBoxCalls()) texts << call.text;
    return texts;
}
