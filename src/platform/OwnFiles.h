#pragma once
// The program's own files, which no file the user names for the program to write may replace:
// all that lies in db (the two database files with SQLite's files beside them, the folders of
// pictures, documents and notes, what a restore keeps there) and the lock files that tell a
// running copy (in the user's runtime folder and in db); the column files rows.dat, rows2.dat and
// rows3.dat; the folders data/pedigrees (templates, their pictures, the previews written there)
// and html/help of the install folder; the settings folder ($XDG_CONFIG_HOME/ornivex6) and the
// cache folder ($XDG_CACHE_HOME/ornivex6: the fonts' configuration, the pages written before a
// preview) with all in them. A file not there yet is the program's when its path is. A file is
// told by what it is (its disk and its number there), not by the path that names it: a link to
// it (followed even where it leads to nothing yet), a hard link, a second mount of its disk, of
// its folder or of the file alone, or a path through "..", all lead to the same file.

#include <QString>

// Why the program must not write the file `path` the user named: empty when it may; else the
// message that says which of the program's files it is and asks for another.
QString WhyNotWriteOver(const QString& path);
