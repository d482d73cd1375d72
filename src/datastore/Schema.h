#pragma once
// The CREATE TABLE statements of both database files. Stored files keep the definitions their
// tables were first created with (including the missing commas of a few old statements), so the
// texts below are fixed and a table that exists is never altered.

#include <vector>

#include "Records.h"

class SqlDatabase;
struct sqlite3;

struct TableDefinition {
    const char16_t* name;
    const char16_t* createSql;
};

// pigeons.db, the tables LoadLofts creates: kategoria_id, hodowla, kategoria.
const std::vector<TableDefinition>& LoftTables();
// pigeons.db, the tables LoadPigeonsDb creates: pigeons … transakcje.
const std::vector<TableDefinition>& PigeonTables();
// dodatkowe_informacje.db: kolory … hodowcy.
const std::vector<TableDefinition>& ExtraTables();

// The columns `table` has, in order, as SQLite itself reads its statement (a missing comma
// makes the words after it part of the previous column's type, as in a stored file). The
// statements are the one list of what each table holds: a file of the program has every one of
// these columns, and a column beyond them (a later layout) is none of the program's business.
std::vector<Text> ColumnsOf(const TableDefinition& table);

// How SQLite keeps the values of a column, by the words of its declared type (SQLite's own
// rules, in their order): text in a column of numbers is turned into a number, a number in a
// column of text into text, and a column of none keeps whatever it is given.
enum class Affinity { Integer, Text, None, Real, Numeric };
Affinity AffinityOf(const Text& declaredType);
// True for the affinities that keep a number written as a number (and turn a number written as
// text into one); `whole` asks for those that also keep a whole number whole.
bool KeepsNumbers(Affinity affinity, bool whole);

// A table as a database file declares it: each column with its declared type, and the column
// that is the table's INTEGER PRIMARY KEY (the row's own number, which a row inserted without
// one takes from the table), empty when none is.
struct SchemaColumn {
    Text name;
    Text type;
};
struct SchemaTable {
    std::vector<SchemaColumn> columns;
    Text rowKey;
    bool ok = false;  // the file could be asked
};
// What `table` of the database `db` is, as SQLite reads it: a column is the row's number when
// it is the table's only primary key column and SQLite keeps no index of its own for that key
// (which it keeps for every other key, a WITHOUT ROWID table's included). Names are matched
// as SQLite matches them.
SchemaTable ReadSchemaTable(sqlite3* db, const Text& table);
// The same for a table of the program, read from its CREATE statement (once, then kept).
const SchemaTable& SchemaOf(const TableDefinition& table);

// A table's or column's name as SQLite matches it: without regard to the letter case of ASCII
// letters (and only of those).
Text FoldedSqlName(Text name);

// The tables the program keeps in the database file of that name: LoftTables() and
// PigeonTables() in pigeons.db, ExtraTables() in the other.
std::vector<TableDefinition> TablesOfFile(const Text& fileName);

// Creates each table that is missing; existing tables are left exactly as they are.
void CreateTables(SqlDatabase& db, const std::vector<TableDefinition>& tables);
