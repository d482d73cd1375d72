#pragma once
// The program's own files, which no file the user names for the program to write may replace:
// the two database files (and SQLite's files beside them), every folder under db (pictures,
// documents, notes) with all that lies in it, and the lock files that tell a running copy (in the
// user's runtime folder and in db). A file is told by what it is (its disk and its number there),
// not by the path that names it: a link to it, a second mount of its disk or a path through
// "..", all lead to the same file.

#include <QString>

// Why the program must not write the file `path` the user named: empty when it may; else the
// message that says which of the program's files it is and asks for another.
QString WhyNotWriteOver(const QString& path);
