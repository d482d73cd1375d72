#pragma once
// The two database files as whole files: checking that a file of a backup folder is a sound
// database of the program, and restoring both files of such a folder into the db folder together
// or not at all. The files refer to each other by id, so one without the other is no backup.

#include <functional>
#include <string>
#include <vector>

#include "FolderIdentity.h"
#include "Records.h"

// The database files, as they are named in the db folder and in a backup folder.
const std::vector<Text>& DatabaseFileNames();  // pigeons.db, dodatkowe_informacje.db

// What is wrong with a database file of a backup folder.
struct DbFileCheck {
    enum Fault {
        None,
        Missing,
        Damaged,
        NotOurs,
        NotAFile,  // a folder, a named pipe, a device (or a link to one): never read
        TooLarge,  // larger than kLargestDatabaseFile (`size`): never read into memory
        WriteUnfinished,  // a journal of a write not over lies beside it (`detail`: its path)
        RowRefused,  // the program's own table `detail` does not take the row whose id is `row`
                     // (`reason`): two dictionary entries of one name, a category of no loft
    };
    // NotOurs with a column: what is wrong with it.
    enum Column {
        Lacking,    // the table has no such column
        NotRowKey,  // it is not the table's INTEGER PRIMARY KEY, which new rows take their id from
        NotNumber,  // its type (`type`) keeps no numbers, where the program keeps numbers
        NotText,    // its type (`type`) turns text that reads as a number into a number ("0456"
                    // into 456), where the program keeps text as typed
    };
    Fault fault = None;
    Text file;           // the file at fault
    std::string detail;  // why, in the messages' words (SystemErrors.h), or the table at fault
    std::string column;  // NotOurs: the column at fault; empty when the file lacks the table
    Column columnFault = Lacking;
    std::string type;  // NotNumber, NotText: the column's declared type in the file (may be empty)
    bool wholeNumbers = false;  // NotNumber: the program keeps whole numbers there
    unsigned long long size = 0;  // TooLarge: the file's size in bytes
    long long row = 0;            // RowRefused: the id of the row refused
    std::string reason;           // RowRefused: why, in the messages' words
    bool ok() const { return fault == None; }
};

// Something a backup's database file holds beside the rows of the program's own tables and
// columns. A restore brings the rows alone, into files made from the program's own CREATE
// statements, so none of these ever becomes part of the files in use; the restore names them.
struct LeftOut {
    enum Kind {
        Table,       // a table the program does not know (`name`)
        Column,      // a column of a table of the program's (`table`) that the program does not know
        Index,       // an index made on `table`
        Trigger,     // a trigger on `table`
        View,        // a view
        TableRules,  // `table` was declared with rules of its own (constraints, conflict clauses,
                     // defaults, collations, AUTOINCREMENT, WITHOUT ROWID…): the program's own
                     // declaration of it holds instead
    };
    Kind kind = Table;
    Text file;          // the database file's name (one of DatabaseFileNames())
    std::string name;   // the object's name as the file spells it; empty for TableRules
    std::string table;  // the table it belongs to (Column, Index, Trigger, TableRules)
    bool operator==(const LeftOut&) const = default;
};

// The largest database file a backup may hold: each file is read whole into memory to be
// checked and loaded. The program's files take a few MB to tens of MB.
constexpr unsigned long long kLargestDatabaseFile = 1ull << 30;

// Opens the file read-only, as it lies (a journal beside it belongs to no state of the copy and
// is not played back), runs SQLite's quick check and checks the layout of every table the
// program keeps in a file of that name (as CheckDatabaseLayout): the loaders create them all on
// the first start, so a file of the program never lacks one, and one that does (an earlier
// layout, a file changed by another tool) would fail every start. `name` is one of
// DatabaseFileNames().
DbFileCheck CheckDatabaseFile(const Text& path, const Text& name);
// The layout alone, without reading the data (cheap enough for every start): every table of
// the program's for a file of that name, found by its name as SQLite finds it (letter case
// aside), with every column of its CREATE statement (ColumnsOf), the same INTEGER PRIMARY KEY
// (a table without one stores rows added by the program with no id) and, where the program
// keeps numbers, a column type that keeps numbers (in a column of text, numbers compare and
// sort as text). Columns beyond those are no fault. A file that cannot be asked is no fault
// here (the loaders tell it).
DbFileCheck CheckDatabaseLayout(const Text& path, const Text& name);

// A backup writes a mark into its folder before it writes anything else there, and removes it
// only once every file is written and on the disk. A folder that holds the mark holds a backup
// that was cut short (a crash, a full disk, a file that could not be written, a replace the user
// declined): its files may come from different backups, so it is never loaded.
struct BackupMark {
    Time64 began = kNoDate;  // when the backup that left it began; kNoDate when unknown
};
// The mark's name within the backup folder. Never part of the data: a backup or a restore
// never copies it.
const Text& BackupMarkName();
// What the mark in `folder` says; false when there is none.
bool ReadBackupMark(const Text& folder, BackupMark& mark);
// Writes the mark into `folder` (which exists), whole and on the disk, saying that a backup
// began at `began`. False, with the reason, when it could not be written: nothing may be
// written into the folder then.
bool BeginBackup(const Text& folder, Time64 began, std::string& error, bool& diskFull);
// Every file of the backup is written: makes everything written into the folder's file system
// durable, then removes the mark for good. False, with the reason, when the mark stays;
// `notOnDisk` then says whether it stays because what was written could not be made durable
// (else the mark itself could not be removed). `gone` says that `folder` no longer leads to the
// folder `marked` (its disk was unmounted): nothing is done there then. `failFlush`, asked with
// `folder` before each flush, makes it fail as an I/O error would.
bool FinishBackup(const Text& folder, const FolderIdentity& marked, std::string& error,
                  bool& notOnDisk, bool& gone,
                  const std::function<bool(const Text& folder)>& failFlush = {});
// The flush of a whole file system FinishBackup calls (syncfs); tests put a failing one here.
extern int (*gSyncFileSystem)(int fd);
// A backup that wrote nothing into the folder leaves it as it found it: without a mark when
// `earlier` is null, else with the mark of the backup cut short there before (`earlier`, as
// ReadBackupMark read it before BeginBackup), which keeps its time. False when that could not
// be done; the folder then keeps the mark BeginBackup wrote.
bool UndoBackupMark(const Text& folder, const BackupMark* earlier);

// The database files of a backup folder: a backup cut short (`cutShort`), then every file that
// is missing (`missing`, in the order of DatabaseFileNames()), then the first file that fails
// its check. A folder without a mark (a backup of an earlier version, or one copied by hand) is
// judged by its files alone. The folder is held open while it is checked, and each database
// file is read whole through it (ReadWholeFile) and checked as read, never by its path.
struct BackupFolderCheck {
    bool cutShort = false;
    BackupMark mark;  // what the mark says (cutShort)
    std::vector<Text> missing;
    DbFileCheck damaged;
    // What a sound backup holds that the restore leaves out, file by file in the order of
    // DatabaseFileNames(): each file's unknown columns and table rules, table by table, then
    // its other tables, indexes, triggers and views in the order of its schema.
    std::vector<LeftOut> leftOut;
    bool ok() const { return !cutShort && missing.empty() && damaged.ok(); }
};
BackupFolderCheck CheckBackupFolder(const Text& folder);

struct DbRestoreResult {
    enum Fault {
        None,
        NotABackup,   // see `check`
        Unfinished,   // an earlier restore never finished: its marker (`file`) lies in the db folder
        CannotWrite,  // `file` could not be written (or the db folder could not be flushed)
        BackupGone,   // the backup folder's path no longer led to the folder checked (its disk
                      // was unmounted): nothing more was read, and what was written went back
    };
    Fault fault = None;
    BackupFolderCheck check;  // why the folder is no backup (NotABackup)
    Text file;                // the db folder's file that could not be written (CannotWrite)
    std::string detail;       // why, in the messages' words (SystemErrors.h) (CannotWrite)
    bool diskFull = false;    // the write failed because the disk is full
    // The db folder holds a marker, or may hold one once the disk catches up with a flush that
    // failed, that the next start must act on before the files are used: the program must end
    // now, without writing to them, or the next start would undo what it wrote.
    bool endProgram = false;
    // The files in use are known to be as they were before the restore (after a failure).
    bool unchanged = true;
    // A file that was already restored and could not be put back as it was: the db folder then
    // holds a restored file beside a file of before. Its kept copy (`keptCopy`) and the restore's
    // marker stay in the db folder, so the next start puts it back.
    Text notPutBack;
    Text keptCopy;
    bool ok() const { return fault == None; }
};

// The moments of a restore at which the db folder changes state, for tests that end the
// process there.
enum class RestoreStep {
    CopiesKept,          // both files in use are copied beside themselves; nothing else has changed
    MarkerWritten,       // the marker is on disk; no file in use has been written yet
    FileWritten,         // one more file is in (asked once per file)
    FolderMarkerWritten, // both files are in; the note that the folders are still to come is on disk
    MarkerRemoved,       // the marker is gone; the kept copies are not yet
};

struct DbRestoreOptions {
    // Asked before each file of the db folder is written; true makes that write fail as a full
    // disk would, before it touches the file.
    std::function<bool(const Text& liveFile)> failWrite;
    // Asked before each file of the db folder is written from the backup; true when the backup
    // folder's path no longer leads to the folder that was checked.
    std::function<bool()> backupGone;
    // Asked after each file of the db folder was written; true reports that write failed as a
    // full disk would, after it reached the file.
    std::function<bool(const Text& liveFile)> failAfterWrite;
    // Asked before a kept copy is put back in place of `liveFile`; true makes that fail.
    std::function<bool(const Text& liveFile)> failPutBack;
    // Asked before each flush of a file or of the db folder to the disk; true makes it fail as
    // an I/O error would.
    std::function<bool(const Text& path)> failFlush;
    // Asked before one of the restore's markers is removed; true makes the removal fail.
    std::function<bool(const Text& marker)> failMarkerRemoval;
    // Told each step as it is reached.
    std::function<void(RestoreStep)> reached;
};

// Restores both database files of `folder` into the db folder. Nothing is written unless both
// files are there and pass their check; the bytes checked, read once through the folder held
// open, are the bytes written. Each file is written through SQLite's online backup, so
// it is either wholly the copy or unchanged; a copy of each file of the db folder is kept until
// both are in, and when the second cannot be written the first is put back byte for byte.
// A journal, write-ahead log or shared memory the db folder holds for a file is not played into
// the restored file.
//
// A process that ends in the middle (a crash, a power cut) must not leave one restored file
// beside one of before: once the kept copies are on disk, a marker is written to the db folder,
// and it goes only when both files are in. FinishInterruptedRestore() at the next start reads it.
// A kept copy goes only once the marker that names it is gone for good (removed and flushed).
//
// On success the db folder also holds the note that the pictures, documents and notes of the
// backup are still to be copied: the caller copies them and then calls FinishRestoreFolders().
DbRestoreResult RestoreDatabaseFiles(const Text& folder, const DbRestoreOptions& options = {});

// What the note of a restore whose pictures, documents and notes are still to come says.
struct FoldersNote {
    Text backupFolder;            // the backup they come from; empty in a note that names none
    bool databaseLoaded = true;   // false: a restore of the folders alone ("Nie" to the database)
    Text fullFolder;              // a folder a copy could not write for lack of room, or empty
};

// For a restore that copies only the pictures, documents and notes of the backup in `folder`:
// writes the note that they are being copied (false, with the reason, when it cannot be
// written).
bool BeginRestoreFolders(const Text& folder, std::string& error, const DbRestoreOptions& options = {});
// The pictures, documents and notes of the backup are all in: the note goes.
bool FinishRestoreFolders(const DbRestoreOptions& options = {});
// While the note lies in the db folder, a file beside it holds room for the note's rewrite
// below: a copy that runs out of room on the db folder's disk fills it to the last byte, and the
// note that says so must still be written. Written with the note; removed with it, and as a
// leftover by a start.
// Their copy stopped because the disk is full: the note says so, and which folder could not be
// written, so that every start says to make room first. The room held for it is given back
// first. False when the note could not be rewritten (it then stays as it was).
bool NoteRestoreFoldersFull(const Text& fullFolder, const DbRestoreOptions& options = {});
// What the note in the db folder says; false when there is none.
bool ReadFoldersNote(FoldersNote& note);

// What the start found of a restore that never finished.
struct InterruptedRestore {
    enum Outcome {
        Nothing,    // no marker: at most leftover copies of an earlier restore, now removed
        PutBack,    // a restore was cut short: both files are back as they were before it; the
                    // marker stays until CloseInterruptedRestore(), once the user was told
        NotPutBack, // a restore was cut short and `file` could not be put back (see below)
    };
    Outcome outcome = Nothing;
    Text marker;  // the marker of the restore that was cut short
    // The file of the db folder that is not as it was, and its kept copy, which is left in
    // place with the marker for the next attempt.
    Text file;
    Text keptCopy;
    bool keptCopyMissing = false;  // the marker names a copy that is not there
    std::string detail;
    bool diskFull = false;
    // A restore put both database files in (or kept them) and was cut short before the
    // pictures, documents and notes of its backup were all copied: loading that backup again
    // completes it. `folders` is what its note says.
    bool foldersPending = false;
    FoldersNote folders;
};

// Run at every start, before the database files are opened, by the copy that holds the data
// folder's lock. A marker in the db folder means a restore never finished: the kept copies go
// back in place of both files. A kept copy that cannot be put back is never removed, and
// nothing beside a file is removed before its kept copy is known to be there. Copies without a
// marker are leftovers and are removed once the marker's absence is on disk.
InterruptedRestore FinishInterruptedRestore(const DbRestoreOptions& options = {});
// After a put-back was reported to the user: removes the marker for good, then the kept
// copies. Until then a start cut short puts the files back again and says so. False, with the
// reason, when the marker cannot be removed for good.
bool CloseInterruptedRestore(std::string& error, const DbRestoreOptions& options = {});

// The restore's marker and the kept copies beside it, when a marker lies in the db folder (for
// messages of a start that cannot act on it); empty when none does.
std::vector<Text> UnfinishedRestoreFiles();

// True for a file the restore keeps in the db folder for itself (the markers, the kept copies
// and their temporary files, the room held for the folders' note), and for a backup's mark:
// no part of the data, so a backup leaves it out and a restore never brings it in. `name` is
// the file's name within the db folder (or the backup folder).
bool IsRestoreWorkingFile(const Text& name);
// Where the restore keeps the copy of a database file in use until both files are in.
Text KeptCopyPath(const Text& liveFile);
