/*
 * Tests for the data store's writes of photos, documents, treatments, transactions, clients,
 * breeders, dictionaries, the ILD list, seasons and notes. Each write goes through store_ and is
 * then checked against the database files, read with QueryInt and QueryText, against attachment
 * files on disk, and against the store's in-memory maps. WriteOtherTest creates the tables in both
 * files before every test. DictionaryNameTest adds a Rows reader and loops over kAdders, so each
 * naming rule is checked in all five dictionaries.
 */
#include "TestSupport.h"

#include <fstream>
#include <iterator>

#include "Schema.h"

namespace fs = std::filesystem;

namespace {

// Fixture whose helpers build valid records with known field values, so a test only sets the
// fields it is about.
class WriteOtherTest : public DataStoreTest {
protected:
    // The base SetUp runs first because the database paths used here come from the base fixture.
    // Both SqlDatabase objects are locals, so they go out of scope before any test body writes
    // through store_.
    void SetUp() override {
        DataStoreTest::SetUp();
        SqlDatabase pigeonsDb(PigeonsDbPath());
        CreateTables(pigeonsDb, PigeonTables());
        SqlDatabase extraDb(ExtraDbPath());
        CreateTables(extraDb, ExtraTables());
    }

    // Text paths may hold Polish letters, so every filesystem call converts them through ToFsPath
    // instead of building an fs::path directly.
    fs::path Fs(const Text& path) { return ToFsPath(path); }

    // Reads the whole file as raw bytes. A file that cannot be opened yields an empty string, so
    // an expectation of its contents fails instead of throwing.
    std::string ReadFile(const Text& path) {
        std::ifstream f(Fs(path), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

    // The caller must pass a source file that exists, or AddPhoto fails because the copy fails.
    // The description holds Polish letters to check that text columns keep them.
    PhotoRecord NewPhoto(const Text& source) {
        PhotoRecord photo;
        photo.path = source;
        photo.id_golebia = 7;
        photo.id_hodowli = 1;
        photo.rozszerzenie = u"png";
        photo.opis1 = U("gołąb.png");
        return photo;
    }

    // Apostrophes and Polish letters in the text fields check quoting and encoding. The nonzero
    // hodowla, kategoria, subkategoria and typ values (3 to 6) are what the update test later
    // finds unchanged.
    PersonRecord NewPerson() {
        PersonRecord p;
        p.imie = U("Zbigniew");
        p.nazwisko = U("O'Brien-Łączyński");
        p.miejscowosc = U("Żółkiewka");
        p.ulica = U("ul. Św. Ducha 'Stara'");
        p.telkom = u"600100200";
        p.telkom2 = u"600300400";
        p.hodowla = 3;
        p.kategoria = 4;
        p.subkategoria = 5;
        p.typ = 6;
        p.wojewodztwo = 7;
        p.kraj = 1;
        return p;
    }
};

// ---- photographs and documents ------------------------------------------------------------

TEST_F(WriteOtherTest, PhotoIsStoredUnderItsIdKindsAndExtension) {
    // With row 4 already in the table, the new photo must get id 5, one past the highest existing
    // id.
    Exec(PigeonsDbPath(), "INSERT INTO zdjecia(id) VALUES (4);");
    const Text source = WriteBytes(root_ / "in" / "ptak.png", "PNGDATA");
    PhotoRecord photo = NewPhoto(source);
    photo.kategoria = 2;
    photo.subkategoria = 9;  // never stored: photos always carry 0 here

    ASSERT_TRUE(store_.AddPhoto(photo));
    EXPECT_EQ(photo.id, 5);
    EXPECT_EQ(photo.subkategoria, 0);
    // Adding leaves path pointing at the source. Deleting sets it to the stored copy, as the
    // delete test checks.
    EXPECT_EQ(photo.path, source);
    // The expected name 5020.png starts with the new id 5. It contains the kategoria 2, and its
    // last digit is the subkategoria 0 that replaced 9.
    EXPECT_EQ(ReadFile(JoinPath(ImagesFolder(), u"5020.png")), "PNGDATA");
    EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT kategoria FROM zdjecia WHERE id = 5;"), 2);
    EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT subkategoria FROM zdjecia WHERE id = 5;"), 0);
    EXPECT_EQ(QueryText(PigeonsDbPath(), "SELECT opis1 FROM zdjecia WHERE id = 5;"), "gołąb.png");
}

// A missing source file makes the copy fail. The record keeps id 0 and no row is inserted, for
// photos and documents alike.
TEST_F(WriteOtherTest, FailedCopyLeavesNoRowAndNoId) {
    PhotoRecord photo = NewPhoto(FromUtf8((root_ / "missing.png").string()));
    EXPECT_FALSE(store_.AddPhoto(photo));
    EXPECT_EQ(photo.id, 0);
    EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT count(*) FROM zdjecia;"), 0);

    DocumentRecord doc;
    doc.path = FromUtf8((root_ / "missing.pdf").string());
    doc.rozszerzenie = u"pdf";
    EXPECT_FALSE(store_.AddDocument(doc));
    EXPECT_EQ(doc.id, 0);
    EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT count(*) FROM dokumenty;"), 0);
}

TEST_F(WriteOtherTest, DocumentKindsAreZeroAndMissingFolderIsCreated) {
    // The documents folder is removed first, so AddDocument must create it before copying.
    fs::remove_all(Fs(DocumentsFolder()));
    // The source lies under a folder whose name holds Polish letters, which checks path conversion
    // on the way in.
    const Text source = WriteBytes(Fs(U(root_.string() + "/zażółć/rodowód.pdf")), "%PDF");
    DocumentRecord doc;
    doc.path = source;
    doc.id_wlasciciela = 12;
    doc.id_hodowli = 1;
    doc.rodzaj = 3;
    doc.kategoria = 4;
    doc.subkategoria = 5;
    doc.rozszerzenie = u"pdf";
    doc.nazwa = U("Rodowód 'Asa'");

    ASSERT_TRUE(store_.AddDocument(doc));
    // A sum of 0 shows that all three kind fields were reset to 0 in the caller's record, not only
    // in the row.
    EXPECT_EQ(doc.rodzaj + doc.kategoria + doc.subkategoria, 0);
    // With every kind reset to 0, the stored name is the id followed by 000.
    EXPECT_EQ(ReadFile(JoinPath(DocumentsFolder(), NumberText(doc.id) + u"000.pdf")), "%PDF");
    EXPECT_EQ(QueryText(PigeonsDbPath(), "SELECT nazwa FROM dokumenty;"), "Rodowód 'Asa'");
}

TEST_F(WriteOtherTest, DeletingAttachmentsRemovesFileAndRow) {
    PhotoRecord photo = NewPhoto(WriteBytes(root_ / "a.png", "x"));
    ASSERT_TRUE(store_.AddPhoto(photo));
    const Text stored = JoinPath(ImagesFolder(), photo.FileName());
    ASSERT_TRUE(fs::exists(Fs(stored)));
    EXPECT_TRUE(store_.DeletePhoto(photo));
    EXPECT_FALSE(fs::exists(Fs(stored)));
    // After DeletePhoto, the record's path holds the stored copy's path, not the original source.
    EXPECT_EQ(photo.path, stored);
    EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT count(*) FROM zdjecia;"), 0);

    DocumentRecord doc;
    doc.path = WriteBytes(root_ / "b.txt", "y");
    doc.rozszerzenie = u"txt";
    ASSERT_TRUE(store_.AddDocument(doc));
    fs::remove(Fs(JoinPath(DocumentsFolder(), doc.FileName())));  // already gone: still deleted
    EXPECT_TRUE(store_.DeleteDocument(doc));
    EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT count(*) FROM dokumenty;"), 0);
}

// ---- treatments ------------------------------------------------------------------------------

TEST_F(WriteOtherTest, TreatmentKindIsAlwaysZeroAndDateRoundTrips) {
    TreatmentRecord t;
    // kFlock is stored as -2, as the id_golebia query below shows.
    t.id_golebia = TreatmentRecord::kFlock;
    t.id_hodowli = 2;
    t.rodzaj = 3;
    t.data_podania = 1273399200;
    t.nazwa = U("Szczepionka 'paramyksowiroza'");
    ASSERT_TRUE(store_.WriteTreatment(WriteMode::Insert, t));
    // rodzaj is forced to 0 on every write, whatever the caller set: 3 here, and 8 in the update.
    EXPECT_EQ(t.rodzaj, 0);
    const std::string row = "FROM lekisuplementy WHERE id = " + std::to_string(t.id) + ";";
    EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT rodzaj " + row), 0);
    EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT id_golebia " + row), -2);
    EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT data_podania " + row), 1273399200);

    t.rodzaj = 8;
    t.id_golebia = 44;  // not changed by an update
    t.dawka = u"2 ml";
    // kNoDate is written to the column as -1.
    t.data_podania = kNoDate;
    ASSERT_TRUE(store_.WriteTreatment(WriteMode::Update, t));
    EXPECT_EQ(t.rodzaj, 0);
    EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT id_golebia " + row), -2);
    EXPECT_EQ(QueryText(PigeonsDbPath(), "SELECT dawka " + row), "2 ml");
    EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT data_podania " + row), -1);

    EXPECT_TRUE(store_.WriteTreatment(WriteMode::Delete, t));
    EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT count(*) FROM lekisuplementy;"), 0);
}

// ---- transactions ----------------------------------------------------------------------------

TEST_F(WriteOtherTest, TransactionPriceIsStoredExactly) {
    // Exact equality is checked, not a tolerance. 12.5 and 12345.67 must come back from the file
    // and from Transactions() as the very same double.
    TransactionRecord tr;
    tr.id_hodowli = 1;
    tr.cena = 12.5;
    tr.not1 = U("Sprzedaż 'Asa'");
    ASSERT_TRUE(store_.WriteTransaction(WriteMode::Insert, tr));
    const std::string cena = "SELECT cena FROM transakcje WHERE id = " + std::to_string(tr.id);
    EXPECT_EQ(QueryDouble(PigeonsDbPath(), cena), 12.5);
    // Transactions() is keyed by id, so at() finds the new row at once, without a reload.
    EXPECT_EQ(store_.Transactions().at(tr.id).not1, tr.not1);

    tr.cena = 12345.67;
    ASSERT_TRUE(store_.WriteTransaction(WriteMode::Update, tr));
    EXPECT_EQ(QueryDouble(PigeonsDbPath(), cena), 12345.67);
    EXPECT_EQ(store_.Transactions().at(tr.id).cena, 12345.67);

    EXPECT_TRUE(store_.WriteTransaction(WriteMode::Delete, tr));
    EXPECT_TRUE(store_.Transactions().empty());
    EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT count(*) FROM transakcje;"), 0);
}

// Both refusals leave the in-memory map empty. An update of a row that does not exist counts as a
// failure, and an insert into a dropped table leaves tr.id at 0.
TEST_F(WriteOtherTest, RefusedTransactionLeavesMemoryAlone) {
    TransactionRecord tr;
    tr.id = 99;
    tr.cena = 5;
    EXPECT_FALSE(store_.WriteTransaction(WriteMode::Update, tr));  // no such row
    EXPECT_TRUE(store_.Transactions().empty());

    Exec(PigeonsDbPath(), "DROP TABLE transakcje;");
    tr.id = 0;
    EXPECT_FALSE(store_.WriteTransaction(WriteMode::Insert, tr));
    EXPECT_EQ(tr.id, 0);
    EXPECT_TRUE(store_.Transactions().empty());
}

// ---- clients and breeders --------------------------------------------------------------------

TEST_F(WriteOtherTest, PersonRoundTripAndUpdateKeepsFixedColumns) {
    // The update must write telkom, telkom2 and kraj. It must keep hodowla, kategoria,
    // subkategoria and typ as first inserted (3 to 6), and keep nip, which the store never set.
    PersonRecord p = NewPerson();
    ASSERT_TRUE(store_.WriteClient(WriteMode::Insert, p));
    const std::string row = "FROM klienci WHERE id = " + std::to_string(p.id) + ";";
    EXPECT_EQ(QueryText(ExtraDbPath(), "SELECT nazwisko " + row), "O'Brien-Łączyński");
    EXPECT_EQ(QueryText(ExtraDbPath(), "SELECT ulica " + row), "ul. Św. Ducha 'Stara'");
    EXPECT_EQ(store_.Clients().at(p.id).miejscowosc, U("Żółkiewka"));
    // nip is written behind the store's back, to show that an update leaves columns it does not
    // list untouched.
    Exec(ExtraDbPath(), "UPDATE klienci SET nip = '123-456' WHERE id = " + std::to_string(p.id));

    p.telkom = u"700000001";
    p.telkom2 = u"700000002";
    p.hodowla = p.kategoria = p.subkategoria = p.typ = 0;
    p.kraj = 2;
    ASSERT_TRUE(store_.WriteClient(WriteMode::Update, p));
    EXPECT_EQ(QueryText(ExtraDbPath(), "SELECT telkom " + row), "700000001");
    EXPECT_EQ(QueryText(ExtraDbPath(), "SELECT telkom2 " + row), "700000002");
    EXPECT_EQ(QueryInt(ExtraDbPath(), "SELECT kraj " + row), 2);
    EXPECT_EQ(QueryInt(ExtraDbPath(), "SELECT hodowla " + row), 3);
    EXPECT_EQ(QueryInt(ExtraDbPath(), "SELECT kategoria " + row), 4);
    EXPECT_EQ(QueryInt(ExtraDbPath(), "SELECT subkategoria " + row), 5);
    EXPECT_EQ(QueryInt(ExtraDbPath(), "SELECT typ " + row), 6);
    EXPECT_EQ(QueryText(ExtraDbPath(), "SELECT nip " + row), "123-456");
    EXPECT_EQ(store_.Clients().at(p.id).telkom2, u"700000002");

    EXPECT_TRUE(store_.WriteClient(WriteMode::Delete, p));
    EXPECT_TRUE(store_.Clients().empty());
}

// Ids still referenced elsewhere are not reused. If owner gets id 1, a bird still names owner 1
// and a sale names client 2. After owner is deleted, next must get 3.
TEST_F(WriteOtherTest, NewPersonDoesNotInheritDeletedOnesBirdsOrSales) {
    PersonRecord owner = NewPerson();
    ASSERT_TRUE(store_.WriteClient(WriteMode::Insert, owner));
    Exec(PigeonsDbPath(), "INSERT INTO pigeons(id, id_wlasciciela, id_hodowcy) VALUES (1, " +
                              std::to_string(owner.id) + ", 0);");
    Exec(PigeonsDbPath(), "INSERT INTO transakcje(id_klienta) VALUES (" +
                              std::to_string(owner.id + 1) + ");");
    ASSERT_TRUE(store_.WriteClient(WriteMode::Delete, owner));

    PersonRecord next = NewPerson();
    ASSERT_TRUE(store_.WriteClient(WriteMode::Insert, next));
    EXPECT_EQ(next.id, owner.id + 2);

    // Breeders are a table of their own, kept clear of the birds' breeder ids.
    Exec(PigeonsDbPath(), "UPDATE pigeons SET id_hodowcy = 4;");
    // The breeder id goes past the birds' id_hodowcy 4, giving 5. klienci still holds a single
    // row, so breeders go to another table.
    PersonRecord breeder = NewPerson();
    ASSERT_TRUE(store_.WriteBreeder(WriteMode::Insert, breeder));
    EXPECT_EQ(breeder.id, 5);
    EXPECT_EQ(store_.Breeders().count(5), 1u);
    EXPECT_EQ(QueryInt(ExtraDbPath(), "SELECT count(*) FROM klienci;"), 1);
}

// ---- dictionaries ----------------------------------------------------------------------------

TEST_F(WriteOtherTest, DuplicateDictionaryNameIsRefused) {
    ASSERT_TRUE(store_.AddColour(1, U("Niebieski 'nakrapiany'")));
    ASSERT_EQ(store_.ColourNames().size(), 1u);
    // Snapshot of the map, so the refused add can be shown to leave memory unchanged.
    const NameMap before = store_.ColourNames();
    EXPECT_FALSE(store_.AddColour(2, U("Niebieski 'nakrapiany'")));
    EXPECT_EQ(store_.ColourNames(), before);
    EXPECT_EQ(QueryInt(ExtraDbPath(), "SELECT count(*) FROM kolory;"), 1);

    // The same name in another dictionary is its own entry.
    EXPECT_TRUE(store_.AddEyeColour(1, U("Niebieski 'nakrapiany'")));
    EXPECT_EQ(store_.EyeColourNames().size(), 1u);

    // The colour's id is the key in the name map, the only way to learn it here.
    const int id = before.begin()->first;
    EXPECT_TRUE(store_.DeleteColour(id));
    EXPECT_TRUE(store_.ColourNames().empty());
    EXPECT_EQ(QueryInt(ExtraDbPath(), "SELECT count(*) FROM kolory;"), 0);
}

// The deleted colour's id is still referenced by a pigeon row, so the next colour must get a
// different key.
TEST_F(WriteOtherTest, NewColourDoesNotTakeIdOfBirdsDeletedColour) {
    ASSERT_TRUE(store_.AddColour(1, u"Czerwony"));
    const int red = store_.ColourNames().begin()->first;
    Exec(PigeonsDbPath(), "INSERT INTO pigeons(id_koloru) VALUES (" + std::to_string(red) + ");");
    ASSERT_TRUE(store_.DeleteColour(red));
    ASSERT_TRUE(store_.AddColour(1, u"Biały"));
    EXPECT_EQ(store_.ColourNames().count(red), 0u);
}

// ---- print list, seasons, notes --------------------------------------------------------------

TEST_F(WriteOtherTest, RemovingBirdFromIldListRemovesAllItsRows) {
    // Adding bird 5 twice succeeds and leaves two rows. Removing it must delete both rows, leaving
    // only 6.
    EXPECT_TRUE(store_.AddToIldList(5));
    EXPECT_TRUE(store_.AddToIldList(6));
    EXPECT_TRUE(store_.AddToIldList(5));
    EXPECT_TRUE(store_.RemoveFromIldList(5));
    EXPECT_EQ(store_.LoadIldList(), std::vector<int>{6});
}

// The first season gives the list an earlier entry. The second must appear at back() with the id
// AddBreedingSeason wrote into s.
TEST_F(WriteOtherTest, NewSeasonIsAppendedAtTheEnd) {
    SeasonRecord old;
    old.id_hodowli = 1;
    old.DATA_B = 100;
    ASSERT_TRUE(store_.AddBreedingSeason(old));

    SeasonRecord s;
    s.id_hodowli = 1;
    s.Nazwa = U("Sezon 2010 'wiosna'");
    s.Opis = u"opis";
    s.DATA_B = 1262300400;
    s.DATA_E = 1293836399;
    ASSERT_TRUE(store_.AddBreedingSeason(s));
    ASSERT_EQ(store_.BreedingSeasons().size(), 2u);
    EXPECT_EQ(store_.BreedingSeasons().back().id, s.id);
    const std::string where = " FROM sezonylegowe WHERE id = " + std::to_string(s.id) + ";";
    EXPECT_EQ(QueryText(ExtraDbPath(), "SELECT Opis" + where), "opis");
    EXPECT_EQ(QueryInt(ExtraDbPath(), "SELECT DATA_E" + where), 1293836399);

    // The same record goes into the flight seasons table. Deleting the last breeding season must
    // leave both the earlier breeding season and the flight season.
    ASSERT_TRUE(store_.AddFlightSeason(s));
    EXPECT_TRUE(store_.DeleteBreedingSeason(store_.BreedingSeasons().back().id));
    EXPECT_EQ(QueryInt(ExtraDbPath(), "SELECT count(*) FROM sezonylegowe;"), 1);
    EXPECT_EQ(QueryInt(ExtraDbPath(), "SELECT count(*) FROM sezonylotowe;"), 1);
}

// The query sums the flags and adds 100 for each row. One row with kategoria, f1, f2 and f3 all 0
// gives 100, and any nonzero flag or a second row changes it.
TEST_F(WriteOtherTest, NoteInsertZeroesFlagsAndDeleteRemovesItsFile) {
    NoteRecord n;
    n.id_hodowli = 2;
    n.nazwa = U("Plan 'lotów'");
    ASSERT_TRUE(store_.WriteNote(WriteMode::Insert, n));
    ASSERT_EQ(store_.Notes().size(), 1u);
    EXPECT_EQ(QueryInt(ExtraDbPath(),
                       "SELECT kategoria + f1 + f2 + f3 + count(*) * 100 FROM notatki;"),
              100);
    // The note's file is created by hand, so Delete can be seen removing it.
    ASSERT_TRUE(WriteUnicodeFile(NoteFilePath(n.id), u"<HTML></HTML>"));

    // Update is refused for notes, and the delete after it still works.
    EXPECT_FALSE(store_.WriteNote(WriteMode::Update, n));  // notes are never updated
    EXPECT_TRUE(store_.WriteNote(WriteMode::Delete, n));
    EXPECT_EQ(QueryInt(ExtraDbPath(), "SELECT count(*) FROM notatki;"), 0);
    EXPECT_FALSE(fs::exists(Fs(NoteFilePath(n.id))));
}


// ---- dictionary names as the typed lists take them ----------------------------------------

// Every dictionary's Add method, so that each rule is seen to hold for all five.
struct DictionaryAdder {
    // Table name that Rows reads for this dictionary.
    const char* table;
    // The dictionary's Add method, called through the pointer with a loft id and a name.
    bool (CDataStore::*add)(int, const Text&);
    // Accessor for the dictionary's in-memory id-to-name map.
    const NameMap& (CDataStore::*names)() const;
};
// One entry per dictionary. Each table name must match the table its Add method writes, or Rows
// reads the wrong file contents.
const DictionaryAdder kAdders[] = {
    {"kolory", &CDataStore::AddColour, &CDataStore::ColourNames},
    {"gatunekrasa", &CDataStore::AddBreed, &CDataStore::BreedNames},
    {"linia", &CDataStore::AddLine, &CDataStore::LineNames},
    {"koloroka", &CDataStore::AddEyeColour, &CDataStore::EyeColourNames},
    {"statusy", &CDataStore::AddStatus, &CDataStore::StatusNames},
};

// Reads rows through its own SqlDatabase connection, so the checks see what the file holds, apart
// from the store's memory.
class DictionaryNameTest : public WriteOtherTest {
protected:
    // The table's rows as "id|name|loft", in id order.
    std::vector<std::string> Rows(const char* table) {
        std::vector<std::string> rows;
        SqlDatabase db(ExtraDbPath());
        SqlStatement st = db.Prepare(U(std::string("SELECT id, nazwa, id_hodowli FROM ") + table +
                                       " ORDER BY id;"));
        while (st.NextRow())
            rows.push_back(std::to_string(st.Int(0)) + "|" + S(st.String(1)) + "|" +
                           std::to_string(st.Int(2)));
        return rows;
    }
};

// Names are compared ignoring letter case, including Polish letters, and ignoring blanks and tabs
// at either end. After each refusal, both the file rows and the memory map must be unchanged.
TEST_F(DictionaryNameTest, ANameListedButForLetterCaseOrEndBlanksIsRefusedInEveryDictionary) {
    for (const DictionaryAdder& d : kAdders) {
        SCOPED_TRACE(d.table);
        ASSERT_TRUE((store_.*d.add)(1, u"Szary"));
        ASSERT_TRUE((store_.*d.add)(1, U("Śląski żółty")));
        const std::vector<std::string> file = Rows(d.table);
        const NameMap memory = (store_.*d.names)();
        // Each literal is copied into a std::string, so U() gets owned text.
        for (const std::string same : {"Szary ", "szary", "SZARY", "\tsZARY  ", "ŚLĄSKI ŻÓŁTY",
                                       "śląski Żółty"}) {
            EXPECT_FALSE((store_.*d.add)(2, U(same))) << same;
            EXPECT_EQ(Rows(d.table), file) << same;
            EXPECT_EQ((store_.*d.names)(), memory) << same;
        }
        // A name beginning the same, or a letter without its accent, makes another name.
        EXPECT_TRUE((store_.*d.add)(1, u"Szary nakrapiany"));
        // Folding accents away is not part of the rule: Slaski zolty differs from Śląski żółty.
        EXPECT_TRUE((store_.*d.add)(1, U("Slaski zolty")));
    }
}

// Empty, blank-only and tab-only names are all refused and insert nothing. A padded name is stored
// trimmed, with the given loft id 3 in id_hodowli.
TEST_F(DictionaryNameTest, ANameIsStoredWithoutTheBlanksAtItsEndsAndBlanksAloneAreNoName) {
    for (const DictionaryAdder& d : kAdders) {
        SCOPED_TRACE(d.table);
        for (const char16_t* blank : {u"", u"   ", u"\t \t"})
            EXPECT_FALSE((store_.*d.add)(1, blank)) << S(blank);
        EXPECT_TRUE(Rows(d.table).empty());
        ASSERT_TRUE((store_.*d.add)(3, u" Nowy \t"));
        ASSERT_EQ(Rows(d.table).size(), 1u);
        EXPECT_EQ(Rows(d.table)[0], std::to_string((store_.*d.names)().begin()->first) + "|Nowy|3");
        EXPECT_EQ((store_.*d.names)().begin()->second, u"Nowy");
    }
}

// A name may be added before the store has read the file: the file's names decide.
TEST_F(DictionaryNameTest, TheRuleHoldsAgainstTheFileWhateverMemoryHolds) {
    // The row is written straight to the file, so the store's memory does not have it.
    Exec(ExtraDbPath(), "INSERT INTO kolory(id, nazwa, id_hodowli) VALUES (4, 'Szpakowy', 1);");
    ASSERT_TRUE(store_.ColourNames().empty());
    // The duplicate check reads the file: szpakowy with a trailing blank matches Szpakowy and is
    // refused, even though memory is empty.
    EXPECT_FALSE(store_.AddColour(1, u"szpakowy "));
    EXPECT_EQ(Rows("kolory"), std::vector<std::string>{"4|Szpakowy|1"});
    // A refused add does not load the file's names into memory either.
    EXPECT_TRUE(store_.ColourNames().empty());
}

}  // namespace
