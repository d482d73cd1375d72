// A restore brings a backup's rows, never its rules: whatever layout another tool gave the files
// (triggers, constraints, conflict clauses, indexes, views, another text encoding or page size,
// tables and columns of its own), the files in use afterwards are the program's own layout
// holding the backup's rows, every later write of the program's reaches them as made, and what
// was left behind is named. Layouts the program cannot load, and rows its tables cannot take,
// are refused with both files untouched.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "DatabaseRestore.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(const Text& path) {
    std::ifstream in(ToFsPath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs SQL on a raw handle. A failed ASSERT here returns only from Run, so the caller goes on
// while the failure stays recorded for the test. The message names the statement and SQLite's
// error text.
void Run(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << sql << ": " << (error ? error : "");
    // The error text is freed only after the assertion message has used it; sqlite3_free accepts
    // the null left by a successful call.
    sqlite3_free(error);
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

// The file made anew in another text encoding, as another tool would write it: its tables with
// their rows, then its indexes, triggers and views.
void Reencode(const Text& file, const std::string& encoding) {
    const std::string path = S(file);
    const std::string next = path + ".new";
    fs::remove(next);
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &from, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_open(next.c_str(), &to), SQLITE_OK);
    // The encoding must be set before the first CREATE, since a database's text encoding is fixed
    // once it holds content.
    Run(to, "PRAGMA encoding = '" + encoding + "';");
    // The whole copy is one transaction, so the rename below only ever moves a finished file.
    Run(to, "BEGIN;");
    sqlite3_stmt* objects = nullptr;
    // Tables sort first because `type <> 'table'` is 0 for them, then rowid keeps each kind in
    // creation order. So every table is filled before any trigger exists, and a trigger such as
    // one deleting each new bird cannot empty the copy. Rows whose sql is NULL (automatic key
    // indexes) and sqlite_ objects are SQLite's own and are not recreated.
    sqlite3_prepare_v2(from,
                       "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name "
                       "NOT LIKE 'sqlite_%' ORDER BY type <> 'table', rowid;",
                       -1, &objects, nullptr);
    while (sqlite3_step(objects) == SQLITE_ROW) {
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(objects, 0));
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(objects, 1));
        // The stored CREATE text runs verbatim, so the copy keeps every declaration, conflict
        // clause and constraint of the original.
        Run(to, reinterpret_cast<const char*>(sqlite3_column_text(objects, 2)));
        if (type != "table") continue;
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(from, ("SELECT * FROM " + Quoted(name) + ";").c_str(), -1, &rows, nullptr);
        const int count = sqlite3_column_count(rows);
        std::string insert = "INSERT INTO " + Quoted(name) + " VALUES(";
        // One placeholder per column: a table of three columns gives "INSERT INTO "t" VALUES(?, ?,
        // ?);".
        for (int i = 0; i < count; ++i) insert += i == 0 ? "?" : ", ?";
        sqlite3_stmt* add = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(to, (insert + ");").c_str(), -1, &add, nullptr), SQLITE_OK);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            // Each value is bound with its own storage class, so a text ring such as '0456' stays
            // text rather than becoming the integer 456.
            for (int i = 0; i < count; ++i) sqlite3_bind_value(add, i + 1, sqlite3_column_value(rows, i));
            ASSERT_EQ(sqlite3_step(add), SQLITE_DONE) << sqlite3_errmsg(to);
            // The reset lets one prepared insert serve every row of the table.
            sqlite3_reset(add);
        }
        sqlite3_finalize(add);
        sqlite3_finalize(rows);
    }
    sqlite3_finalize(objects);
    Run(to, "COMMIT;");
    sqlite3_close(from);
    sqlite3_close(to);
    // The finished copy takes the original's path, so callers see the same file name in the new
    // encoding.
    fs::rename(next, path);
}

// Opens the file through the program's own SqlDatabase and runs each statement in order. The first
// failure stops the helper and reports that statement with the database's error.
void Statements(const Text& file, const std::vector<std::string>& statements) {
    SqlDatabase db(file);
    for (const std::string& sql : statements) {
        ASSERT_TRUE(db.Exec(U(sql))) << sql << ": " << db.LastError();
    }
}

// The fixture fills both files with known rows and snapshots them into a backup folder. It records
// the program's own layout and those rows, then moves the live files on, so that each restore can
// be checked against them.
class RestoreLayoutsTest : public DataStoreTest {
public:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DataStoreTest::SetUp());
        Reload(-1);
        // Bird 1's ring '0456' is reused later to test a duplicate ring. Bird 3 also has a row in
        // ild in the other file, so deleting it has to reach both files.
        Statements(PigeonsDbPath(),
                   {"INSERT INTO hodowla(id, nazwahodowli) VALUES (1, 'Dom');",
                    "INSERT INTO kategoria(id, nazwakategorii, id_hodowli) VALUES (1, 'Wszystkie', 1);",
                    "INSERT INTO pigeons(id, id_hodowli, nazwa, nr_obraczki, plec) VALUES "
                    "(1, 1, 'Matka Żaneta', '0456', 2), (2, 1, 'Ojciec', 'PL-0123-24-2', 1), "
                    "(3, 1, 'Młody', 'PL-0123-24-3', 0);",
                    "INSERT INTO kategoria_id(id_kategorii, id_golebia) VALUES (1, 1), (1, 2), (1, 3);"});
        Statements(ExtraDbPath(), {"INSERT INTO klienci(id, imie, nazwisko) VALUES (1, 'Ewa', 'Lis');",
                                   "INSERT INTO kolory(id, id_hodowli, nazwa) VALUES (1, 1, 'Niebieski');",
                                   "INSERT INTO ild(id_golebia) VALUES (3);"});
        backup_ = FromUtf8((root_ / "OXKopiaDanych").string());
        fs::create_directories(ToFsPath(backup_));
        for (const Text& name : DatabaseFileNames()) {
            // Each file's snapshot is kept byte for byte in pristine_, so every layout case starts
            // from the same backup.
            ASSERT_TRUE(SqlSnapshotFile(JoinPath(DbFolder(), name), InBackup(name)));
            pristine_.push_back(Bytes(InBackup(name)));
        }
        // What the program's own files hold of their layout, to compare a restore's with.
        for (const Text& live : {PigeonsDbPath(), ExtraDbPath()}) ownLayout_.push_back(Layout(live));
        // The rows are captured before the next insert. After a restore, the live files must match
        // the backup's rows, not the live ones.
        rows_ = Rows();
        // The files in use move on, so a restore is seen to replace them.
        Statements(PigeonsDbPath(), {"INSERT INTO pigeons(id_hodowli, nr_obraczki) VALUES (1, 'po kopii');"});
    }

    Text InBackup(const Text& name) const { return JoinPath(backup_, name); }
    Text BackupBirds() const { return InBackup(u"pigeons.db"); }
    Text BackupExtra() const { return InBackup(u"dodatkowe_informacje.db"); }

    // The schema, text encoding and page size of a file.
    std::string Layout(const Text& file) {
        // The first line holds the encoding and page size, then one line per schema object, sorted
        // by name, as type|name|tbl_name|sql|. An added index po_nazwie would add
        // "index|po_nazwie|pigeons|CREATE INDEX ...|", and any change to a column declaration
        // changes the sql text, so any trace of a foreign layout makes the string differ.
        std::string layout = QueryText(file, "PRAGMA encoding;") + " " +
                             std::to_string(QueryInt(file, "PRAGMA page_size;")) + "\n";
        SqlDatabase db(file);
        SqlStatement st = db.Prepare(u"SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name;");
        while (st.NextRow()) {
            for (int i = 0; i < 4; ++i) layout += S(st.String(i)) + "|";
            layout += "\n";
        }
        return layout;
    }

    // The rows the tests look at, as the files in use hold them.
    std::string Rows() {
        // Four readings are joined with "|". Birds appear as id:nazwa:ring:type, so a ring stored
        // as integer instead of text shows up through typeof. Category links come ordered by id,
        // followed by client names and ild bird ids from the other file.
        return QueryText(PigeonsDbPath(),
                         "SELECT group_concat(id || ':' || nazwa || ':' || nr_obraczki || ':' || "
                         "typeof(nr_obraczki), ';') FROM (SELECT * FROM pigeons ORDER BY id);") +
               "|" +
               QueryText(PigeonsDbPath(), "SELECT group_concat(id_golebia, ',') FROM "
                                          "(SELECT * FROM kategoria_id ORDER BY id);") +
               "|" + QueryText(ExtraDbPath(), "SELECT group_concat(imie || ' ' || nazwisko) FROM klienci;") +
               "|" + QueryText(ExtraDbPath(), "SELECT group_concat(id_golebia) FROM ild;");
    }

    // Both live files as raw bytes, bird file first. A refused restore is checked against these
    // bytes for exact equality.
    std::vector<std::string> LiveBytes() const { return {Bytes(PigeonsDbPath()), Bytes(ExtraDbPath())}; }

    // Every kind of write a breeder makes, each read back from the files as made.
    void WriteAndReadBack() {
        Reload(1);
        // Three birds means the store reads the restored rows, not the live file's extra bird
        // added after the snapshot.
        ASSERT_EQ(store_.Pigeons().size(), 3u);
        // A bird wearing a ring another bird wears already.
        PigeonRecord again;
        again.nazwa = U("Drugi z obrączką");
        again.nr_obraczki = U("0456");
        again.id_hodowli = 1;
        std::vector<PigeonRecord> added{again};
        ASSERT_TRUE(store_.AddNewPigeonsToCategory(1, added));
        // The id is read from the record after the call, which fills it in.
        const int newId = added[0].id;
        EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT count(*) FROM pigeons WHERE nr_obraczki = '0456';"), 2);
        EXPECT_EQ(QueryText(PigeonsDbPath(), "SELECT nazwa FROM pigeons WHERE id = " + std::to_string(newId) + ";"),
                  "Drugi z obrączką");
        EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT count(*) FROM kategoria_id WHERE id_golebia = " +
                                                std::to_string(newId) + ";"),
                  1);
        // A bird renamed.
        PigeonRecord renamed = store_.FindPigeon(2);
        renamed.nazwa = U("Zmiana2");
        ASSERT_TRUE(store_.WritePigeon(WriteMode::Update, renamed));
        EXPECT_EQ(QueryText(PigeonsDbPath(), "SELECT nazwa FROM pigeons WHERE id = 2;"), "Zmiana2");
        // A bird deleted, with its rows in both files.
        ASSERT_TRUE(store_.DeletePigeonWithRows(3));
        EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT count(*) FROM pigeons WHERE id = 3;"), 0);
        EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT count(*) FROM kategoria_id WHERE id_golebia = 3;"), 0);
        EXPECT_EQ(QueryInt(ExtraDbPath(), "SELECT count(*) FROM ild WHERE id_golebia = 3;"), 0);
        // A pair, a flight and a result.
        PairRecord pair;
        pair.id_hodowli = 1;
        pair.id_samca = 2;
        pair.id_samicy = 1;
        pair.uwagi = U("para");
        // A pair, then a flight with one result, meets the triggers that abort pair inserts and
        // empty lotniki. The stored values are read straight from the file, using the ids each
        // write filled in.
        ASSERT_TRUE(store_.WritePair(WriteMode::Insert, pair));
        EXPECT_EQ(QueryText(PigeonsDbPath(), "SELECT id_samca || '+' || id_samicy || ' ' || uwagi FROM pary WHERE id = " +
                                                 std::to_string(pair.id) + ";"),
                  "2+1 para");
        FlightRecord flight;
        flight.id_hodowli = 1;
        flight.miejscowosc = U("Opole");
        ASSERT_TRUE(store_.WriteFlight(WriteMode::Insert, flight));
        EXPECT_EQ(QueryText(PigeonsDbPath(), "SELECT miejscowosc FROM loty WHERE id = " + std::to_string(flight.id) + ";"),
                  "Opole");
        FlightResultEntry result;
        result.id_lotu = flight.id;
        result.id_hodowli = 1;
        result.id_golebia = 1;
        result.notatki = U("pierwszy");
        ASSERT_TRUE(store_.WriteFlightResult(WriteMode::Insert, result));
        EXPECT_EQ(QueryText(PigeonsDbPath(), "SELECT id_golebia || ' ' || notatki FROM lotniki WHERE id = " +
                                                 std::to_string(result.id) + ";"),
                  "1 pierwszy");
        // And memory is what the files hold.
        CDataStore fresh;
        fresh.LoadLofts();
        fresh.LoadPigeonsDb(1);
        EXPECT_EQ(fresh.Pigeons().size(), store_.Pigeons().size());
        EXPECT_EQ(S(fresh.FindPigeon(2).nazwa), "Zmiana2");
        EXPECT_EQ(fresh.Pairs().size(), 1u);
        ASSERT_EQ(fresh.Flights().size(), 1u);
        EXPECT_EQ(fresh.Flights()[0].entries.size(), 1u);
    }

    // backup_ is the backup folder; pristine_ holds its files' bytes in DatabaseFileNames() order;
    // rows_ is the Rows() reading taken at snapshot time.
    Text backup_;
    std::vector<std::string> pristine_;
    std::vector<std::string> ownLayout_;
    std::string rows_;
};

// One foreign layout. make alters the backup in place. An empty named list with refused left at
// None means the restore must load with nothing left out.
struct LayoutCase {
    const char* what;
    std::function<void(RestoreLayoutsTest&)> make;
    // Loads: what the restore names as left out, in its order. Refused: the fault and table.
    std::vector<LeftOut> named;
    DbFileCheck::Fault refused = DbFileCheck::None;
    const char* table = "";
    // row is the rowid of the refused row, or 0 when the whole table is refused. reason only needs
    // to appear as a substring of the reported reason.
    long long row = 0;
    const char* reason = "";
};

// Builds the expected LeftOut entry. Tables and views leave the table argument empty, and
// table-rule entries leave the name empty.
LeftOut Named(LeftOut::Kind kind, const char* file, const char* name, const char* table = "") {
    return {kind, U(file), name, table};
}

}  // namespace

TEST_F(RestoreLayoutsTest, EveryLayoutAnotherToolWritesLoadsAsTheProgramsOwnOrIsRefusedWhole) {
    using L = RestoreLayoutsTest;
    const char* birds = "pigeons.db";
    const char* extra = "dodatkowe_informacje.db";
    // The cases run in list order, but each one starts again from the pristine backup and the
    // pre-restore live files.
    const std::vector<LayoutCase> layouts = {
        {"the program's own backup", [](L&) {}, {}},
        {"a trigger deleting each new bird",
         [](L& t) {
             Statements(t.BackupBirds(), {"CREATE TRIGGER t AFTER INSERT ON pigeons BEGIN DELETE FROM "
                                          "pigeons WHERE id = new.id; END;"});
         },
         {Named(LeftOut::Trigger, birds, "t", "pigeons")}},
        {"a trigger renaming every changed bird",
         [](L& t) {
             Statements(t.BackupBirds(), {"CREATE TRIGGER zmiana AFTER UPDATE ON pigeons BEGIN UPDATE "
                                          "pigeons SET nazwa = 'ZMIENIONY' WHERE id = new.id; END;"});
         },
         {Named(LeftOut::Trigger, birds, "zmiana", "pigeons")}},
        {"a trigger ignoring deletes",
         [](L& t) {
             Statements(t.BackupBirds(), {"CREATE TRIGGER trzymaj BEFORE DELETE ON pigeons BEGIN "
                                          "SELECT RAISE(IGNORE); END;"});
         },
         {Named(LeftOut::Trigger, birds, "trzymaj", "pigeons")}},
        {"a trigger refusing pairs and one emptying results",
         [](L& t) {
             Statements(t.BackupBirds(),
                        {"CREATE TRIGGER bez_par BEFORE INSERT ON pary BEGIN SELECT RAISE(ABORT, 'nie'); END;",
                         "CREATE TRIGGER bez_wynikow AFTER INSERT ON lotniki BEGIN DELETE FROM lotniki; END;"});
         },
         {Named(LeftOut::Trigger, birds, "bez_par", "pary"),
          Named(LeftOut::Trigger, birds, "bez_wynikow", "lotniki")}},
        {"a trigger of the other file refusing deletes",
         [](L& t) {
             Statements(t.BackupExtra(), {"CREATE TRIGGER zostan BEFORE DELETE ON ild BEGIN "
                                          "SELECT RAISE(ABORT, 'nie'); END;"});
         },
         {Named(LeftOut::Trigger, extra, "zostan", "ild")}},
        {"a unique index on rings",
         [](L& t) { Statements(t.BackupBirds(), {"CREATE UNIQUE INDEX jedna ON pigeons(nr_obraczki);"}); },
         {Named(LeftOut::Index, birds, "jedna", "pigeons")}},
        {"rings unique, replacing on conflict",
         [](L& t) { Redeclare(t.BackupBirds(), "pigeons", "nr_obraczki TEXT", "nr_obraczki TEXT UNIQUE ON CONFLICT REPLACE"); },
         {Named(LeftOut::TableRules, birds, "", "pigeons")}},
        {"rings unique, ignoring on conflict",
         [](L& t) { Redeclare(t.BackupBirds(), "pigeons", "nr_obraczki TEXT", "nr_obraczki TEXT UNIQUE ON CONFLICT IGNORE"); },
         {Named(LeftOut::TableRules, birds, "", "pigeons")}},
        {"a column the program writes NULL into declared NOT NULL",
         [](L& t) {
             // F1 is set to 0 first, so the backup's own rows satisfy the NOT NULL. Only the
             // program's later NULL writes would then be blocked if the rule were kept.
             Statements(t.BackupBirds(), {"UPDATE pigeons SET F1 = 0;"});
             Redeclare(t.BackupBirds(), "pigeons", " F1 INTEGER,", " F1 INTEGER NOT NULL,");
         },
         {Named(LeftOut::TableRules, birds, "", "pigeons")}},
        {"a CHECK on names",
         [](L& t) { Redeclare(t.BackupBirds(), "pigeons", "nazwa TEXT", "nazwa TEXT CHECK (nazwa IS NOT 'Zmiana2')"); },
         {Named(LeftOut::TableRules, birds, "", "pigeons")}},
        {"a foreign key deleting in cascade",
         [](L& t) {
             Redeclare(t.BackupBirds(), "kategoria_id", "id_golebia INTEGER",
                       "id_golebia INTEGER REFERENCES pigeons(id) ON DELETE CASCADE");
         },
         {Named(LeftOut::TableRules, birds, "", "kategoria_id")}},
        {"an index", [](L& t) { Statements(t.BackupBirds(), {"CREATE INDEX po_nazwie ON pigeons(nazwa);"}); },
         {Named(LeftOut::Index, birds, "po_nazwie", "pigeons")}},
        {"files in UTF-8", [](L& t) {
             Reencode(t.BackupBirds(), "UTF-8");
             Reencode(t.BackupExtra(), "UTF-8");
         }, {}},
        {"a bird file in UTF-8 beside the other in UTF-16", [](L& t) { Reencode(t.BackupBirds(), "UTF-8"); }, {}},
        {"files in UTF-16be", [](L& t) {
             Reencode(t.BackupBirds(), "UTF-16be");
             Reencode(t.BackupExtra(), "UTF-16be");
         }, {}},
        {"pages of 65536 and of 512 bytes",
         [](L& t) {
             // A new page size takes effect only when VACUUM rebuilds the file: 65536 bytes for
             // the bird file, 512 for the other.
             SqlDatabase big(t.BackupBirds());
             ASSERT_TRUE(big.Exec(u"PRAGMA page_size = 65536;"));
             ASSERT_TRUE(big.Exec(u"VACUUM;"));
             SqlDatabase small(t.BackupExtra());
             ASSERT_TRUE(small.Exec(u"PRAGMA page_size = 512;"));
             ASSERT_TRUE(small.Exec(u"VACUUM;"));
         },
         {}},
        {"AUTOINCREMENT",
         [](L& t) { Redeclare(t.BackupBirds(), "pigeons", "id INTEGER PRIMARY KEY", "id INTEGER PRIMARY KEY AUTOINCREMENT"); },
         {Named(LeftOut::TableRules, birds, "", "pigeons")}},
        {"a generated column",
         [](L& t) { Statements(t.BackupBirds(), {"ALTER TABLE pigeons ADD COLUMN pokaz TEXT AS (nazwa || '!');"}); },
         {Named(LeftOut::Column, birds, "pokaz", "pigeons")}},
        {"rings compared without letter case",
         [](L& t) { Redeclare(t.BackupBirds(), "pigeons", "nr_obraczki TEXT", "nr_obraczki TEXT COLLATE NOCASE"); },
         {Named(LeftOut::TableRules, birds, "", "pigeons")}},
        {"a view", [](L& t) { Statements(t.BackupBirds(), {"CREATE VIEW widok AS SELECT nazwa FROM pigeons;"}); },
         {Named(LeftOut::View, birds, "widok")}},
        {"a table and a column of the user's",
         [](L& t) {
             // Two leftovers in one file are expected in this order: the column first, then the
             // table.
             Statements(t.BackupExtra(), {"CREATE TABLE moja(x);", "ALTER TABLE klienci ADD COLUMN extra TEXT;"});
         },
         {Named(LeftOut::Column, extra, "extra", "klienci"), Named(LeftOut::Table, extra, "moja")}},
        {"a table's name in capitals",
         [](L& t) { Statements(t.BackupBirds(), {"ALTER TABLE pary RENAME TO PARY_S;", "ALTER TABLE PARY_S RENAME TO PARY;"}); },
         {}},
        // Refused: the program could not read or keep its rows.
        {"WITHOUT ROWID",
         [](L& t) { Redeclare(t.BackupExtra(), "ild", "f2 INTEGER)", "f2 INTEGER) WITHOUT ROWID"); },
         {}, DbFileCheck::NotOurs, "ild"},
        {"a column missing",
         [](L& t) { Statements(t.BackupBirds(), {"ALTER TABLE pigeons DROP COLUMN genotyp;"}); },
         {}, DbFileCheck::NotOurs, "pigeons"},
        {"a view in place of a table",
         [](L& t) {
             // The view keeps the table's name and columns, but it is a view, so the program
             // cannot keep rows in it and the file is refused.
             Statements(t.BackupExtra(), {"DROP TABLE statusy;", "CREATE VIEW statusy AS SELECT 1 AS id, 1 AS "
                                                                 "id_hodowli, 'x' AS nazwa, 'y' AS opis;"});
         },
         {}, DbFileCheck::NotOurs, "statusy"},
        {"two colours of one name",
         [](L& t) {
             // With the UNIQUE removed, the backup can hold colour 7 with the same name as colour
             // 1, a row the program's table cannot take.
             Redeclare(t.BackupExtra(), "kolory", ", UNIQUE(nazwa)", "");
             Statements(t.BackupExtra(), {"INSERT INTO kolory(id, nazwa) VALUES (7, 'Niebieski');"});
         },
         {}, DbFileCheck::RowRefused, "kolory", 7, "wartość „Niebieski” kolumny nazwa ma już inny wiersz"},
        {"a category of no loft",
         [](L& t) {
             // Dropping NOT NULL lets category 5 be stored without a loft, which is refused on
             // restore.
             Redeclare(t.BackupBirds(), "kategoria", "id_hodowli INTEGER NOT NULL", "id_hodowli INTEGER");
             Statements(t.BackupBirds(), {"INSERT INTO kategoria(id, nazwakategorii) VALUES (5, 'Bez hodowli');"});
         },
         {}, DbFileCheck::RowRefused, "kategoria", 5, "kolumna id_hodowli jest w nim pusta"},
        {"two lofts of one name",
         [](L& t) {
             // Loft 9 repeats loft 1's name 'Dom' once the unique rule is gone.
             Redeclare(t.BackupBirds(), "hodowla", ", UNIQUE(nazwahodowli)", "");
             Statements(t.BackupBirds(), {"INSERT INTO hodowla(id, nazwahodowli) VALUES (9, 'Dom');"});
         },
         {}, DbFileCheck::RowRefused, "hodowla", 9, "wartość „Dom” kolumny nazwahodowli"},
    };
    // These are the live files as SetUp left them, extra bird included. Each case is restored from
    // them and, when refused, compared with them.
    const auto before = LiveBytes();
    // One layout; a fatal failure ends that layout's run alone.
    const auto tryLayout = [&](const LayoutCase& layout) {
        // make can fail fatally inside a helper. This check ends the lambda alone, so the loop
        // moves on to the next layout.
        ASSERT_NO_FATAL_FAILURE(layout.make(*this));
        const DbRestoreResult restored = RestoreDatabaseFiles(backup_);
        if (layout.refused != DbFileCheck::None) {
            EXPECT_EQ(restored.fault, DbRestoreResult::NotABackup);
            const DbFileCheck& check = restored.check.damaged;
            EXPECT_EQ(check.fault, layout.refused) << check.detail;
            EXPECT_EQ(check.detail, layout.table);
            EXPECT_EQ(check.row, layout.row);
            // Reasons are matched as substrings, so a case's reason can give just the start of the
            // full message.
            EXPECT_NE(check.reason.find(layout.reason), std::string::npos) << check.reason;
            EXPECT_TRUE(LiveBytes() == before);
            // A refused restore must also leave no oxrestore-folders entry in the database folder.
            EXPECT_FALSE(fs::exists(ToFsPath(JoinPath(DbFolder(), u"oxrestore-folders"))));
            return;
        }
        ASSERT_TRUE(restored.ok()) << restored.check.damaged.detail << " " << restored.check.damaged.column
                                   << " " << restored.check.damaged.reason;
        // The restore is completed by FinishRestoreFolders before the live files are inspected.
        ASSERT_TRUE(FinishRestoreFolders());
        // Nothing of the backup's layout is live: the program's own, in its encoding and page
        // size, holding the backup's rows as the program wrote them.
        EXPECT_EQ(Layout(PigeonsDbPath()), ownLayout_[0]);
        EXPECT_EQ(Layout(ExtraDbPath()), ownLayout_[1]);
        EXPECT_EQ(Rows(), rows_);
        // Named: exactly what was left behind, SQLite's own tables and key indexes aside.
        EXPECT_EQ(restored.check.leftOut.size(), layout.named.size());
        // Elements are compared only up to the shorter list, so a wrong count is reported once
        // above and each matching pair is still shown without reading past either vector.
        for (size_t i = 0; i < std::min(layout.named.size(), restored.check.leftOut.size()); ++i) {
            const LeftOut& named = restored.check.leftOut[i];
            EXPECT_EQ(named, layout.named[i]) << named.kind << " " << named.name << " of " << named.table;
        }
        // The writes run last because they change the live rows that the comparisons above depend
        // on.
        WriteAndReadBack();
    };
    for (const LayoutCase& layout : layouts) {
        SCOPED_TRACE(layout.what);
        // The backup as the program wrote it, then as the other tool left it, over the files
        // in use as they were before any restore.
        for (size_t i = 0; i < DatabaseFileNames().size(); ++i) {
            // Writing the pristine bytes back undoes the previous case's changes to the backup.
            WriteBytes(ToFsPath(InBackup(DatabaseFileNames()[i])), pristine_[i]);
        }
        // The live files go back to their pre-restore bytes, undoing the previous case's restore
        // and writes.
        WriteBytes(ToFsPath(PigeonsDbPath()), before[0]);
        WriteBytes(ToFsPath(ExtraDbPath()), before[1]);
        tryLayout(layout);
    }
}
