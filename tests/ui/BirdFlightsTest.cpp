// Preview tab 5: a bird's results in the loaded loft's flights with their speeds and the
// statistics above them, and the report written from the same rows: its bytes, the columns of
// rows3.dat, escaping, and where it goes (the fixed page previewed, or a file the user names).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "ColumnLayout.h"
#include "ControlKinds.h"
#include "DataStore.h"
#include "Dialog.h"
#include "ListView.h"
#include "PanelPodgladuTab5.h"
#include "Places.h"
#include "PodgladHTML.h"
#include "Seams.h"
#include "Settings.h"
#include "SharedRoutines.h"
#include "StandardControls.h"
#include "WindowTestSupport.h"

// Lets gtest show QString values in failure messages as quoted UTF-8 text rather than as raw
// bytes.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// The file's bytes: the byte-order mark, then the page as UTF-16LE.
struct ReportFile {
    bool hasBom = false;
    QString page;
};

// Reads the whole file and splits off a leading FF FE pair; if the file cannot be opened, it
// returns hasBom false and an empty page.
ReportFile ReadReport(const QString& path) {
    QFile file(path);
    ReportFile report;
    if (!file.open(QIODevice::ReadOnly)) return report;
    const QByteArray bytes = file.readAll();
    report.hasBom = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                    static_cast<unsigned char>(bytes[1]) == 0xFE;
    const QByteArray body = bytes.mid(report.hasBom ? 2 : 0);
    // One UTF-16 unit per two bytes, so an odd trailing byte is dropped by the integer division.
    std::u16string units(static_cast<size_t>(body.size() / 2), u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
        // Little-endian: the first byte is the low half, so the bytes 0x42 0x01 give U+0142, 'ł'.
        units[i] = static_cast<char16_t>(static_cast<unsigned char>(body[2 * i]) |
                                         (static_cast<unsigned char>(body[2 * i + 1]) << 8));
    }
    report.page = QString::fromStdU16String(units);
    return report;
}

// Each pair is a column code and its width; codes keep the given order, and the width later shows
// in the report as width:<n>mm. A repeated code would be listed twice but keep only its last
// width.
void WriteReportLayout(std::vector<std::pair<std::int32_t, std::int32_t>> columns) {
    ColumnLayoutFile layout;
    for (const auto& [code, width] : columns) {
        layout.codes.push_back(code);
        layout.widths[code] = width;
    }
    // ASSERT_TRUE here ends only this helper, so callers go on even if the layout was not written.
    ASSERT_TRUE(layout.Write(FlightResultLayoutPath()));
}

class BirdFlightsTest : public WindowTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(WindowTest::SetUp());
        // Every flight in these tests is released at 08:00 on 10 May 2024, local time; speeds are
        // measured from this moment.
        release_ = *MakeLocalTime(10, 5, 2024, 8, 0, 0);
        loft_ = AddLoft(u"Gołębnik");
    }

    void TearDown() override {
        tab_.reset();
        // The fixed print page is shared across tests, so it is removed to keep one test's page
        // from being read by the next.
        QFile::remove(places::OutputPage(QStringLiteral("ox_wyniki.html")));
        WindowTest::TearDown();
        // Runs after the base teardown, loading with -1 in place of a loft id.
        TheDataStore().LoadPigeonsDb(-1);
    }

    // A bird of the test's loft, in no category.
    int AddBird(const Text& ring, const Text& name = u"") {
        // Country, branch and year are fixed, so a bird's title reads "PL 0123 24 <ring>", with "
        // [name]" only when a name is set.
        PigeonRecord bird;
        bird.id_hodowli = loft_;
        bird.kraj = u"PL";
        bird.oddzial = u"0123";
        bird.rocznik = u"24";
        bird.nr_obraczki = ring;
        bird.nazwa = name;
        EXPECT_TRUE(TheDataStore().WritePigeon(WriteMode::Insert, bird));
        // The id is read after the insert, which is expected to have filled it in.
        return bird.id;
    }

    int AddFlight(const Text& place, int km, int metres, int loft = 0) {
        FlightRecord flight;
        // A loft of 0 means the test's own loft; any other value places the flight elsewhere.
        flight.id_hodowli = loft ? loft : loft_;
        flight.miejscowosc = place;
        flight.odleglosckm = km;
        // Distance is kilometres plus metres, e.g. 100 km 500 m for Kalisz, and 25 km 0 m gives
        // the 25 000 m used in the speed checks.
        flight.odlegloscm = metres;
        flight.czasodlotu = release_;
        // Release weather is left empty so that blank cells can be checked in the report.
        flight.pogodawmiejscuwypuszczenia = u"";
        flight.pogodalokalna = u"Słonecznie";
        flight.iloscwkonkursie = 7;
        flight.golebi_oddzial = 120;
        EXPECT_TRUE(TheDataStore().WriteFlight(WriteMode::Insert, flight));
        return flight.id;
    }

    // Points and coefficient default to 0; position 0 stands for no placing in the statistics
    // below.
    void AddResult(int flight, int bird, Time64 arrival, int position, float points = 0,
                   float coefficient = 0, int loft = 0) {
        FlightResultEntry result;
        result.id_lotu = flight;
        result.id_golebia = bird;
        result.id_hodowli = loft ? loft : loft_;
        result.DataCzasPrzylotu = arrival;
        result.nr_konkursu = position;
        result.PunktyOddzial = points;
        result.CoefficientOddzialowy = coefficient;
        // As the files may hold it: an arrival at or before the release included.
        EXPECT_TRUE(TheDataStore().WriteFlightResult(WriteMode::Insert, result, RecordOrigin::Copied));
    }

    CPanelPodgladuTab5& Tab() {
        if (!tab_) {
            // The loft is loaded once, when the tab is first made, so each test adds its birds and
            // flights before its first call here.
            TheDataStore().LoadPigeonsDb(loft_);
            tab_ = std::make_unique<CPanelPodgladuTab5>();
            tab_->Create(nullptr);
            // A fixed size gives the column-width check at the end of the first test a stable
            // layout.
            tab_->resize(900, 430);
            tab_->show();
        }
        return *tab_;
    }

    ListView* List() { return Tab().List(CPanelPodgladuTab5::kFlightList); }
    QString Label(int id) { return Tab().GetDlgItemText(id); }

    Time64 release_ = 0;
    int loft_ = 0;
    std::unique_ptr<CPanelPodgladuTab5> tab_;
};

// ---- the list and its statistics ------------------------------------------------------------------

TEST_F(BirdFlightsTest, ListAndStatisticsOfTheBirdsResultsInTheLoadedLoft) {
    // Bird 8 gets one result and bird 9 none, to cover the single-result and empty cases.
    const int bird = AddBird(u"7");
    const int other = AddBird(u"8");
    const int idle = AddBird(u"9");
    const int opole = AddFlight(u"Opole", 25, 0);
    const int kalisz = AddFlight(u"Kalisz", 100, 500);
    const int brno = AddFlight(u"Brno", 50, 0);
    const int away = AddFlight(u"Poznań", 80, 0, AddLoft(u"Drugi"));
    // 25 000 m over 1000 s is 25 m/s, which is 1500 m/min.
    AddResult(opole, bird, release_ + 1000, 12, 30.5f, 12.25f);   // 25 000 m in 1000 s
    // 25 000 m over 1200 s is about 20.83 m/s, which is 1250 m/min.
    AddResult(opole, other, release_ + 1200, 3);
    AddResult(kalisz, bird, release_, 0);                           // arrival at the release
    AddResult(brno, bird, release_ - 60, 5);                        // arrival before it
    // This result is in a flight of another loft, so it must not appear in the list.
    AddResult(away, bird, release_ + 100, 1);                       // another loft's flight

    Tab().ShowPigeon(bird);
    // Only the loaded loft's three flights are listed, in the order they were added.
    EXPECT_EQ(ListColumn(List(), 1), (QStringList{"Opole", "Kalisz", "Brno"}));
    EXPECT_EQ(ListColumn(List(), 2), (QStringList{"10/05/24", "10/05/24", "10/05/24"}));
    // Positions are shown as stored, the 0 included.
    EXPECT_EQ(ListColumn(List(), 3), (QStringList{"12", "0", "5"}));
    // Points and coefficient cells end with a space.
    EXPECT_EQ(List()->GetItemText(0, 4), "30.5 ");
    EXPECT_EQ(List()->GetItemText(0, 5), "12.25 ");
    // Arrivals at or before the release give speed 0, not a negative or unbounded value.
    EXPECT_EQ(ListColumn(List(), 6), (QStringList{"1500", "0", "0"}));
    // The count covers all three rows, the zero-speed ones included.
    EXPECT_EQ(Label(CPanelPodgladuTab5::kResultCountLabel), "3");
    EXPECT_EQ(Label(CPanelPodgladuTab5::kBestPositionLabel), "5");       // 0 is no placing
    // (12 + 0 + 5) / 3 = 5.67, shown as 5, so the fraction is dropped and the unplaced 0 still
    // counts in the sum.
    EXPECT_EQ(Label(CPanelPodgladuTab5::kAveragePositionLabel), "5");    // 17 / 3
    EXPECT_EQ(Label(CPanelPodgladuTab5::kMaximumSpeedLabel), "1500");
    // The zero speeds stay in the divisor, which gives 500 rather than 1500.
    EXPECT_EQ(Label(CPanelPodgladuTab5::kAverageSpeedLabel), "500");     // 1500 / 3 results
    // The speed column must be at least as wide as its heading text.
    EXPECT_LE(List()->HeadingWidth(6), List()->GetColumnWidth(6)) << "Prędkość m/min is cut";

    // With one result the average and the maximum agree.
    Tab().ShowPigeon(other);
    // Bird 8 sees only its own Opole result, not bird 7's rows.
    EXPECT_EQ(ListColumn(List(), 6), QStringList{"1250"});
    EXPECT_EQ(Label(CPanelPodgladuTab5::kMaximumSpeedLabel), "1250");
    EXPECT_EQ(Label(CPanelPodgladuTab5::kAverageSpeedLabel), "1250");
    EXPECT_EQ(Label(CPanelPodgladuTab5::kBestPositionLabel), "3");

    // No results: an empty list and zeros.
    Tab().ShowPigeon(idle);
    // Switching birds replaces the earlier rows instead of adding to them.
    EXPECT_EQ(List()->GetItemCount(), 0);
    for (int id : {CPanelPodgladuTab5::kResultCountLabel, CPanelPodgladuTab5::kBestPositionLabel,
                   CPanelPodgladuTab5::kAveragePositionLabel, CPanelPodgladuTab5::kMaximumSpeedLabel,
                   CPanelPodgladuTab5::kAverageSpeedLabel}) {
        EXPECT_EQ(Label(id), "0") << id;
    }
}

// ---- the report -----------------------------------------------------------------------------------

TEST_F(BirdFlightsTest, ReportHasTheChosenColumnsInOrderWithEscapedTexts) {
    // The name and the place hold &, <, >, " and ', so every escape in the report is exercised.
    const int bird = AddBird(u"7", u"Ala & <Ola>");
    const int flight = AddFlight(u"Opole \"Rynek\" 'Stary'", 25, 0);
    AddResult(flight, bird, release_ + 1000, 12);
    // Codes 0, 1, 7 and 3 are LP., place, speed and release weather, chosen out of code order to
    // show that the layout's order wins.
    WriteReportLayout({{0, 10}, {1, 40}, {7, 25}, {3, 30}});
    Tab().ShowPigeon(bird);
    const QString path = folder_.filePath(QStringLiteral("raport.html"));

    ASSERT_TRUE(Tab().BuildFlightsHtml(path.toStdU16String()));
    const ReportFile report = ReadReport(path);
    EXPECT_TRUE(report.hasBom);
    EXPECT_TRUE(report.page.startsWith("<html><style type=\"text/css\" media=\"print,screen\" >"
                                       "td { page-break-inside: auto; font-size: 10pt; "
                                       "font-family: Tahoma }"));
    // The page carries a paging script that starts a new table once the height would pass 900.
    EXPECT_TRUE(report.page.contains("if(tblHeight + rowHeight > 900)"));
    EXPECT_FALSE(report.page.contains("<img"));   // no photograph, no picture
    const qsizetype body = report.page.indexOf("</script><body>");
    ASSERT_GT(body, 0);
    // 15 is the length of "</script><body>", so everything after the head is compared whole.
    EXPECT_EQ(report.page.mid(body + 15),
              "<h2>Wyniki lotowe gołębia: PL 0123 24 7 [Ala &amp; &lt;Ola&gt;]</h2><br clear=all>"
              "<br><table style=\"width: 170mm; table-layout:fixed; word-wrap: break-word; "
              "page-break-after: always;\" border=1 cellspacing=0 cellpadding=2 "
              "name=masterTbl id=masterTbl><thead><tr>"
              "<td style=\"width:10mm\" align=center bgcolor=#eeeeee><b>LP.</b></td>"
              "<td style=\"width:40mm\" align=center bgcolor=#eeeeee><b>Miejscowość</b></td>"
              "<td style=\"width:25mm\" align=center bgcolor=#eeeeee><b>Szybkość</b></td>"
              "<td style=\"width:30mm\" align=center bgcolor=#eeeeee><b>Pogoda</b></td>"
              "</tr></thead><tbody><tr valign=top>\r\n"
              "<td>&nbsp;1</td><td>&nbsp;Opole &quot;Rynek&quot; &#39;Stary&#39;</td>"
              "<td>&nbsp;1500</td><td>&nbsp;&nbsp;</td></tr>\r\n</table>");

    // A photograph goes above the title as a file URL of its stored copy.
    const QString source = folder_.filePath(QStringLiteral("zdjecie.png"));
    // An 8×8 image is enough for the store to keep a copy of the picture.
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(source));
    PhotoRecord photo{.id_golebia = bird, .path = source.toStdU16String(), .rozszerzenie = u"png"};
    ASSERT_TRUE(TheDataStore().AddPhoto(photo));
    ASSERT_TRUE(Tab().BuildFlightsHtml(path.toStdU16String()));
    // The expected source is the copy in the images folder, not the original file.
    const QString url = places::FileUrl(QString::fromStdU16String(JoinPath(ImagesFolder(), photo.FileName())));
    EXPECT_TRUE(url.startsWith("file:///"));
    EXPECT_TRUE(ReadReport(path).page.contains(
        "</script><body><img align=left src='" + url + "' width=135 height=135><br><br><h2>"));
}

TEST_F(BirdFlightsTest, EveryColumnCodeHasItsCellText) {
    // One row with every field set, so each code from 0 to 12 can be checked against a single
    // expected list.
    BirdFlightRow row;
    row.flight.miejscowosc = u"Opole";
    row.flight.odleglosckm = 25;
    row.flight.pogodawmiejscuwypuszczenia = u"Wiatr <5 m/s>";
    row.flight.pogodalokalna = u"";
    row.flight.iloscwkonkursie = 7;
    row.flight.golebi_oddzial = 120;
    // The speed is rounded to two decimals in its cell, giving 1234.57.
    row.speed = 1234.5678f;
    row.nr_konkursu = 12;
    row.PunktyOddzial = 30.5f;
    row.CoefficientOddzialowy = 12.25f;
    row.DataCzasPrzylotu = *MakeLocalTime(10, 5, 2024, 8, 16, 40);
    QStringList cells;
    // The last argument is the row's number in the LP. column, so 3 appears as code 0's text.
    for (int code = 0; code <= 12; ++code)
        cells << QString::fromStdU16String(CPanelPodgladuTab5::FlightCellText(row, code, 3));
    // The release weather's < and > are escaped, empty text gives &nbsp;, distance shows
    // kilometres only, and the arrival shows as hh:mm.
    EXPECT_EQ(cells, (QStringList{"3", "Opole", "25 ", "Wiatr &lt;5 m/s&gt;", "&nbsp;", "7 ",
                                  "120 ", "1234.57", "12", "30.5 ", "12.25 ", "08:16", "&nbsp;"}));
    // An arrival with no date falls back to &nbsp;, the same as an empty text.
    row.DataCzasPrzylotu = kNoDate;
    EXPECT_EQ(CPanelPodgladuTab5::FlightCellText(row, FlightResultColumnArrival, 1), u"&nbsp;");
}

TEST_F(BirdFlightsTest, ReportOfABirdWithoutResultsOrWithoutLayoutHasNoRows) {
    const int bird = AddBird(u"7");
    const QString path = folder_.filePath(QStringLiteral("pusty.html"));
    Tab().ShowPigeon(bird);
    // No rows3.dat yet: no columns.
    ASSERT_TRUE(Tab().BuildFlightsHtml(path.toStdU16String()));
    EXPECT_TRUE(ReadReport(path).page.endsWith("id=masterTbl><thead><tr></tr></thead><tbody></table>"));

    // Code 8 is the position column, headed "Miejsce w konk.".
    WriteReportLayout({{1, 40}, {8, 20}});
    ASSERT_TRUE(Tab().BuildFlightsHtml(path.toStdU16String()));
    const QString page = ReadReport(path).page;
    EXPECT_TRUE(page.contains("<h2>Wyniki lotowe gołębia: PL 0123 24 7</h2>"));
    // A bird without results gets headings but an empty tbody.
    EXPECT_TRUE(page.endsWith("<b>Miejsce w konk.</b></td></tr></thead><tbody></table>"));
}

// ---- printing and saving ----------------------------------------------------------------

TEST_F(BirdFlightsTest, PrintWritesTheFixedPageAndPreviewsItOnlyWhenWritten) {
    const int bird = AddBird(u"7", u"Ala");
    const int other = AddBird(u"8", u"Ola");
    WriteReportLayout({{1, 40}});
    const QString page = places::OutputPage(QStringLiteral("ox_wyniki.html"));
    Tab().ShowPigeon(bird);
    QString previewed;
    // Stands in for the preview window: it records the page path the preview was given and closes
    // it with IDCANCEL.
    seams::QueueModalHandler([&](Dialog& window) {
        previewed = QString::fromStdU16String(static_cast<CPodgladHTML&>(window).path);
        return IDCANCEL;
    });
    Tab().Fire(CPanelPodgladuTab5::kPrintButton, Notification::Clicked);
    ASSERT_EQ(seams::ModalRuns().size(), 1u);
    EXPECT_EQ(seams::ModalRuns()[0].templateId, CPodgladHTML::IDD);
    // Printing always uses the fixed output page, not a path chosen by the user.
    EXPECT_EQ(previewed, page);
    EXPECT_TRUE(ReadReport(page).hasBom);
    EXPECT_TRUE(ReadReport(page).page.contains("PL 0123 24 7 [Ala]"));

    // A page that cannot be written is reported and the earlier bird's page is not shown.
    const QString blocker = page + ".tmp";
    // A non-empty folder takes the name page + ".tmp"; with it in place, writing the page fails,
    // as the message below shows.
    ASSERT_TRUE(QDir().mkpath(blocker + "/x"));
    Tab().ShowPigeon(other);
    Tab().Fire(CPanelPodgladuTab5::kPrintButton, Notification::Clicked);
    EXPECT_EQ(MessageTexts(), QStringList{"Nie udało się zapisać wyników lotowych gołębia do pliku."});
    // A failed write opens no preview, so the count stays at the first run.
    EXPECT_EQ(seams::ModalRuns().size(), 1u);
    // The earlier bird's page is left as it was, not replaced or truncated.
    EXPECT_TRUE(ReadReport(page).page.contains("[Ala]"));
    // Removed here, because TearDown clears only the page itself.
    ASSERT_TRUE(QDir(blocker).removeRecursively());
}

TEST_F(BirdFlightsTest, SaveWritesWhereTheUserChoseAndReportsFailures) {
    const int bird = AddBird(u"7", u"Ala");
    WriteReportLayout({{1, 40}});
    Tab().ShowPigeon(bird);
    // The name has no extension, so the saved file is expected at this name plus ".html".
    const QString chosen = folder_.filePath(QStringLiteral("wyniki Ali"));   // a new name

    // The three answers serve the three saves in order: a new name, an empty path that means
    // cancel, and a path in a folder that does not exist.
    seams::ScriptPaths({chosen, QString(), folder_.filePath(QStringLiteral("nie ma/raport.html"))});
    Tab().Fire(CPanelPodgladuTab5::kSaveButton, Notification::Clicked);
    ASSERT_EQ(seams::ChooserCalls().size(), 1u);
    EXPECT_EQ(seams::ChooserCalls()[0].kind, seams::ChooserCall::Save);
    EXPECT_EQ(seams::ChooserCalls()[0].filter, "Plik HTML");
    const ReportFile saved = ReadReport(chosen + ".html");
    EXPECT_TRUE(saved.hasBom);
    EXPECT_TRUE(saved.page.contains("PL 0123 24 7 [Ala]"));

    // Cancelled: nothing written, nothing said.
    Tab().Fire(CPanelPodgladuTab5::kSaveButton, Notification::Clicked);
    // An empty path from the chooser writes nothing and shows no message.
    EXPECT_TRUE(MessageTexts().isEmpty());
    // A folder that is not there: the user is told.
    Tab().Fire(CPanelPodgladuTab5::kSaveButton, Notification::Clicked);
    EXPECT_EQ(MessageTexts(), QStringList{"Nie udało się zapisać wyników lotowych gołębia do pliku."});
    // Saving writes the file without opening the preview at any point.
    EXPECT_TRUE(seams::ModalRuns().empty());
}

}  // namespace
