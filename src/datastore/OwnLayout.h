#pragma once
// A backup's database file brought into the program's own layout: a new database made from the
// program's own CREATE statements, holding the rows of the backup's tables of the program, in the
// columns the program knows. Nothing else of the backup's file comes along: no trigger, index,
// view, constraint, conflict clause, collation, page size or text encoding of its own, so no rule
// of another tool's runs on a later write of the program's. Used by the restore only.

#include <string>
#include <vector>

#include "DatabaseRestore.h"
#include "Records.h"

struct sqlite3;

struct OwnLayoutCopy {
    std::string bytes;             // the new database file, as its bytes
    std::vector<LeftOut> leftOut;  // what of the backup's file the new one does not hold
    DbFileCheck refusal;           // RowRefused, Damaged or TooLarge when no copy was made
    bool ok() const { return refusal.ok(); }
};

// The rows of the tables the program keeps in the file named `name` (one of
// DatabaseFileNames()), read from `backup` (which passed CheckLayout: every table and column of
// the program's is there, each table keyed by its INTEGER PRIMARY KEY), copied in id order into
// a new database of the program's own layout. A row the program's table does not take (a name
// its dictionary holds twice, a category of no loft) refuses the whole copy, naming the table and
// the row's id. `refusal.file` is left for the caller to set.
OwnLayoutCopy CopyIntoOwnLayout(sqlite3* backup, const Text& name);
