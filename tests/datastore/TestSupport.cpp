/*
 * Gives each data-store test its own install folder under the system temp directory, points the
 * program's install path at it, and removes it again after the test. The query helpers open the
 * given database file anew on every call and read the first column of the first row, so a test
 * sees what reached the file rather than what the store holds. Redeclare rebuilds a table from its
 * own stored CREATE statement with one piece of text replaced, keeping its rows. All helper
 * binaries run in the Warsaw time zone.
 */
#include "TestSupport.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {
// The tests' dates and times are Warsaw's (a zone with daylight saving); each binary that uses
// these helpers sets it itself before any test runs, whatever zone it was started in.
const bool kWarsawTime = [] {
    // The overwrite flag 1 replaces any TZ the process inherited, and tzset makes the C library
    // read the new value before any time conversion.
    setenv("TZ", "Europe/Warsaw", 1);
    tzset();
    return true;
}();
}  // namespace

void DataStoreTest::SetUp() {
    std::random_device rd;
    // A random number together with the process id keeps the folders of separate tests and of test
    // binaries run side by side apart.
    root_ = fs::temp_directory_path() /
            ("ox-ds-" + std::to_string(rd()) + "-" + std::to_string(::getpid()));
    fs::create_directories(root_);
    SetInstallPath(FromUtf8(root_.string()));
    // A failed ASSERT in SetUp ends the test before its body runs, so no test writes into a
    // half-made install folder.
    ASSERT_TRUE(EnsureDbFolders());
}

void DataStoreTest::TearDown() {
    // The install path is reset to empty text before the folder it named is deleted.
    SetInstallPath(Text());
    std::error_code ec;
    // The error_code overload does not throw, so a folder that cannot be removed does not fail the
    // test.
    fs::remove_all(root_, ec);
}

void DataStoreTest::Reload(int loftId) {
    store_.LoadLofts();
    store_.LoadPigeonsDb(loftId);
    store_.LoadExtraDb(loftId);
}

void DataStoreTest::Exec(const Text& dbPath, const std::string& sqlUtf8) {
    SqlDatabase db(dbPath);
    ASSERT_TRUE(db.ok());
    ASSERT_TRUE(db.Exec(FromUtf8(sqlUtf8))) << sqlUtf8 << ": " << db.LastError();
}

long long DataStoreTest::QueryInt(const Text& dbPath, const std::string& sqlUtf8,
                                  long long fallback) {
    SqlDatabase db(dbPath);
    // An empty bind list is passed, and `fallback` (-999 by default) comes back when the query
    // yields no value.
    return db.QueryInt64(FromUtf8(sqlUtf8), {}, fallback);
}

std::string DataStoreTest::QueryText(const Text& dbPath, const std::string& sqlUtf8) {
    SqlDatabase db(dbPath);
    SqlStatement st = db.Prepare(FromUtf8(sqlUtf8));
    // "<no row>" keeps a missing row apart from a column that holds empty text.
    if (!st.NextRow()) return "<no row>";
    return ToUtf8(st.String(0));
}

bool DataStoreTest::QueryIsNull(const Text& dbPath, const std::string& sqlUtf8) {
    SqlDatabase db(dbPath);
    SqlStatement st = db.Prepare(FromUtf8(sqlUtf8));
    // Returns false both when there is no row and when the value is present.
    return st.NextRow() && st.IsNull(0);
}

double DataStoreTest::QueryDouble(const Text& dbPath, const std::string& sqlUtf8) {
    SqlDatabase db(dbPath);
    SqlStatement st = db.Prepare(FromUtf8(sqlUtf8));
    // -999.0 marks a missing row.
    return st.NextRow() ? st.Double(0) : -999.0;
}

Text U(const std::string& utf8) { return FromUtf8(utf8); }
std::string S(const Text& text) { return ToUtf8(text); }

Text WriteBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return FromUtf8(path.string());
}

void Redeclare(const Text& file, const std::string& table, const std::string& from,
               const std::string& to) {
    SqlDatabase db(file);
    SqlStatement st = db.Prepare(u"SELECT sql FROM sqlite_master WHERE name = ?1;");
    st.Bind({SqlText(U(table))});
    ASSERT_TRUE(st.NextRow());
    std::string sql = S(st.String(0));
    // The read statement is replaced by an empty one so that no statement stays open on the file
    // while the old table is dropped below.
    st = SqlStatement();
    // The name as written (a table renamed before has it quoted).
    const size_t open = sql.find('(');
    ASSERT_NE(open, std::string::npos) << sql;
    // Everything before the first '(' becomes the new header: for example `CREATE TABLE
    // "Pigeons"(id ...` turns into `CREATE TABLE ox_nowa(id ...`.
    sql.replace(0, open, "CREATE TABLE ox_nowa");
    // Only the first occurrence of `from` is replaced.
    const size_t at = sql.find(from);
    ASSERT_NE(at, std::string::npos) << sql;
    sql.replace(at, from.size(), to);
    // The copy is filled with SELECT *, which relies on it having the old table's columns in the
    // same order. The old table is dropped before the copy takes its name, and the first failing
    // step stops the helper.
    for (const std::string& step :
         {sql, "INSERT INTO ox_nowa SELECT * FROM " + table + ";", "DROP TABLE " + table + ";",
          "ALTER TABLE ox_nowa RENAME TO " + table + ";"}) {
        ASSERT_TRUE(db.Exec(U(step))) << step << ": " << db.LastError();
    }
}
