// Every write method keeps the store's memory itself: after each add, update and delete the
// containers must equal what a second store loading the same folder reads from the files.
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iomanip>
#include <memory>
#include <sstream>

#include "../FailingVfs.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Turns a Text into a std::string through S so that the describers below can stream every text
// field with <<.
std::string Str(const Text& t) { return S(t); }

// Each container of a store written out as one comparable text, field by field.
std::string DescribeBirds(const CDataStore& s) {
    // One line per bird, led by its id. The bird's photos, documents and treatments go on the same
    // line, so a write that misses a related row shows up as a difference in that bird's line.
    std::ostringstream o;
    for (const auto& [id, b] : s.Pigeons()) {
        o << id << ' ' << b.id_hodowli << ' ' << Str(b.nr_obraczki) << ' ' << Str(b.nazwa) << ' '
          << b.id_ojca << ' ' << b.id_matki << ' ' << b.DataDodania << ' ' << b.DataF1 << ' '
          << Str(b.krotkiopis) << " photos";
        for (const PhotoRecord& p : b.photos) o << ' ' << p.id << ':' << Str(p.opis1) << ':' << p.classify1;
        o << " docs";
        for (const DocumentRecord& d : b.documents) o << ' ' << d.id << ':' << Str(d.nazwa);
        o << " treatments";
        for (const TreatmentRecord& t : b.treatments) o << ' ' << t.id << ':' << Str(t.nazwa);
        // The flight statistics; nine digits tell every float apart.
        o << " flights " << b.flightCount << ' ' << std::setprecision(9) << b.speedSum << ' '
          << b.positionSum << ' ' << b.averagePosition << ' ' << b.bestPosition << ' '
          << Str(b.bestPlace);
        o << '\n';
    }
    return o.str();
}

std::string DescribeLofts(const CDataStore& s) {
    std::ostringstream o;
    // Each loft's categories and its pigeonCount are written out too. That is how "bird count"
    // steps in the tests catch a stale count after a bird is added or removed.
    for (const LoftRecord& l : s.Lofts()) {
        o << l.id << ' ' << Str(l.nazwahodowli) << ' ' << Str(l.opishodowli) << " birds "
          << l.pigeonCount << " categories";
        for (const CategoryRecord& c : l.categories) {
            o << ' ' << c.id << ':' << c.id_hodowli << ':' << Str(c.nazwakategorii) << ':'
              << Str(c.opiskategorii);
        }
        o << '\n';
    }
    return o.str();
}

std::string DescribePairs(const std::vector<PairRecord>& pairs) {
    std::ostringstream o;
    // Young are listed inside their pair, so a young row left behind or lost after a pair write
    // changes the pair's line.
    for (const PairRecord& p : pairs) {
        o << p.id << ' ' << p.id_hodowli << ' ' << p.id_samca << ' ' << p.id_samicy << ' '
          << p.DataDodania << ' ' << p.DataParowania << ' ' << Str(p.uwagi) << " young";
        for (const YoungRecord& y : p.young) o << ' ' << y.id << ':' << y.id_golebia << ':' << Str(y.uwagi);
        o << '\n';
    }
    return o.str();
}

std::string DescribeFlights(const std::vector<FlightRecord>& flights) {
    std::ostringstream o;
    // Results are listed inside their flight. typ is part of the text, so an update that rewrote
    // typ would differ from a reload.
    for (const FlightRecord& f : flights) {
        o << f.id << ' ' << f.id_hodowli << ' ' << f.typ << ' ' << Str(f.miejscowosc) << ' '
          << f.odleglosckm << ' ' << f.czasodlotu << " results";
        for (const FlightResultEntry& e : f.entries) {
            o << ' ' << e.id << ':' << e.id_golebia << ':' << e.nr_konkursu << ':' << Str(e.notatki);
        }
        o << '\n';
    }
    return o.str();
}

// Takes the seasons by value because it sorts its own copy. Example: adding season (DATA_B
// 1680000000) and then early (DATA_B 1600000000) leaves memory in that order, while a load puts
// early first. Sorting both lists by id gives the two stores the same order.
std::string DescribeSeasons(std::vector<SeasonRecord> seasons) {
    // A new breeding season is appended; a load sorts by start. The content must agree.
    std::sort(seasons.begin(), seasons.end(),
              [](const SeasonRecord& a, const SeasonRecord& b) { return a.id < b.id; });
    std::ostringstream o;
    for (const SeasonRecord& x : seasons) {
        o << x.id << ' ' << x.id_hodowli << ' ' << Str(x.Nazwa) << ' ' << x.DATA_B << ' ' << x.DATA_E << '\n';
    }
    return o.str();
}

std::string DescribePeople(const PersonMap& people) {
    std::ostringstream o;
    // Lists each person's id and the written fields. hodowla is included, so the tests can check
    // that an update leaves it as the file holds it.
    for (const auto& [id, p] : people) {
        o << id << ' ' << Str(p.imie) << ' ' << Str(p.nazwisko) << ' ' << p.hodowla << ' ' << p.typ
          << ' ' << Str(p.nip) << '\n';
    }
    return o.str();
}

std::string DescribeNames(const NameMap& names) {
    std::ostringstream o;
    // Shared by every id-to-name dictionary: colours, breeds, lines, eye colours and statuses.
    for (const auto& [id, n] : names) o << id << '=' << Str(n) << '\n';
    return o.str();
}

std::string DescribeOthers(const CDataStore& s) {
    // Covers the containers that have no describer of their own: flock treatments, transactions,
    // notes and colour values. Each group gets its own heading so a difference points to its
    // group.
    std::ostringstream o;
    o << "flock";
    for (const TreatmentRecord& t : s.FlockTreatments()) o << ' ' << t.id << ':' << Str(t.nazwa) << ':' << t.kategoria;
    o << "\ntransactions";
    for (const auto& [id, t] : s.Transactions()) o << ' ' << id << ':' << t.id_hodowli << ':' << t.cena << ':' << Str(t.not1);
    o << "\nnotes";
    for (const NoteRecord& n : s.Notes()) o << ' ' << n.id << ':' << Str(n.nazwa);
    o << "\ncolour values";
    for (const auto& [id, v] : s.ColourValues()) o << ' ' << id << ':' << v;
    return o.str();
}

// Pairs a label with the function that describes one container. The label names the container in a
// failed comparison and in DescribeAll.
struct Part {
    const char* name;
    std::function<std::string(const CDataStore&)> describe;
};

const std::vector<Part>& Parts() {
    // The list is built once and shared by ExpectMemoryMatchesFiles and DescribeAll. Pairs and
    // flights appear both as Pairs/Flights and as AllPairs/AllFlights, so both views are compared.
    static const std::vector<Part> parts = {
        {"birds", DescribeBirds},
        {"lofts", DescribeLofts},
        {"pairs", [](const CDataStore& s) { return DescribePairs(s.Pairs()); }},
        {"all pairs", [](const CDataStore& s) { return DescribePairs(s.AllPairs()); }},
        {"flights", [](const CDataStore& s) { return DescribeFlights(s.Flights()); }},
        {"all flights", [](const CDataStore& s) { return DescribeFlights(s.AllFlights()); }},
        {"breeding seasons", [](const CDataStore& s) { return DescribeSeasons(s.BreedingSeasons()); }},
        {"flight seasons", [](const CDataStore& s) { return DescribeSeasons(s.FlightSeasons()); }},
        {"clients", [](const CDataStore& s) { return DescribePeople(s.Clients()); }},
        {"breeders", [](const CDataStore& s) { return DescribePeople(s.Breeders()); }},
        {"colours", [](const CDataStore& s) { return DescribeNames(s.ColourNames()); }},
        {"breeds", [](const CDataStore& s) { return DescribeNames(s.BreedNames()); }},
        {"lines", [](const CDataStore& s) { return DescribeNames(s.LineNames()); }},
        {"eye colours", [](const CDataStore& s) { return DescribeNames(s.EyeColourNames()); }},
        {"statuses", [](const CDataStore& s) { return DescribeNames(s.StatusNames()); }},
        {"others", DescribeOthers},
    };
    return parts;
}

class MemoryMatchesFilesTest : public DataStoreTest {
protected:
    void SetUp() override {
        DataStoreTest::SetUp();
        // Reload with -1 comes first so the tables exist before the loft is inserted.
        Reload(-1);  // makes the tables
        LoftRecord loft;
        loft.nazwahodowli = U("Dom");
        // The insert gives loft its id. The reload with that id makes store_ a store with this
        // loft loaded, as every test then expects.
        ASSERT_TRUE(store_.WriteLoft(WriteMode::Insert, loft));
        loftId_ = loft.id;
        Reload(loftId_);
    }

    // Memory against a fresh load of the same folder, container by container.
    void ExpectMemoryMatchesFiles(const std::string& step) {
        // A second store that reads only the files. It loads in the same order: lofts, then both
        // databases for loftId_.
        CDataStore fresh;
        ASSERT_TRUE(fresh.LoadLofts());
        ASSERT_TRUE(fresh.LoadPigeonsDb(loftId_));
        ASSERT_TRUE(fresh.LoadExtraDb(loftId_));
        // EXPECT rather than ASSERT, so every container that differs is reported for the step, not
        // just the first.
        for (const Part& part : Parts()) {
            EXPECT_EQ(part.describe(store_), part.describe(fresh)) << part.name << " after " << step;
        }
    }

    // Adds a bird with only a ring, the loft and a fixed added date. The insert fills bird.id,
    // which is returned. A failed insert is reported but does not stop the test.
    int AddBird(const std::string& ring) {
        PigeonRecord bird;
        bird.nr_obraczki = U(ring);
        bird.id_hodowli = loftId_;
        bird.DataDodania = 1700000000;
        EXPECT_TRUE(store_.WritePigeon(WriteMode::Insert, bird));
        return bird.id;
    }

    int loftId_ = 0;
};

TEST_F(MemoryMatchesFilesTest, BirdsLoftsAndCategories) {
    // The bird count of the loft must rise in memory as it does in the file.
    const int a = AddBird("PL-1");
    ExpectMemoryMatchesFiles("bird added (bird count)");

    // Starts from the store's own copy so that only the changed fields differ. The short
    // description and roof date go through their own write methods, not the update.
    PigeonRecord edited = store_.FindPigeon(a);
    edited.nazwa = U("As");
    edited.DataDodania = 5;  // not written by an update
    ASSERT_TRUE(store_.WritePigeon(WriteMode::Update, edited));
    ASSERT_TRUE(store_.WritePigeonShortDescription(a, U("szybki")));
    ASSERT_TRUE(store_.WritePigeonRoofDate(a, 1710000000));
    ExpectMemoryMatchesFiles("bird edited");
    // A roof date of 0 clears it. Memory must show the cleared value that a reload reads.
    ASSERT_TRUE(store_.WritePigeonRoofDate(a, 0));
    ExpectMemoryMatchesFiles("roof date cleared");

    LoftRecord loft = store_.Lofts()[0];
    loft.nazwahodowli = U("Gołębnik");
    loft.opishodowli = U("strych");
    ASSERT_TRUE(store_.WriteLoft(WriteMode::Update, loft));
    ExpectMemoryMatchesFiles("loft renamed");

    CategoryRecord category;
    category.id_hodowli = loftId_;
    category.nazwakategorii = U("Młode");
    ASSERT_TRUE(store_.WriteCategory(WriteMode::Insert, category));
    ExpectMemoryMatchesFiles("category added");
    category.nazwakategorii = U("Stare");
    ASSERT_TRUE(store_.WriteCategory(WriteMode::Update, category));
    ExpectMemoryMatchesFiles("category renamed");
    // Two default birds with only the loft set, added together into the category. The call fills
    // their ids, and series[0].id is used later to delete one of them.
    std::vector<PigeonRecord> series(2);
    for (PigeonRecord& b : series) b.id_hodowli = loftId_;
    ASSERT_TRUE(store_.AddNewPigeonsToCategory(category.id, series));
    ExpectMemoryMatchesFiles("series added (bird count)");
    // Adding and then removing bird a leaves the category's members as they were before the
    // category is deleted. Only the in-between writes are exercised.
    ASSERT_TRUE(store_.AddPigeonToCategory(category.id, a));
    ASSERT_TRUE(store_.RemovePigeonFromCategory(category.id, a));
    ASSERT_TRUE(store_.WriteCategory(WriteMode::Delete, category));
    ExpectMemoryMatchesFiles("category deleted");

    ASSERT_TRUE(store_.DeletePigeon(series[0].id));
    ExpectMemoryMatchesFiles("bird deleted (bird count)");
}

TEST_F(MemoryMatchesFilesTest, AttachmentsAndTreatments) {
    const int a = AddBird("PL-2");
    // The photo and the document are both added from this one small file written under root_.
    const Text source = WriteBytes(root_ / "src.jpg", "jpeg");
    PhotoRecord photo;
    photo.id_golebia = a;
    photo.id_hodowli = loftId_;
    photo.rozszerzenie = u"jpg";
    photo.opis1 = U("profil");
    photo.path = source;
    ASSERT_TRUE(store_.AddPhoto(photo));
    DocumentRecord doc;
    doc.id_wlasciciela = a;
    doc.id_hodowli = loftId_;
    doc.rozszerzenie = u"pdf";
    doc.nazwa = U("rodowód");
    doc.path = source;
    ASSERT_TRUE(store_.AddDocument(doc));
    TreatmentRecord own;
    own.id_golebia = a;
    own.nazwa = U("witaminy");
    ASSERT_TRUE(store_.WriteTreatment(WriteMode::Insert, own));
    TreatmentRecord flock;
    flock.id_golebia = TreatmentRecord::kFlock;
    flock.nazwa = U("szczepienie");
    // kFlock makes this a flock treatment, so it is compared under "others" instead of in bird a's
    // line.
    ASSERT_TRUE(store_.WriteTreatment(WriteMode::Insert, flock));
    ExpectMemoryMatchesFiles("attachments added");
    // Photo pairing reads the eye photos from memory.
    ASSERT_TRUE(store_.WritePhotoKind(photo.id, 1));
    ExpectMemoryMatchesFiles("photo marked as an eye photo");
    // An id 100 past the real photo names no photo. The write must answer false and change nothing
    // in memory.
    EXPECT_FALSE(store_.WritePhotoKind(photo.id + 100, 2));  // no such photo
    ExpectMemoryMatchesFiles("kind of a missing photo");

    // An update of the bird keeps what other rows give it.
    PigeonRecord edited = store_.FindPigeon(a);
    // Clearing the lists stands for an editor that does not hand them back. After the update,
    // memory must still list the photo and treatment, as a reload reads them from their rows.
    edited.photos.clear();
    edited.treatments.clear();
    ASSERT_TRUE(store_.WritePigeon(WriteMode::Update, edited));
    own.nazwa = U("elektrolity");
    ASSERT_TRUE(store_.WriteTreatment(WriteMode::Update, own));
    flock.kategoria = 2;
    ASSERT_TRUE(store_.WriteTreatment(WriteMode::Update, flock));
    ExpectMemoryMatchesFiles("bird and treatments edited");

    // Every attachment is removed again. Memory must drop each one, and the flock treatment must
    // leave the flock list.
    ASSERT_TRUE(store_.DeletePhoto(photo));
    ASSERT_TRUE(store_.DeleteDocument(doc));
    ASSERT_TRUE(store_.WriteTreatment(WriteMode::Delete, own));
    ASSERT_TRUE(store_.WriteTreatment(WriteMode::Delete, flock));
    ExpectMemoryMatchesFiles("attachments deleted");
}

TEST_F(MemoryMatchesFilesTest, PairsYoungFlightsAndResults) {
    const int male = AddBird("PL-3");
    const int female = AddBird("PL-4");
    const int chick = AddBird("PL-5");
    PairRecord pair;
    pair.id_hodowli = loftId_;
    pair.id_samca = male;
    pair.id_samicy = female;
    pair.DataDodania = 1690000000;
    // The insert fills pair.id, which the young row then points to. The cock and hen are passed in
    // again when the young is added.
    ASSERT_TRUE(store_.WritePair(WriteMode::Insert, pair));
    YoungRecord young;
    young.id_pary = pair.id;
    young.id_hodowli = loftId_;
    young.id_golebia = chick;
    ASSERT_TRUE(store_.AddYoungWithParents(young, male, female));
    ExpectMemoryMatchesFiles("pair and young added");

    // The editor hands back a pair without its added date or young: both stay.
    PairRecord edited = pair;
    edited.DataDodania = 0;
    edited.young.clear();
    edited.uwagi = U("dobra para");
    ASSERT_TRUE(store_.WritePair(WriteMode::Update, edited));
    // Checks the added date twice, once in memory and once straight from the file, since the
    // update handed in 0.
    EXPECT_EQ(store_.Pairs().at(0).DataDodania, 1690000000);
    EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT DataDodania FROM pary"), 1690000000);
    young.uwagi = U("ładny");
    ASSERT_TRUE(store_.WriteYoung(WriteMode::Update, young));
    ExpectMemoryMatchesFiles("pair and young edited");
    // The young is deleted before its pair, so each delete is compared on its own terms.
    ASSERT_TRUE(store_.WriteYoung(WriteMode::Delete, young));
    ASSERT_TRUE(store_.WritePair(WriteMode::Delete, pair));
    ExpectMemoryMatchesFiles("pair and young deleted");

    FlightRecord flight;
    flight.id_hodowli = loftId_;
    flight.typ = 1;
    flight.miejscowosc = U("Łódź");
    flight.odleglosckm = 250;
    ASSERT_TRUE(store_.WriteFlight(WriteMode::Insert, flight));
    FlightResultEntry result;
    result.id_lotu = flight.id;
    result.id_hodowli = loftId_;
    result.id_golebia = chick;
    result.nr_konkursu = 4;
    // The result needs the id that the flight insert gave flight.
    ASSERT_TRUE(store_.WriteFlightResult(WriteMode::Insert, result));
    ExpectMemoryMatchesFiles("flight and result added");

    // Taken from the store, so the update carries the flight's real id and values.
    FlightRecord editedFlight = store_.Flights().at(0);
    editedFlight.entries.clear();  // the flight editor knows nothing of results
    editedFlight.typ = 9;          // never rewritten
    editedFlight.miejscowosc = U("Opole");
    ASSERT_TRUE(store_.WriteFlight(WriteMode::Update, editedFlight));
    result.notatki = U("szybko");
    ASSERT_TRUE(store_.WriteFlightResult(WriteMode::Update, result));
    ExpectMemoryMatchesFiles("flight and result edited");
    // The result is deleted before its flight, so the result delete is compared on its own. The
    // flight delete then runs with no results left.
    ASSERT_TRUE(store_.WriteFlightResult(WriteMode::Delete, result));
    ExpectMemoryMatchesFiles("result deleted");
    ASSERT_TRUE(store_.WriteFlight(WriteMode::Delete, flight));
    ExpectMemoryMatchesFiles("flight deleted");
}

// A bird's flight statistics follow every write that changes a result or the flight it is in,
// whether the result is the newest of the newest flight or one before it.
TEST_F(MemoryMatchesFilesTest, FlightStatisticsFollowResultAndFlightWrites) {
    const int a = AddBird("PL-6");
    const int b = AddBird("PL-7");
    const Time64 release = 1715320800;  // 10 May 2024, 8:00
    // Both helpers return the record with its id filled in. Later steps use that id to add results
    // to the flight or to update the result.
    auto addFlight = [&](const char* place, double km, Time64 released) {
        FlightRecord flight;
        flight.id_hodowli = loftId_;
        flight.miejscowosc = U(place);
        flight.odleglosckm = km;
        flight.czasodlotu = released;
        EXPECT_TRUE(store_.WriteFlight(WriteMode::Insert, flight));
        return flight;
    };
    auto addResult = [&](const FlightRecord& flight, int bird, int position, int minutes) {
        FlightResultEntry result;
        result.id_lotu = flight.id;
        result.id_hodowli = loftId_;
        result.id_golebia = bird;
        result.nr_konkursu = position;
        // The arrival is the release plus minutes in seconds. Speed is distance over flight time:
        // 250 km in 200 minutes is 250000 m / 200 = 1250 m/min.
        result.DataCzasPrzylotu = flight.czasodlotu + minutes * 60;
        EXPECT_TRUE(store_.WriteFlightResult(WriteMode::Insert, result));
        return result;
    };
    FlightRecord opole = addFlight("Opole", 250, release);
    FlightResultEntry first = addResult(opole, a, 4, 200);  // 1250 m/min
    ExpectMemoryMatchesFiles("a result of the newest flight");
    // A reference to a's record in the store. It is read again after later writes, so the checks
    // see what each write left in memory.
    const PigeonRecord& bird = store_.FindPigeon(a);
    EXPECT_EQ(bird.flightCount, 1);
    EXPECT_FLOAT_EQ(bird.speedSum, 1250.0f);
    EXPECT_EQ(bird.bestPlace, U("Opole"));

    FlightRecord kalisz = addFlight("Kalisz", 300, release + 86400);
    addResult(kalisz, a, 2, 250);  // 1200 m/min
    addResult(kalisz, b, 7, 300);
    // Adds a result to the earlier flight after the newer flight already has results.
    addResult(opole, b, 1, 250);    // into the earlier flight
    ExpectMemoryMatchesFiles("results of both flights");
    // Bird a: 2 flights, positions 4 + 2 = 6, average 6 / 2 = 3. Best is position 2 at Kalisz.
    // Speeds: 1250 + 300000 / 250 = 1250 + 1200 = 2450.
    EXPECT_EQ(bird.flightCount, 2);
    EXPECT_EQ(bird.positionSum, 6);
    EXPECT_EQ(bird.averagePosition, 3);
    EXPECT_EQ(bird.bestPosition, 2);
    EXPECT_EQ(bird.bestPlace, U("Kalisz"));
    EXPECT_FLOAT_EQ(bird.speedSum, 2450.0f);
    EXPECT_EQ(store_.FindPigeon(b).bestPlace, U("Opole"));

    // The earlier result becomes the best and the bird arrives later.
    first.nr_konkursu = 1;
    // Now 250 minutes for 250 km is 1000 m/min, so the sum becomes 1000 + 1200 = 2200. Position 1
    // makes Opole the best.
    first.DataCzasPrzylotu = release + 250 * 60;  // 1000 m/min
    ASSERT_TRUE(store_.WriteFlightResult(WriteMode::Update, first));
    ExpectMemoryMatchesFiles("result edited");
    EXPECT_EQ(bird.bestPosition, 1);
    EXPECT_EQ(bird.bestPlace, U("Opole"));
    EXPECT_FLOAT_EQ(bird.speedSum, 2200.0f);

    // A flight's distance, release and place give its results' speeds and best place.
    opole = store_.Flights().at(0);
    opole.miejscowosc = U("Brzeg");
    opole.odleglosckm = 300;
    // The arrival stays at release + 250 minutes, so the flight time is 200 minutes. 300 km in 200
    // minutes is 1500 m/min, and the sum becomes 1500 + 1200 = 2700. b's best place follows the
    // rename as well.
    opole.czasodlotu = release + 50 * 60;  // a now flies 300 km in 200 minutes
    ASSERT_TRUE(store_.WriteFlight(WriteMode::Update, opole));
    ExpectMemoryMatchesFiles("flight edited");
    EXPECT_EQ(bird.bestPlace, U("Brzeg"));
    EXPECT_FLOAT_EQ(bird.speedSum, 2700.0f);
    EXPECT_EQ(store_.FindPigeon(b).bestPlace, U("Brzeg"));

    // Only Kalisz is left for a: one flight, best place Kalisz.
    ASSERT_TRUE(store_.WriteFlightResult(WriteMode::Delete, first));
    ExpectMemoryMatchesFiles("result deleted");
    EXPECT_EQ(bird.flightCount, 1);
    EXPECT_EQ(bird.bestPlace, U("Kalisz"));
    // Deleting the flight also takes its results. a is left with no results, and b keeps only its
    // Opole result, which the flight edit renamed Brzeg.
    ASSERT_TRUE(store_.WriteFlight(WriteMode::Delete, kalisz));
    ExpectMemoryMatchesFiles("flight with results deleted");
    EXPECT_EQ(bird.flightCount, 0);
    // The figures of a bird with no results, as the test expects them.
    EXPECT_EQ(bird.bestPosition, 100000);
    EXPECT_EQ(bird.bestPlace, U(""));
    EXPECT_EQ(store_.FindPigeon(b).flightCount, 1);

    // A result row that names another loft stays out of this loft's lists and figures, at a
    // load and after a write alike.
    Exec(PigeonsDbPath(), "INSERT INTO lotniki(id_lotu, id_hodowli, id_golebia, nr_konkursu) "
                          "VALUES (" + std::to_string(opole.id) + ", " +
                              std::to_string(loftId_ + 1) + ", " + std::to_string(b) + ", 3);");
    // The row in lotniki names loft loftId_ + 1, and the reload reads the files that now hold it.
    // The only flight left is the edited one, so Flights().at(0) below is that flight.
    Reload(loftId_);
    const int c = AddBird("PL-8");
    FlightResultEntry late = addResult(store_.Flights().at(0), c, 9, 300);
    late.nr_konkursu = 8;
    ASSERT_TRUE(store_.WriteFlightResult(WriteMode::Update, late));
    ExpectMemoryMatchesFiles("result beside another loft's row");
    // b's figures hold only its position-1 result. The position-3 row of the other loft is not
    // counted.
    EXPECT_EQ(store_.FindPigeon(b).flightCount, 1);
    EXPECT_EQ(store_.FindPigeon(b).positionSum, 1);
    // c's result was written with position 9 and updated to 8, so only 8 is counted.
    EXPECT_EQ(store_.FindPigeon(c).positionSum, 8);

    // A result moved to another bird leaves the figures of the one it left.
    const int d = AddBird("PL-9");
    // The same result row, now pointing at bird d.
    late.id_golebia = d;
    ASSERT_TRUE(store_.WriteFlightResult(WriteMode::Update, late));
    ExpectMemoryMatchesFiles("result moved to another bird");
    // c is back to no results, and d takes over the single position-8 result.
    EXPECT_EQ(store_.FindPigeon(c).flightCount, 0);
    EXPECT_EQ(store_.FindPigeon(d).flightCount, 1);
    EXPECT_EQ(store_.FindPigeon(d).positionSum, 8);
}

TEST_F(MemoryMatchesFilesTest, SeasonsPeopleDictionariesTransactionsAndNotes) {
    SeasonRecord season;
    season.id_hodowli = loftId_;
    season.Nazwa = U("Wiosna");
    season.DATA_B = 1680000000;
    season.DATA_E = 1690000000;
    SeasonRecord early = season;
    early.DATA_B = 1600000000;
    // early has an earlier start than season but is added after it. This gives memory and a load
    // different orders, which DescribeSeasons evens out.
    ASSERT_TRUE(store_.AddBreedingSeason(season));
    ASSERT_TRUE(store_.AddBreedingSeason(early));
    // The same record is also added as a flight season, a separate container.
    ASSERT_TRUE(store_.AddFlightSeason(season));
    ExpectMemoryMatchesFiles("seasons added");
    ASSERT_TRUE(store_.DeleteBreedingSeason(season.id));
    ASSERT_TRUE(store_.DeleteFlightSeason(season.id));
    ExpectMemoryMatchesFiles("seasons deleted");

    PersonRecord person;
    person.imie = U("Jan");
    person.typ = 3;
    // breeder is copied from the client record and then written as a breeder, a second container
    // of people.
    ASSERT_TRUE(store_.WriteClient(WriteMode::Insert, person));
    PersonRecord breeder = person;
    ASSERT_TRUE(store_.WriteBreeder(WriteMode::Insert, breeder));
    ExpectMemoryMatchesFiles("people added");
    person.nazwisko = U("Kowalski");
    person.hodowla = 7;  // not written by an update
    ASSERT_TRUE(store_.WriteClient(WriteMode::Update, person));
    breeder.nazwisko = U("Nowak");
    breeder.hodowla = 7;
    ASSERT_TRUE(store_.WriteBreeder(WriteMode::Update, breeder));
    ExpectMemoryMatchesFiles("people edited");
    ASSERT_TRUE(store_.WriteClient(WriteMode::Delete, person));
    ExpectMemoryMatchesFiles("client deleted");

    // Three dictionaries are written before one comparison, and two more before the next.
    ASSERT_TRUE(store_.AddColour(loftId_, U("niebieski")));
    ASSERT_TRUE(store_.AddBreed(loftId_, U("pocztowy")));
    ASSERT_TRUE(store_.AddStatus(loftId_, U("w lotach")));
    ExpectMemoryMatchesFiles("dictionary entries added");
    ASSERT_TRUE(store_.AddLine(loftId_, U("Janssen")));
    ASSERT_TRUE(store_.AddEyeColour(loftId_, U("perłowe")));
    ExpectMemoryMatchesFiles("line and eye colour added");
    // The largest key in the colour names. Its code is stored and then the colour is deleted.
    const int colour = store_.ColourNames().rbegin()->first;
    ASSERT_TRUE(store_.WriteColourValue(colour, 0x3366CC));
    ExpectMemoryMatchesFiles("colour code stored");
    ASSERT_TRUE(store_.WriteColourValue(colour, 4000000000LL));  // past a 32-bit int
    ExpectMemoryMatchesFiles("large colour code stored");
    // An id 100 past that colour names no colour. The write must answer false and leave memory
    // unchanged.
    EXPECT_FALSE(store_.WriteColourValue(colour + 100, 7));  // no such colour
    ExpectMemoryMatchesFiles("code of a missing colour");
    ASSERT_TRUE(store_.DeleteColour(colour));
    ExpectMemoryMatchesFiles("colour deleted");

    TransactionRecord sale;
    sale.id_hodowli = loftId_;
    sale.cena = 120.5;
    // The insert fills sale.id, which the update and delete use.
    ASSERT_TRUE(store_.WriteTransaction(WriteMode::Insert, sale));
    sale.id_hodowli = loftId_ + 5;  // the loft is not written by an update
    sale.not1 = U("zaliczka");
    ASSERT_TRUE(store_.WriteTransaction(WriteMode::Update, sale));
    ExpectMemoryMatchesFiles("transaction edited");

    NoteRecord note;
    note.id_hodowli = loftId_;
    note.nazwa = U("Plan");
    // A note is inserted and deleted, and the transaction goes in the same step.
    ASSERT_TRUE(store_.WriteNote(WriteMode::Insert, note));
    ExpectMemoryMatchesFiles("note added");
    ASSERT_TRUE(store_.WriteNote(WriteMode::Delete, note));
    ASSERT_TRUE(store_.WriteTransaction(WriteMode::Delete, sale));
    ExpectMemoryMatchesFiles("note and transaction deleted");
}

}  // namespace

// ---- writes the file refuses ----------------------------------------------------------------

namespace {

// Another program holding a database file for itself.
class HeldFile {
public:
    // Opens the file on its own connection and takes an exclusive lock. Until the destructor rolls
    // back and closes, other connections cannot use the file. Return codes are not checked.
    explicit HeldFile(const Text& path) {
        sqlite3_open16(path.c_str(), &db_);
        sqlite3_exec(db_, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
    }
    ~HeldFile() {
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// A file whose header says it is of a later kind that may be read but not written: SQLite then
// refuses every write to it, whoever runs the program.
void MarkReadOnly(const Text& path) {
    // Opened for reading and writing without truncation, so only the one header byte changes.
    std::fstream file(ToFsPath(path), std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(18);  // the write version
    // SQLite treats a write version above 2 as a file it may read but not write.
    file.put(static_cast<char>(3));
}

// What every container holds, in one text.
std::string DescribeAll(const CDataStore& store) {
    // Each part is prefixed with its label, so a difference in the text names the container.
    std::string all;
    for (const Part& part : Parts()) all += std::string(part.name) + ": " + part.describe(store) + "\n";
    return all;
}

}  // namespace

// Every write the files refuse answers false with the file and the reason in the program's
// words, writes nothing, and leaves memory as the file holds it; so does one the store's own
// rules refuse, naming the rule instead of a file.
TEST_F(MemoryMatchesFilesTest, ARefusedWriteTellsTheFileAndWhy) {
    // One refused write: how the file is made to refuse, the write, and the failure the store must
    // report for it.
    struct Case {
        const char* what;
        bool utf8PigeonsFile;  // pigeons.db made in UTF-8 before anything is written
        // Makes the file refuse; what it gives back lives until the write is done.
        std::function<std::shared_ptr<void>()> refuse;
        std::function<bool(CDataStore&, int bird, int loftId)> write;
        std::string reason;
        // Called only after the case's install path is set, so it names the file in that case's
        // folder.
        Text (*file)();  // the file named; null when the store refused
        bool diskFull = false;
        RecordRule rule = RecordRule::Kept;
    };
    // Runs SQL on pigeons.db and returns an empty pointer, because nothing needs to stay alive
    // during the write.
    const auto pigeonsDb = [this](const char* sql) {
        Exec(PigeonsDbPath(), sql);
        return std::shared_ptr<void>();
    };
    const auto none = [] { return std::shared_ptr<void>(); };
    const std::vector<Case> cases = {
        {"a UNIQUE index", false,
         [&] {
             // Bird PL-1 is added before every case, so a second PL-1 breaks this index.
             return pigeonsDb("CREATE UNIQUE INDEX ox_one_ring ON pigeons(nr_obraczki);");
         },
         [](CDataStore& s, int, int loftId) {
             PigeonRecord twin;
             twin.id_hodowli = loftId;
             twin.nr_obraczki = U("PL-1");
             return s.WritePigeon(WriteMode::Insert, twin);
         },
         "plik bazy danych nie przyjmuje drugiego wpisu o tej samej wartości", PigeonsDbPath},
        {"a NOT NULL column", false,
         [this] {
             // kolory is made again with f1 NOT NULL, so the insert that AddColour makes is
             // expected to be refused.
             Exec(ExtraDbPath(), "DROP TABLE kolory;");
             Exec(ExtraDbPath(),
                    "CREATE TABLE kolory(id INTEGER PRIMARY KEY, id_hodowli INTEGER, nazwa TEXT, "
                    "nazwaf TEXT, f1 INTEGER NOT NULL, f2 INTEGER, UNIQUE(nazwa));");
             return std::shared_ptr<void>();
         },
         [](CDataStore& s, int, int loftId) { return s.AddColour(loftId, U("niebieski")); },
         "plik bazy danych nie przyjmuje wpisu bez wymaganej wartości", ExtraDbPath},
        {"a CHECK", false,
         [&] {
             // The column's CHECK tests the loft name. "Dom" passes, and the 19-character name
             // written below fails the limit of 10.
             return pigeonsDb("ALTER TABLE hodowla ADD COLUMN ox_short INTEGER "
                                 "CHECK (length(nazwahodowli) <= 10);");
         },
         [](CDataStore& s, int, int) {
             LoftRecord loft = s.Lofts().at(0);
             loft.nazwahodowli = U("Gołębnik na strychu");
             return s.WriteLoft(WriteMode::Update, loft);
         },
         "plik bazy danych nie przyjmuje takiej wartości", PigeonsDbPath},
        {"a trigger that raises an error", false,
         [&] {
             // The trigger aborts every delete from pary. The pair inserted by the loop is the one
             // the write tries to delete.
             return pigeonsDb("CREATE TRIGGER ox_keep BEFORE DELETE ON pary "
                                 "BEGIN SELECT RAISE(ABORT, 'x'); END;");
         },
         [](CDataStore& s, int, int) {
             PairRecord pair = s.Pairs().at(0);
             return s.WritePair(WriteMode::Delete, pair);
         },
         "reguła zapisana w pliku bazy danych odrzuciła zmianę", PigeonsDbPath},
        {"a read-only file", false,
         [] {
             // Marks the file after the loop has written to it, so only the write under test meets
             // it.
             MarkReadOnly(PigeonsDbPath());
             return std::shared_ptr<void>();
         },
         [](CDataStore& s, int bird, int) {
             return s.WritePigeonShortDescription(bird, U("szybki"));
         },
         "plik jest tylko do odczytu", PigeonsDbPath},
        {"a file another program holds", false,
         [] { return std::make_shared<HeldFile>(ExtraDbPath()); },
         [](CDataStore& s, int, int) {
             PersonRecord client;
             client.imie = U("Jan");
             return s.WriteClient(WriteMode::Insert, client);
         },
         "plik jest używany przez inny program", ExtraDbPath},
        {"a full disk", false,
         [] {
             // Writes to files whose path ends with "pigeons.db" fail with ENOSPC, which
             // FailingVfs returns as SQLITE_FULL. This is the only case that expects diskFull.
             return std::make_shared<FailingVfs>("pigeons.db", FailingVfs::Writes, ENOSPC);
         },
         [](CDataStore& s, int, int loftId) {
             FlightRecord flight;
             flight.id_hodowli = loftId;
             flight.miejscowosc = U("Opole");
             return s.WriteFlight(WriteMode::Insert, flight);
         },
         "na dysku zabrakło miejsca", PigeonsDbPath, true},
        // The bird's delete attaches the other file, and SQLite attaches no file of another
        // text encoding.
        {"a pigeons.db in UTF-8", true, none,
         [](CDataStore& s, int bird, int) { return s.DeletePigeonWithRows(bird); },
         "pliki bazy danych mają różne kodowanie tekstu", ExtraDbPath},
        {"a rule of the store", false, none,
         [](CDataStore& s, int bird, int loftId) {
             // The same bird as cock and hen. The store's rule refuses this before any file is
             // touched, so no file is named.
             PairRecord pair;
             pair.id_hodowli = loftId;
             pair.id_samca = pair.id_samicy = bird;
             return s.WritePair(WriteMode::Insert, pair);
         },
         "ten sam gołąb nie może być jednocześnie samcem i samicą pary", nullptr, false,
         RecordRule::PairOfOneBird},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case in a folder of its own.
        const fs::path folder = root_ / ("case" + std::to_string(++n));
        fs::create_directories(folder);
        // The install path is set before EnsureDbFolders and the reloads, so the store, its
        // database paths and the fresh store all use this case's folder.
        SetInstallPath(FromUtf8(folder.string()));
        ASSERT_TRUE(EnsureDbFolders());
        if (c.utf8PigeonsFile) {
            sqlite3* db = nullptr;
            // The encoding must be set before the file has any content. Creating and dropping a
            // table writes the first page, so UTF-8 stays.
            sqlite3_open(ToUtf8(PigeonsDbPath()).c_str(), &db);
            sqlite3_exec(db, "PRAGMA encoding = 'UTF-8'; CREATE TABLE ox_first(a); DROP TABLE ox_first;",
                         nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        // A new store for the new folder, then the same loft set-up that SetUp performs.
        store_ = CDataStore();
        Reload(-1);
        LoftRecord loft;
        loft.nazwahodowli = U("Dom");
        ASSERT_TRUE(store_.WriteLoft(WriteMode::Insert, loft));
        loftId_ = loft.id;
        Reload(loftId_);
        const int bird = AddBird("PL-1");
        // Every case gets a bird to write to and a pair. The trigger case deletes that pair.
        PairRecord pair;
        pair.id_hodowli = loftId_;
        pair.id_samca = bird;
        pair.id_samicy = AddBird("PL-2");
        ASSERT_TRUE(store_.WritePair(WriteMode::Insert, pair));

        // The whole memory before the refusal. A refused write must leave it unchanged.
        const std::string before = DescribeAll(store_);
        std::shared_ptr<void> refusal = c.refuse();
        EXPECT_FALSE(c.write(store_, bird, loftId_));
        // The failure is read while the refusal is still in place. The reset after it releases a
        // held file or the failing layer before the fresh load in ExpectMemoryMatchesFiles opens
        // the files again.
        const WriteFailure failure = store_.LastWriteFailure();
        refusal.reset();
        EXPECT_EQ(failure.reason, c.reason);
        // Compared as std::string. A case with no file expects an empty name.
        EXPECT_EQ(S(failure.file), c.file ? S(c.file()) : std::string());
        EXPECT_EQ(failure.diskFull, c.diskFull);
        EXPECT_EQ(failure.rule, c.rule);
        EXPECT_EQ(DescribeAll(store_), before);
        ExpectMemoryMatchesFiles(c.what);

        // The next write that goes through leaves nothing refused behind.
        PersonRecord breeder;
        breeder.imie = U("Adam");
        ASSERT_TRUE(store_.WriteBreeder(WriteMode::Insert, breeder));
        EXPECT_FALSE(store_.LastWriteFailure().Refused());
    }
}
