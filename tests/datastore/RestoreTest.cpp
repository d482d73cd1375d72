// Restoring the two database files from a backup folder: a damaged, cut, foreign or incomplete
// backup replaces nothing, a good one replaces both files whole, and a second file that cannot
// be written leaves both files in use exactly as they were, byte for byte. A process that ends
// in the middle of a restore leaves both files as they were or both restored, once the next
// start has looked at the db folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "../FailingVfs.h"
#include "../SmallDisk.h"
#include "DatabaseRestore.h"
#include "TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(const Text& path) {
    std::ifstream in(ToFsPath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A write-ahead log as SQLite wrote it, to be changed by hand: its big-endian numbers read and
// written, and its checksums written anew as SQLite writes them, so that SQLite still reads
// every frame.
struct WalBytes {
    std::string bytes;

    std::uint32_t Get(size_t at) const {
        std::uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    }
    void Put(size_t at, std::uint32_t v) {
        for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(v >> (24 - 8 * i));
    }
    size_t PageSize() const { return Get(8); }
    // Where each frame that ends a commit begins; its page count is 4 bytes on.
    std::vector<size_t> Commits() const {
        std::vector<size_t> commits;
        for (size_t at = 32; at + 24 + PageSize() <= bytes.size(); at += 24 + PageSize()) {
            if (Get(at + 4) != 0) commits.push_back(at);
        }
        return commits;
    }
    void Resum() {
        const bool bigEndian = (Get(0) & 1u) != 0;
        std::uint32_t s1 = 0, s2 = 0;
        const auto sum = [&](size_t at, size_t size) {
            for (size_t i = at; i < at + size; i += 8) {
                std::uint32_t x0 = 0, x1 = 0;
                for (size_t k = 0; k < 4; ++k) {
                    const size_t b = bigEndian ? k : 3 - k;
                    x0 = (x0 << 8) | static_cast<unsigned char>(bytes[i + b]);
                    x1 = (x1 << 8) | static_cast<unsigned char>(bytes[i + 4 + b]);
                }
                s1 += x0 + s2;
                s2 += x1 + s1;
            }
        };
        sum(0, 24);
        for (size_t at = 32; at + 24 + PageSize() <= bytes.size(); at += 24 + PageSize()) {
            sum(at, 8);
            sum(at + 24, PageSize());
            Put(at + 16, s1);
            Put(at + 20, s2);
        }
    }
};

class RestoreTest : public DataStoreTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DataStoreTest::SetUp());
        Reload(-1);  // every table of both files, as at the first start
        Exec(PigeonsDbPath(), "INSERT INTO hodowla(nazwahodowli) VALUES ('Dom');");
        Exec(PigeonsDbPath(), "INSERT INTO pigeons(nr_obraczki) VALUES ('w kopii');");
        Exec(ExtraDbPath(), "INSERT INTO klienci(imie) VALUES ('Jan');");
        // The backup lies in a folder whose name needs escaping in every way a path can.
        backup_ = FromUtf8((root_ / "Kopie Łódź #1 ?%" / "OXKopiaDanych").string());
        fs::create_directories(ToFsPath(backup_));
        for (const Text& name : DatabaseFileNames()) {
            ASSERT_TRUE(SqlSnapshotFile(JoinPath(DbFolder(), name), JoinPath(backup_, name)));
        }
        // After the backup the files in use move on.
        Exec(PigeonsDbPath(), "INSERT INTO pigeons(nr_obraczki) VALUES ('po kopii');");
        Exec(ExtraDbPath(), "INSERT INTO klienci(imie) VALUES ('Anna');");
    }

    Text InBackup(int file) const { return JoinPath(backup_, DatabaseFileNames()[file]); }

    // Both files in use, byte for byte.
    std::vector<std::string> LiveBytes() const { return {Bytes(PigeonsDbPath()), Bytes(ExtraDbPath())}; }

    // The restore's marker and copies, and the names it writes them under for a moment.
    bool NoKeptCopiesLeft() const {
        for (const auto& entry : fs::directory_iterator(ToFsPath(DbFolder()))) {
            if (entry.path().string().find("oxrestore") != std::string::npos) return false;
        }
        return true;
    }

    Text Marker() const { return JoinPath(DbFolder(), u"oxrestore-unfinished"); }
    Text FoldersNote() const { return JoinPath(DbFolder(), u"oxrestore-folders"); }
    bool Lies(const Text& path) const { return fs::exists(ToFsPath(path)); }

    // The files of before again, with nothing of a restore beside them.
    void PutBeforeBack(const std::vector<std::string>& before) {
        for (const auto& entry : fs::directory_iterator(ToFsPath(DbFolder()))) {
            const std::string name = entry.path().filename().string();
            if (name.find("oxrestore") != std::string::npos || name.find("-journal") != std::string::npos) {
                fs::remove(entry.path());
            }
        }
        // A file that was not there (no bytes) is not there again.
        const Text paths[] = {PigeonsDbPath(), ExtraDbPath()};
        for (size_t i = 0; i < 2; ++i) {
            if (before[i].empty()) {
                fs::remove(ToFsPath(paths[i]));
            } else {
                WriteBytes(ToFsPath(paths[i]), before[i]);
            }
        }
    }

    // What a finished restore leaves in both files, to compare with; then the files of before.
    std::vector<std::string> RestoredBytes() {
        const auto before = LiveBytes();
        EXPECT_TRUE(RestoreDatabaseFiles(backup_).ok());
        const auto restored = LiveBytes();
        PutBeforeBack(before);
        return restored;
    }

    // A start as the program makes it: what it found, and the marker closed once it is told.
    InterruptedRestore Start(const DbRestoreOptions& options = {}) {
        const InterruptedRestore found = FinishInterruptedRestore(options);
        std::string error;
        if (found.outcome == InterruptedRestore::PutBack) {
            EXPECT_TRUE(CloseInterruptedRestore(error, options)) << error;
        }
        return found;
    }

    // Runs `body` in a child process, which ends by SIGKILL wherever `body` sends it; the
    // parent waits for it.
    static void RunInChildUntilKilled(const std::function<void()>& body) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            body();
            _exit(3);  // never killed: the step was not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended on its own with status " << WEXITSTATUS(status);
    }

    // The db folder on a disk of its own, sized to what its files take now and `room` more;
    // null (after a skip) where no disk can be mounted.
    std::unique_ptr<SmallDisk> DbFolderOnSmallDisk(unsigned long long room) {
        auto disk = std::make_unique<SmallDisk>(ToFsPath(DbFolder()), 64ull << 20);
        if (!disk->ok()) return nullptr;
        EXPECT_TRUE(disk->Resize(disk->Used() + room));
        return disk;
    }

    // Both backup files copied into the folder `name` while pigeons.db is open in
    // write-ahead-log mode with each of `changes` committed in its log alone; the log, as it was
    // then, into `log`, to be changed and written beside the copy by WriteLog.
    Text CopyWithLog(const std::string& name, const std::vector<std::string>& changes,
                     WalBytes& log) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(ToUtf8(InBackup(0)).c_str(), &db), SQLITE_OK);
        std::vector<std::string> steps = {"PRAGMA journal_mode=WAL;", "PRAGMA wal_autocheckpoint=0;",
                                          "PRAGMA wal_checkpoint(TRUNCATE);"};
        steps.insert(steps.end(), changes.begin(), changes.end());
        for (const std::string& sql : steps) {
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        }
        const fs::path copied = root_ / name;
        fs::create_directories(copied);
        for (int file = 0; file < 2; ++file) {
            const fs::path from = ToFsPath(InBackup(file));
            fs::copy_file(from, copied / from.filename());
        }
        log.bytes = Bytes(InBackup(0) + u"-wal");
        sqlite3_close(db);
        EXPECT_FALSE(log.Commits().empty());
        return FromUtf8(copied.string());
    }
    static void WriteLog(const Text& folder, WalBytes& log) {
        log.Resum();
        WriteBytes(ToFsPath(folder) / "pigeons.db-wal", log.bytes);
    }

    Text backup_;
};

// Rows that make a file grow by about `kilobytes`.
std::string Filler(int kilobytes) {
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
           std::to_string(kilobytes) + ") INSERT INTO pigeons(nr_obraczki) SELECT hex(randomblob(500)) FROM n;";
}

TEST_F(RestoreTest, ABackupThatIsNotWholeOrNotOursReplacesNothing) {
    struct Case {
        const char* what;
        int file;                                  // 0 pigeons.db, 1 dodatkowe_informacje.db
        std::function<void(const Text&)> spoil;
        DbFileCheck::Fault fault;
    };
    const std::vector<Case> cases = {
        {"cut to half its size", 0,
         [](const Text& path) { fs::resize_file(ToFsPath(path), fs::file_size(ToFsPath(path)) / 2); },
         DbFileCheck::Damaged},
        {"a page overwritten", 0,
         [](const Text& path) {
             std::fstream file(ToFsPath(path), std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(2 * 4096);
             const std::string junk(4096, '\x7f');
             file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         },
         DbFileCheck::Damaged},
        {"a text file", 1,
         [](const Text& path) { WriteBytes(ToFsPath(path), std::string(8192, 'x') + "\nnotatki\n"); },
         DbFileCheck::Damaged},
        {"a database of another program", 0,
         [](const Text& path) {
             fs::remove(ToFsPath(path));
             SqlDatabase db(path);
             ASSERT_TRUE(db.Exec(u"CREATE TABLE pigeons(id INTEGER PRIMARY KEY, nazwa TEXT);"));
         },
         DbFileCheck::NotOurs},
        {"one of the program's tables dropped", 1,
         [](const Text& path) {
             SqlDatabase db(path);
             ASSERT_TRUE(db.Exec(u"DROP TABLE hodowcy;"));
         },
         DbFileCheck::NotOurs},
        {"an empty file", 0, [](const Text& path) { WriteBytes(ToFsPath(path), ""); },
         DbFileCheck::NotOurs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string saved = Bytes(InBackup(c.file));
        c.spoil(InBackup(c.file));
        const auto before = LiveBytes();

        const DbRestoreResult result = RestoreDatabaseFiles(backup_);
        EXPECT_EQ(result.fault, DbRestoreResult::NotABackup);
        EXPECT_TRUE(result.check.missing.empty());
        EXPECT_EQ(result.check.damaged.fault, c.fault) << result.check.damaged.detail;
        EXPECT_EQ(S(result.check.damaged.file), S(InBackup(c.file)));
        EXPECT_EQ(CheckBackupFolder(backup_).damaged.fault, c.fault);
        EXPECT_TRUE(LiveBytes() == before);
        EXPECT_TRUE(NoKeptCopiesLeft());

        WriteBytes(ToFsPath(InBackup(c.file)), saved);
    }
    EXPECT_TRUE(CheckBackupFolder(backup_).ok());

    // One file without the other is no backup either; each missing file is named.
    const std::string extra = Bytes(InBackup(1));
    fs::remove(ToFsPath(InBackup(1)));
    const auto before = LiveBytes();
    DbRestoreResult result = RestoreDatabaseFiles(backup_);
    EXPECT_EQ(result.fault, DbRestoreResult::NotABackup);
    EXPECT_EQ(result.check.missing, std::vector<Text>{u"dodatkowe_informacje.db"});
    fs::remove(ToFsPath(InBackup(0)));
    EXPECT_EQ(CheckBackupFolder(backup_).missing, DatabaseFileNames());
    EXPECT_TRUE(LiveBytes() == before);
}

// A file of an earlier layout (or changed by another tool) lacks a column the program reads:
// loaded, it would fail every start. A column the program does not know (a later layout) is
// no reason to refuse.
TEST_F(RestoreTest, ABackupLackingAColumnIsRefusedByNameAndAnExtraColumnIsNot) {
    struct Case {
        int file;
        const char* table;
        const char* column;
    };
    for (const Case& c : {Case{0, "pigeons", "DataF1"}, Case{1, "notatki", "opis"}}) {
        SCOPED_TRACE(c.column);
        const std::string saved = Bytes(InBackup(c.file));
        Exec(InBackup(c.file),
             std::string("ALTER TABLE ") + c.table + " DROP COLUMN " + c.column + ";");
        const auto before = LiveBytes();

        const DbRestoreResult result = RestoreDatabaseFiles(backup_);
        EXPECT_EQ(result.fault, DbRestoreResult::NotABackup);
        EXPECT_EQ(result.check.damaged.fault, DbFileCheck::NotOurs);
        EXPECT_EQ(S(result.check.damaged.file), S(InBackup(c.file)));
        EXPECT_EQ(result.check.damaged.detail, c.table);
        EXPECT_EQ(result.check.damaged.column, c.column);
        EXPECT_TRUE(LiveBytes() == before);
        EXPECT_TRUE(NoKeptCopiesLeft());

        WriteBytes(ToFsPath(InBackup(c.file)), saved);
    }

    Exec(InBackup(0), "ALTER TABLE pigeons ADD COLUMN DataF4 INTEGER;");
    Exec(InBackup(1), "ALTER TABLE notatki ADD COLUMN f4 INTEGER;");
    ASSERT_TRUE(RestoreDatabaseFiles(backup_).ok());
    ASSERT_TRUE(FinishRestoreFolders());
    Reload(-1);
    ASSERT_EQ(store_.Pigeons().size(), 1u);
    EXPECT_EQ(S(store_.Pigeons().begin()->second.nr_obraczki), "w kopii");
}

// The cause a message gives is the system error the disk gave: a backup's file the disk cannot
// read back is a damaged file on the disk (not any read or write error), and a write refused
// for a quota is a full disk, in the restore and in the backup's copy of a file alike. The
// backup's files are read, and the copy written, by the system's calls; the restore writes
// through SQLite.
TEST_F(RestoreTest, TheSystemErrorMetIsTheCauseGiven) {
    const auto before = LiveBytes();
    // Fails `step` of the file named `name` with `error`, until the test ends.
    const auto failStep = [](std::string name, FileBytesStep step, int error) {
        gFileBytesStep = [=](const std::string& file, FileBytesStep now) {
            const bool named = file.size() >= name.size() &&
                               file.compare(file.size() - name.size(), name.size(), name) == 0;
            return named && now == step ? error : 0;
        };
    };
    struct Reset {
        ~Reset() { gFileBytesStep = nullptr; }
    } reset;
    {
        failStep("pigeons.db", FileBytesStep::Read, EUCLEAN);
        const DbRestoreResult result = RestoreDatabaseFiles(backup_);
        gFileBytesStep = nullptr;
        EXPECT_EQ(result.fault, DbRestoreResult::NotABackup);
        EXPECT_EQ(result.check.damaged.fault, DbFileCheck::Damaged);
        EXPECT_EQ(S(result.check.damaged.file), S(InBackup(0)));
        EXPECT_EQ(result.check.damaged.detail, "plik na dysku jest uszkodzony");
    }
    EXPECT_TRUE(LiveBytes() == before);
    {
        FailingVfs disk("/db/pigeons.db", FailingVfs::Writes, EDQUOT, 1);
        const DbRestoreResult result = RestoreDatabaseFiles(backup_);
        EXPECT_EQ(disk.failures(), 1);
        EXPECT_EQ(result.fault, DbRestoreResult::CannotWrite);
        EXPECT_EQ(S(result.file), S(PigeonsDbPath()));
        EXPECT_EQ(result.detail, "na dysku zabrakło miejsca");
        EXPECT_TRUE(result.diskFull);
    }
    EXPECT_TRUE(LiveBytes() == before);
    {
        failStep("/kopia.db", FileBytesStep::Write, EDQUOT);
        int error = 0;
        const Text copy = FromUtf8((root_ / "kopia.db").string());
        EXPECT_FALSE(SqlSnapshotFile(PigeonsDbPath(), copy, &error));
        EXPECT_EQ(error, EDQUOT);
        EXPECT_FALSE(Lies(copy));
    }
}

TEST_F(RestoreTest, AGoodBackupReplacesBothFilesWholeWithNothingOfTheirOldJournals) {
    // A journal caught beside the copy and a write-ahead log left beside a file in use belong
    // to no state of the restored files.
    WriteBytes(ToFsPath(InBackup(0) + u"-journal"), std::string(4096, '\x5a'));
    WriteBytes(ToFsPath(ExtraDbPath() + u"-wal"), std::string(4096, '\x5a'));

    const DbRestoreResult result = RestoreDatabaseFiles(backup_);
    ASSERT_TRUE(result.ok()) << result.detail;
    EXPECT_EQ(QueryText(PigeonsDbPath(), "SELECT group_concat(nr_obraczki) FROM pigeons;"), "w kopii");
    EXPECT_EQ(QueryText(ExtraDbPath(), "SELECT group_concat(imie) FROM klienci;"), "Jan");
    EXPECT_EQ(QueryText(PigeonsDbPath(), "PRAGMA integrity_check;"), "ok");
    EXPECT_EQ(QueryText(ExtraDbPath(), "PRAGMA integrity_check;"), "ok");
    EXPECT_FALSE(fs::exists(ToFsPath(ExtraDbPath() + u"-wal")));
    // Only the note that the pictures, documents and notes are still to come is left, until
    // the caller says they are in.
    EXPECT_TRUE(Lies(FoldersNote()));
    EXPECT_TRUE(FinishRestoreFolders());
    EXPECT_TRUE(NoKeptCopiesLeft());
    // The backup itself is only read.
    EXPECT_TRUE(fs::exists(ToFsPath(InBackup(0) + u"-journal")));
    Reload(-1);
    ASSERT_EQ(store_.Pigeons().size(), 1u);
    EXPECT_EQ(S(store_.Pigeons().begin()->second.nr_obraczki), "w kopii");
}

TEST_F(RestoreTest, BothFilesGoInTogetherOrNeitherDoes) {
    // The second file cannot be written (a full disk): the first, already restored, is put back
    // as it was. The first cannot be written: the second is never touched.
    for (int failing : {1, 0}) {
        SCOPED_TRACE(failing);
        const auto before = LiveBytes();
        DbRestoreOptions options;
        const Text failingFile = JoinPath(DbFolder(), DatabaseFileNames()[failing]);
        std::vector<Text> asked;
        options.failWrite = [&](const Text& live) {
            asked.push_back(live);
            return live == failingFile;
        };
        const DbRestoreResult result = RestoreDatabaseFiles(backup_, options);
        EXPECT_EQ(result.fault, DbRestoreResult::CannotWrite);
        EXPECT_EQ(S(result.file), S(failingFile));
        EXPECT_FALSE(result.detail.empty());
        EXPECT_TRUE(result.notPutBack.empty());
        EXPECT_FALSE(fs::exists(ToFsPath(Marker())));
        EXPECT_EQ(asked.size(), static_cast<size_t>(failing + 1));
        EXPECT_TRUE(LiveBytes() == before);
        EXPECT_TRUE(NoKeptCopiesLeft());
    }
    EXPECT_EQ(QueryText(PigeonsDbPath(), "SELECT group_concat(nr_obraczki) FROM pigeons;"),
              "w kopii,po kopii");
}

TEST_F(RestoreTest, AProcessKilledMidRestoreLeavesBothFilesOfBeforeOrBothRestored) {
    struct Case {
        const char* what;
        RestoreStep step;
        int occurrence;  // the how-manieth time the step is reached
        InterruptedRestore::Outcome atStart;
        bool restored;  // both files hold the backup afterwards (else both as before)
    };
    const std::vector<Case> cases = {
        {"copies kept, no marker yet", RestoreStep::CopiesKept, 1, InterruptedRestore::Nothing, false},
        {"marker written, nothing replaced", RestoreStep::MarkerWritten, 1, InterruptedRestore::PutBack, false},
        {"between the two files", RestoreStep::FileWritten, 1, InterruptedRestore::PutBack, false},
        {"both files in, marker still there", RestoreStep::FileWritten, 2, InterruptedRestore::PutBack, false},
        {"the folders' note written, marker still there", RestoreStep::FolderMarkerWritten, 1,
         InterruptedRestore::PutBack, false},
        {"marker gone, copies not yet", RestoreStep::MarkerRemoved, 1, InterruptedRestore::Nothing, true},
    };
    for (const bool extraExisted : {true, false}) {
        if (!extraExisted) fs::remove(ToFsPath(ExtraDbPath()));
        const auto before = LiveBytes();
        const auto restored = RestoredBytes();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(extraExisted ? "both files there before" : "dodatkowe_informacje.db absent before");
            RunInChildUntilKilled([&] {
                DbRestoreOptions options;
                int seen = 0;
                options.reached = [&](RestoreStep step) {
                    if (step == c.step && ++seen == c.occurrence) kill(getpid(), SIGKILL);
                };
                RestoreDatabaseFiles(backup_, options);
            });
            if (c.step == RestoreStep::FileWritten && c.occurrence == 1) {
                // The moment this is all about: one file of the backup beside one of before.
                EXPECT_EQ(Bytes(ExtraDbPath()), before[1]);
                EXPECT_EQ(QueryText(PigeonsDbPath(), "SELECT group_concat(nr_obraczki) FROM pigeons;"), "w kopii");
            }
            InterruptedRestore start = FinishInterruptedRestore();
            EXPECT_EQ(start.outcome, c.atStart);
            EXPECT_TRUE(LiveBytes() == (c.restored ? restored : before));
            // Killed before its message, a start leaves the next one to put back and tell again.
            if (start.outcome == InterruptedRestore::PutBack) {
                EXPECT_EQ(FinishInterruptedRestore().outcome, InterruptedRestore::PutBack);
                std::string error;
                EXPECT_TRUE(CloseInterruptedRestore(error)) << error;
            }
            // Database in, folders not: every start says so until the folders are copied.
            EXPECT_EQ(start.foldersPending, c.restored);
            EXPECT_EQ(FinishInterruptedRestore().foldersPending, c.restored);
            EXPECT_TRUE(LiveBytes() == (c.restored ? restored : before));
            if (c.restored) {
                EXPECT_TRUE(FinishRestoreFolders());
            }
            EXPECT_TRUE(NoKeptCopiesLeft());
            EXPECT_EQ(FinishInterruptedRestore().outcome, InterruptedRestore::Nothing);
            PutBeforeBack(before);
        }
    }
}

TEST_F(RestoreTest, ANoteOfFoldersNotYetCopiedOutlivesALaterRestoreThatIsUndone) {
    // An earlier restore's pictures, documents and notes never all came in.
    ASSERT_TRUE(RestoreDatabaseFiles(backup_).ok());
    ASSERT_TRUE(Lies(FoldersNote()));
    const auto before = LiveBytes();

    // A restore that fails, and one cut short, are undone; the note stays for both.
    DbRestoreOptions options;
    options.failWrite = [&](const Text& live) { return live == ExtraDbPath(); };
    EXPECT_EQ(RestoreDatabaseFiles(backup_, options).fault, DbRestoreResult::CannotWrite);
    EXPECT_TRUE(Lies(FoldersNote()));
    RunInChildUntilKilled([&] {
        DbRestoreOptions killed;
        killed.reached = [](RestoreStep step) {
            if (step == RestoreStep::FolderMarkerWritten) kill(getpid(), SIGKILL);
        };
        RestoreDatabaseFiles(backup_, killed);
    });
    const InterruptedRestore start = Start();
    EXPECT_EQ(start.outcome, InterruptedRestore::PutBack);
    EXPECT_TRUE(start.foldersPending);
    EXPECT_TRUE(LiveBytes() == before);
}

// The flushes of a restore or a start, one of which fails as an I/O error would, and the names
// of the db folder as the disk holds them: a rename or removal in the folder reaches the disk
// only with the next flush of the folder that succeeds.
struct FailedFlush {
    explicit FailedFlush(int failing) : failing(failing) { durable = Names(); }

    static std::map<std::string, std::string> Names() {
        std::map<std::string, std::string> names;  // name -> bytes, for the restore's files
        for (const auto& entry : fs::directory_iterator(ToFsPath(DbFolder()))) {
            const std::string name = entry.path().filename().string();
            names[name] = name.find("oxrestore") != std::string::npos && entry.is_regular_file()
                              ? Bytes(FromUtf8(entry.path().string()))
                              : std::string();
        }
        return names;
    }

    void Into(DbRestoreOptions& options) {
        options.failFlush = [this](const Text& path) {
            const bool fails = ++seen == failing;
            if (path == DbFolder() && !fails) durable = Names();
            return fails;
        };
    }

    // The db folder as a power cut now would leave it: each marker as the disk holds it.
    void CutPower() const {
        const auto now = Names();
        for (const char* marker : {"oxrestore-unfinished", "oxrestore-folders"}) {
            const Text path = JoinPath(DbFolder(), FromUtf8(marker));
            const auto onDisk = durable.find(marker);
            if (onDisk == durable.end()) {
                fs::remove(ToFsPath(path));
            } else if (now.count(marker) == 0) {
                WriteBytes(ToFsPath(path), onDisk->second);
            }
        }
    }

    int failing;
    int seen = 0;
    std::map<std::string, std::string> durable;
};

TEST_F(RestoreTest, OneFailedFlushNeverBreaksTheRestoreNorTheStartAfterIt) {
    const auto before = LiveBytes();
    const auto restored = RestoredBytes();
    const auto bothKept = [&] {
        return Lies(KeptCopyPath(PigeonsDbPath())) && Lies(KeptCopyPath(ExtraDbPath()));
    };
    // The db folder as it is now, to try both of its futures: going on, and a power cut.
    const auto snapshot = [&] { return std::make_pair(FailedFlush::Names(), LiveBytes()); };
    const auto reset = [&](const std::pair<std::map<std::string, std::string>, std::vector<std::string>>& to) {
        PutBeforeBack(to.second);
        for (const auto& [name, bytes] : to.first) {
            if (name.find("oxrestore") != std::string::npos) {
                WriteBytes(ToFsPath(JoinPath(DbFolder(), FromUtf8(name))), bytes);
            }
        }
    };
    // A start, and the next, on whatever the db folder holds: a whole database every time, never
    // a refusal, and in the end nothing of the restore left. `expect` is what the files must be
    // (null: either, as long as both files agree).
    const auto startsFinish = [&](const std::vector<std::string>* expect) {
        const InterruptedRestore start = Start();
        EXPECT_NE(start.outcome, InterruptedRestore::NotPutBack) << start.detail;
        const auto now = LiveBytes();
        EXPECT_TRUE(now == before || now == restored) << "a mix of the two databases";
        if (expect) {
            EXPECT_TRUE(now == *expect);
        }
        EXPECT_EQ(start.foldersPending, now == restored);
        if (start.foldersPending) {
            EXPECT_TRUE(FinishRestoreFolders());
        }
        EXPECT_EQ(Start().outcome, InterruptedRestore::Nothing);
        EXPECT_TRUE(NoKeptCopiesLeft());
    };

    // The program ends after a failure. Whatever the disk holds, the marker's copies are there,
    // a start that cannot flush the folder either keeps them for the marker the disk may bring
    // back, and the next start finishes: on the folder as it is, and after a power cut.
    const auto programEnds = [&](const FailedFlush& failed, const std::vector<std::string>* expect) {
        const bool markerOnDisk = failed.durable.count("oxrestore-unfinished") > 0;
        if (Lies(Marker()) || markerOnDisk) {
            EXPECT_TRUE(bothKept());
        }
        if (!Lies(Marker()) && markerOnDisk) {
            DbRestoreOptions sick;
            sick.failFlush = [](const Text&) { return true; };
            EXPECT_EQ(FinishInterruptedRestore(sick).outcome, InterruptedRestore::Nothing);
            EXPECT_TRUE(bothKept());
        }
        const auto left = snapshot();
        {
            SCOPED_TRACE("the next start");
            startsFinish(expect);
        }
        reset(left);
        {
            SCOPED_TRACE("a power cut, then the next start");
            failed.CutPower();
            startsFinish(expect);
        }
        PutBeforeBack(before);
    };

    // A restore whose k-th flush fails.
    int flushes = 0;
    {
        DbRestoreOptions counting;
        counting.failFlush = [&](const Text&) { return ++flushes < 0; };
        ASSERT_TRUE(RestoreDatabaseFiles(backup_, counting).ok());
        PutBeforeBack(before);
    }
    ASSERT_GE(flushes, 8);
    for (int k = 1; k <= flushes; ++k) {
        SCOPED_TRACE("the restore's flush " + std::to_string(k) + " of " + std::to_string(flushes));
        FailedFlush failed(k);
        DbRestoreOptions options;
        failed.Into(options);
        const DbRestoreResult result = RestoreDatabaseFiles(backup_, options);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.fault, DbRestoreResult::CannotWrite);
        EXPECT_FALSE(result.detail.empty());
        const auto now = LiveBytes();
        EXPECT_TRUE(now == before || now == restored) << "a mix of the two databases";
        if (result.unchanged) {
            EXPECT_TRUE(now == before);
        }
        if (!result.endProgram) {
            // "Nothing was changed" and the program goes on: nothing a later start would act on,
            // now or after a power cut.
            EXPECT_TRUE(result.unchanged);
            EXPECT_TRUE(NoKeptCopiesLeft());
            EXPECT_EQ(failed.durable.count("oxrestore-unfinished"), 0u);
            continue;
        }
        programEnds(failed, result.unchanged ? &before : nullptr);
    }

    // A start, after a restore cut short with one file in, whose k-th flush fails.
    const auto cutShort = [&] {
        RunInChildUntilKilled([&] {
            DbRestoreOptions options;
            options.reached = [](RestoreStep step) {
                if (step == RestoreStep::FileWritten) kill(getpid(), SIGKILL);
            };
            RestoreDatabaseFiles(backup_, options);
        });
    };
    flushes = 0;
    {
        cutShort();
        DbRestoreOptions counting;
        counting.failFlush = [&](const Text&) { return ++flushes < 0; };
        ASSERT_EQ(Start(counting).outcome, InterruptedRestore::PutBack);
        PutBeforeBack(before);
    }
    ASSERT_GE(flushes, 4);
    for (int k = 1; k <= flushes; ++k) {
        SCOPED_TRACE("the start's flush " + std::to_string(k) + " of " + std::to_string(flushes));
        cutShort();
        FailedFlush failed(k);
        DbRestoreOptions options;
        failed.Into(options);
        const InterruptedRestore start = FinishInterruptedRestore(options);
        std::string error;
        const bool closed =
            start.outcome == InterruptedRestore::PutBack && CloseInterruptedRestore(error, options);
        if (closed) {
            EXPECT_TRUE(LiveBytes() == before);
            EXPECT_TRUE(NoKeptCopiesLeft());
            EXPECT_EQ(failed.durable.count("oxrestore-unfinished"), 0u);
            PutBeforeBack(before);
            continue;
        }
        programEnds(failed, &before);
    }
}

TEST_F(RestoreTest, AMarkerThatCannotBeRemovedUndoesTheRestoreOrEndsTheProgram) {
    const auto before = LiveBytes();
    // Once: the restore is undone under its marker, which then goes; nothing changed.
    int asked = 0;
    DbRestoreOptions options;
    options.failMarkerRemoval = [&](const Text& marker) { return marker == Marker() && ++asked == 1; };
    DbRestoreResult result = RestoreDatabaseFiles(backup_, options);
    EXPECT_EQ(result.fault, DbRestoreResult::CannotWrite);
    EXPECT_EQ(S(result.file), S(Marker()));
    EXPECT_FALSE(result.endProgram);
    EXPECT_TRUE(LiveBytes() == before);
    EXPECT_TRUE(NoKeptCopiesLeft());

    // Never: the files are put back, and the marker stays for the next start, which says so.
    options.failMarkerRemoval = [&](const Text& marker) { return marker == Marker(); };
    result = RestoreDatabaseFiles(backup_, options);
    EXPECT_TRUE(result.endProgram);
    EXPECT_TRUE(result.unchanged);
    EXPECT_TRUE(LiveBytes() == before);
    EXPECT_TRUE(Lies(Marker()));
    const InterruptedRestore start = Start();
    EXPECT_EQ(start.outcome, InterruptedRestore::PutBack);
    EXPECT_FALSE(start.foldersPending);
    EXPECT_TRUE(LiveBytes() == before);
    EXPECT_TRUE(NoKeptCopiesLeft());

    // Both files in, the marker's removal not flushed, and a file that cannot go back: the copy
    // is reported kept, and a marker on disk says so to the next start.
    int flushes = 0;
    {
        DbRestoreOptions counting;
        std::vector<RestoreStep> steps;
        counting.reached = [&](RestoreStep step) { steps.push_back(step); };
        counting.failFlush = [&](const Text& path) {
            if (path == DbFolder() && !steps.empty() && steps.back() == RestoreStep::FolderMarkerWritten &&
                flushes == 0) {
                flushes = 1;
                return true;
            }
            return false;
        };
        counting.failPutBack = [&](const Text& live) { return live == ExtraDbPath(); };
        result = RestoreDatabaseFiles(backup_, counting);
    }
    ASSERT_EQ(flushes, 1);
    EXPECT_TRUE(result.endProgram);
    EXPECT_EQ(S(result.notPutBack), S(ExtraDbPath()));
    EXPECT_TRUE(Lies(Marker()));
    EXPECT_EQ(Bytes(result.keptCopy), before[1]);
    EXPECT_EQ(Start().outcome, InterruptedRestore::PutBack);
    EXPECT_TRUE(LiveBytes() == before);
    EXPECT_TRUE(NoKeptCopiesLeft());
}

TEST_F(RestoreTest, AWriteThatFailsAfterItReachedTheFileIsPutBackToo) {
    const auto before = LiveBytes();
    for (const Text& failing : {PigeonsDbPath(), ExtraDbPath()}) {
        SCOPED_TRACE(S(failing));
        DbRestoreOptions options;
        options.failAfterWrite = [&](const Text& live) { return live == failing; };
        const DbRestoreResult result = RestoreDatabaseFiles(backup_, options);
        EXPECT_EQ(result.fault, DbRestoreResult::CannotWrite);
        EXPECT_TRUE(result.diskFull);
        EXPECT_FALSE(result.endProgram);
        EXPECT_TRUE(LiveBytes() == before);
        EXPECT_TRUE(NoKeptCopiesLeft());
    }
}

TEST_F(RestoreTest, ARestoreKilledInsideTheWriteOfAFileIsPutBackWithoutItsJournal) {
    Exec(PigeonsDbPath(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                          "INSERT INTO pigeons(nr_obraczki) SELECT 'przed ' || hex(zeroblob(250)) FROM n;");
    const auto before = LiveBytes();
    // The write into pigeons.db is cut short with pages of it in the file and its journal beside.
    const auto killedInsideTheWrite = [&] {
        RunInChildUntilKilled([&] {
            DbRestoreOptions options;
            options.reached = [&](RestoreStep step) {
                if (step != RestoreStep::MarkerWritten) return;
                SqlDatabase db(PigeonsDbPath());
                db.Exec(u"PRAGMA cache_size = 2;");
                db.Exec(u"BEGIN;");
                db.Exec(u"UPDATE pigeons SET nr_obraczki = 'w połowie ' || nr_obraczki;");
                for (int i = 0; i < 400; ++i) db.Exec(u"INSERT INTO pigeons(nr_obraczki) VALUES (?1);", {Text(2000, u'x')});
                kill(getpid(), SIGKILL);
            };
            RestoreDatabaseFiles(backup_, options);
        });
        ASSERT_TRUE(Lies(PigeonsDbPath() + u"-journal"));
    };
    killedInsideTheWrite();
    EXPECT_EQ(Start().outcome, InterruptedRestore::PutBack);
    EXPECT_TRUE(LiveBytes() == before);
    EXPECT_FALSE(Lies(PigeonsDbPath() + u"-journal"));
    EXPECT_EQ(QueryText(PigeonsDbPath(), "PRAGMA integrity_check;"), "ok");

    // Its kept copy is gone: the file and the journal that can still undo the write stay as they
    // are, and so does the marker, which the start names.
    killedInsideTheWrite();
    fs::remove(ToFsPath(KeptCopyPath(PigeonsDbPath())));
    const std::string cut = Bytes(PigeonsDbPath());
    const std::string journal = Bytes(PigeonsDbPath() + u"-journal");
    const InterruptedRestore start = FinishInterruptedRestore();
    EXPECT_EQ(start.outcome, InterruptedRestore::NotPutBack);
    EXPECT_TRUE(start.keptCopyMissing);
    EXPECT_EQ(S(start.file), S(PigeonsDbPath()));
    EXPECT_EQ(S(start.marker), S(Marker()));
    EXPECT_EQ(Bytes(PigeonsDbPath()), cut);
    EXPECT_EQ(Bytes(PigeonsDbPath() + u"-journal"), journal);
    EXPECT_TRUE(Lies(Marker()));
    // The user removes the marker, as told: the journal undoes the write as the file is opened.
    fs::remove(ToFsPath(Marker()));
    EXPECT_EQ(QueryText(PigeonsDbPath(), "PRAGMA integrity_check;"), "ok");
    EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT count(*) FROM pigeons;"), 302);
}

TEST_F(RestoreTest, AFullDiskIsToldAsAFullDisk) {
    // The copy kept of pigeons.db lands on a device that is always full.
    const auto before = LiveBytes();
    fs::create_symlink("/dev/full", ToFsPath(KeptCopyPath(PigeonsDbPath())));
    const DbRestoreResult result = RestoreDatabaseFiles(backup_);
    EXPECT_EQ(result.fault, DbRestoreResult::CannotWrite);
    EXPECT_EQ(S(result.file), S(PigeonsDbPath()));
    EXPECT_TRUE(result.diskFull) << result.detail;
    EXPECT_FALSE(result.endProgram);
    EXPECT_TRUE(LiveBytes() == before);
}

TEST_F(RestoreTest, AKeptCopyThatCannotBePutBackIsNeverRemoved) {
    // The second file cannot be written, and the first, already restored, cannot be put back.
    const auto before = LiveBytes();
    DbRestoreOptions options;
    options.failWrite = [&](const Text& live) { return live == ExtraDbPath(); };
    options.failPutBack = [&](const Text& live) { return live == PigeonsDbPath(); };
    const DbRestoreResult result = RestoreDatabaseFiles(backup_, options);
    EXPECT_EQ(result.fault, DbRestoreResult::CannotWrite);
    EXPECT_EQ(S(result.notPutBack), S(PigeonsDbPath()));
    ASSERT_EQ(S(result.keptCopy), S(PigeonsDbPath() + u".oxrestore-keep"));
    EXPECT_EQ(Bytes(result.keptCopy), before[0]);
    EXPECT_TRUE(fs::exists(ToFsPath(Marker())));
    EXPECT_EQ(Bytes(ExtraDbPath()), before[1]);

    EXPECT_TRUE(result.endProgram);
    // A second restore must not overwrite the only copy of the database of before.
    const DbRestoreResult second = RestoreDatabaseFiles(backup_);
    EXPECT_EQ(second.fault, DbRestoreResult::Unfinished);
    EXPECT_EQ(S(second.file), S(Marker()));
    EXPECT_EQ(Bytes(result.keptCopy), before[0]);

    // The next start cannot put it back either: the copy and the marker stay, the file is named.
    InterruptedRestore start = FinishInterruptedRestore(options);
    EXPECT_EQ(start.outcome, InterruptedRestore::NotPutBack);
    EXPECT_EQ(S(start.file), S(PigeonsDbPath()));
    EXPECT_EQ(S(start.keptCopy), S(result.keptCopy));
    EXPECT_EQ(Bytes(start.keptCopy), before[0]);
    EXPECT_TRUE(fs::exists(ToFsPath(Marker())));

    // A start that can: both files as before, nothing of the restore left.
    start = Start();
    EXPECT_EQ(start.outcome, InterruptedRestore::PutBack);
    EXPECT_TRUE(LiveBytes() == before);
    EXPECT_TRUE(NoKeptCopiesLeft());
}

TEST_F(RestoreTest, TheCopyKeptIsTheFileAsLastCommitted) {
    Exec(PigeonsDbPath(), "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                          "INSERT INTO pigeons(nr_obraczki) SELECT 'przed ' || hex(zeroblob(250)) FROM n;");
    const long long birds = QueryInt(PigeonsDbPath(), "SELECT count(*) FROM pigeons;");
    // A writer killed in the middle of a large write leaves pages of it in the file and the
    // means to undo them in the journal beside it.
    RunInChildUntilKilled([&] {
        SqlDatabase db(PigeonsDbPath());
        db.Exec(u"PRAGMA cache_size = 2;");
        db.Exec(u"BEGIN;");
        if (!db.Exec(u"UPDATE pigeons SET nr_obraczki = 'w połowie ' || nr_obraczki;")) _exit(4);
        for (int i = 0; i < 400; ++i) {
            if (!db.Exec(u"INSERT INTO pigeons(nr_obraczki) VALUES (?1);", {Text(2000, u'x')})) {
                _exit(4);
            }
        }
        kill(getpid(), SIGKILL);
    });
    ASSERT_TRUE(fs::exists(ToFsPath(PigeonsDbPath() + u"-journal")));

    // The restore fails at the second file and puts the first back from its kept copy: that
    // copy must hold no half of the killed write.
    DbRestoreOptions options;
    options.failWrite = [&](const Text& live) { return live == ExtraDbPath(); };
    EXPECT_EQ(RestoreDatabaseFiles(backup_, options).fault, DbRestoreResult::CannotWrite);
    EXPECT_FALSE(fs::exists(ToFsPath(PigeonsDbPath() + u"-journal")));
    EXPECT_EQ(QueryText(PigeonsDbPath(), "PRAGMA integrity_check;"), "ok");
    EXPECT_EQ(QueryInt(PigeonsDbPath(), "SELECT count(*) FROM pigeons;"), birds);

    // A file held by a writer cannot be brought to its last commit: the restore stops before
    // it keeps or writes anything.
    const auto before = LiveBytes();
    SqlDatabase writer(ExtraDbPath());
    ASSERT_TRUE(writer.Exec(u"BEGIN EXCLUSIVE;"));
    ASSERT_TRUE(writer.Exec(u"INSERT INTO klienci(imie) VALUES ('w trakcie');"));
    std::vector<RestoreStep> steps;
    options = {};
    options.reached = [&](RestoreStep step) { steps.push_back(step); };
    const DbRestoreResult held = RestoreDatabaseFiles(backup_, options);
    EXPECT_EQ(held.fault, DbRestoreResult::CannotWrite);
    EXPECT_EQ(S(held.file), S(ExtraDbPath()));
    EXPECT_FALSE(held.detail.empty());
    EXPECT_TRUE(steps.empty());
    writer.Exec(u"ROLLBACK;");
    EXPECT_TRUE(LiveBytes() == before);
    EXPECT_TRUE(NoKeptCopiesLeft());
}

// A restore that runs out of room undoes itself within the room the files had before it: the
// room its own failed write took (the grown file, its journal) is given back before a kept copy
// needs room beside the file. Whichever file runs out of room, and with more or less room left.
TEST_F(RestoreTest, ARestoreThatRunsOutOfRoomUndoesItselfWithinTheRoomTheFilesHad) {
    const std::string backupBirds = Bytes(InBackup(0));
    const std::string backupExtra = Bytes(InBackup(1));
    // The live files are big enough that a copy of one does not fit in the room the other's
    // failed write leaves.
    Exec(PigeonsDbPath(), Filler(300));
    Exec(ExtraDbPath(), "CREATE TABLE zapas(x);");
    Exec(ExtraDbPath(), "INSERT INTO zapas SELECT randomblob(600000);");
    for (const int big : {0, 1}) {
        // The backup's big file is the one that does not fit; the other fits.
        WriteBytes(ToFsPath(InBackup(0)), backupBirds);
        WriteBytes(ToFsPath(InBackup(1)), backupExtra);
        // Grown in a table of the program's: a restore brings nothing else.
        const Text grown = InBackup(big);
        Exec(grown, big == 0 ? "INSERT INTO pigeons(nazwa) SELECT randomblob(6000000);"
                             : "INSERT INTO klienci(uwagi) SELECT randomblob(6000000);");
        for (const unsigned long long room : {200ull << 10, 700ull << 10, 1500ull << 10, 3000ull << 10}) {
            SCOPED_TRACE("file " + std::to_string(big) + ", room " + std::to_string(room >> 10) + " kB");
            // Room for the kept copies and `room` more.
            const unsigned long long kept =
                fs::file_size(ToFsPath(PigeonsDbPath())) + fs::file_size(ToFsPath(ExtraDbPath())) + (16 << 10);
            const auto disk = DbFolderOnSmallDisk(kept + room);
            if (!disk) GTEST_SKIP() << "no small disk can be mounted here";
            const auto before = LiveBytes();
            const unsigned long long freeBefore = disk->Free();
            const DbRestoreResult result = RestoreDatabaseFiles(backup_);
            EXPECT_EQ(result.fault, DbRestoreResult::CannotWrite);
            EXPECT_EQ(S(result.file), S(JoinPath(DbFolder(), DatabaseFileNames()[big])));
            EXPECT_TRUE(result.diskFull) << result.detail;
            EXPECT_FALSE(result.endProgram);
            EXPECT_TRUE(result.unchanged);
            EXPECT_TRUE(result.notPutBack.empty()) << S(result.notPutBack);
            EXPECT_TRUE(LiveBytes() == before);
            EXPECT_TRUE(NoKeptCopiesLeft());
            EXPECT_FALSE(Lies(PigeonsDbPath() + u"-journal"));
            EXPECT_FALSE(Lies(ExtraDbPath() + u"-journal"));
            EXPECT_EQ(disk->Free(), freeBefore);
        }
    }
}

// A start after a restore whose write filled the disk (the file grown, its journal beside it,
// no room left) puts both files back all the same.
TEST_F(RestoreTest, AStartOnADiskTheRestoreFilledPutsTheFilesBack) {
    Exec(PigeonsDbPath(), Filler(300));
    for (const Text& cut : {PigeonsDbPath(), ExtraDbPath()}) {
        SCOPED_TRACE(S(cut));
        const unsigned long long files =
            fs::file_size(ToFsPath(PigeonsDbPath())) + fs::file_size(ToFsPath(ExtraDbPath()));
        const auto disk = DbFolderOnSmallDisk(files + (400 << 10));
        if (!disk) GTEST_SKIP() << "no small disk can be mounted here";
        const auto before = LiveBytes();
        for (const Text& live : {PigeonsDbPath(), ExtraDbPath()}) {
            fs::copy_file(ToFsPath(live), ToFsPath(KeptCopyPath(live)));
        }
        WriteBytes(ToFsPath(Marker()), "pigeons.db kept\ndodatkowe_informacje.db kept\n");
        // The write that was cut: pages in the file and in its journal until the disk is full.
        {
            std::ofstream grow(ToFsPath(cut), std::ios::binary | std::ios::app);
            const std::string page(4096, '\x5a');
            for (int i = 0; i < 50 && grow.write(page.data(), page.size()); ++i) grow.flush();
            std::ofstream journal(ToFsPath(cut + u"-journal"), std::ios::binary);
            while (journal.write(page.data(), page.size()) && journal.flush()) {}
        }
        ASSERT_LT(disk->Free(), 8192u);
        // A start killed once it gave that room back, before the copy is in: the next start
        // finds the file absent and puts it back from its copy all the same.
        RunInChildUntilKilled([&] {
            DbRestoreOptions options;
            options.failFlush = [&](const Text& path) {
                if (path == DbFolder() && !Lies(cut)) kill(getpid(), SIGKILL);
                return false;
            };
            FinishInterruptedRestore(options);
        });
        ASSERT_FALSE(Lies(cut));
        const InterruptedRestore start = Start();
        EXPECT_EQ(start.outcome, InterruptedRestore::PutBack) << start.detail;
        EXPECT_TRUE(LiveBytes() == before);
        EXPECT_FALSE(Lies(cut + u"-journal"));
        EXPECT_TRUE(NoKeptCopiesLeft());
        EXPECT_EQ(QueryText(cut, "PRAGMA integrity_check;"), "ok");
    }
}

// The journal beside a file is the restore's half-written write: were its removal not on disk
// before the kept bytes are renamed in, a power cut between the two would leave it beside them,
// and the next open would play it into them.
TEST_F(RestoreTest, ThePutBackFlushesTheJournalsRemovalBeforeTheKeptCopyIsRenamedIn) {
    const auto before = LiveBytes();
    for (const Text& live : {PigeonsDbPath(), ExtraDbPath()}) {
        fs::copy_file(ToFsPath(live), ToFsPath(KeptCopyPath(live)));
    }
    WriteBytes(ToFsPath(Marker()), "pigeons.db kept\ndodatkowe_informacje.db kept\n");
    Exec(PigeonsDbPath(), "INSERT INTO pigeons(nr_obraczki) VALUES ('z kopii');");
    WriteBytes(ToFsPath(PigeonsDbPath() + u"-journal"), std::string(4096, '\x5a'));
    // What each flush of the db folder makes durable.
    struct Flushed {
        bool journal;
        bool putBack;
    };
    std::vector<Flushed> flushes;
    DbRestoreOptions options;
    options.failFlush = [&](const Text& path) {
        if (path == DbFolder()) {
            flushes.push_back({Lies(PigeonsDbPath() + u"-journal"), Bytes(PigeonsDbPath()) == before[0]});
        }
        return false;
    };
    EXPECT_EQ(Start(options).outcome, InterruptedRestore::PutBack);
    EXPECT_TRUE(LiveBytes() == before);
    const auto journalGoneFileNotYetBack = [](const Flushed& f) { return !f.journal && !f.putBack; };
    EXPECT_TRUE(std::any_of(flushes.begin(), flushes.end(), journalGoneFileNotYetBack));
}

// A marker names each file it has a copy of; one it does not name is never taken for a file that
// was not there before (and removed): it is looked for as kept, and without a copy it stays.
TEST_F(RestoreTest, AFileTheMarkerDoesNotNameIsLeftAsItIs) {
    const std::string extra = Bytes(ExtraDbPath());
    const std::string birds = Bytes(PigeonsDbPath());
    fs::copy_file(ToFsPath(PigeonsDbPath()), ToFsPath(KeptCopyPath(PigeonsDbPath())));
    WriteBytes(ToFsPath(Marker()), "pigeons.db kept\n");
    Exec(PigeonsDbPath(), "INSERT INTO pigeons(nr_obraczki) VALUES ('z kopii');");
    const InterruptedRestore start = FinishInterruptedRestore();
    EXPECT_EQ(start.outcome, InterruptedRestore::NotPutBack);
    EXPECT_EQ(S(start.file), S(ExtraDbPath()));
    EXPECT_TRUE(start.keptCopyMissing);
    ASSERT_TRUE(Lies(ExtraDbPath()));
    EXPECT_EQ(Bytes(ExtraDbPath()), extra);
    EXPECT_EQ(Bytes(PigeonsDbPath()), birds);
    EXPECT_TRUE(Lies(Marker()));
}

TEST_F(RestoreTest, TheFoldersNoteNamesTheBackupItWaitsFor) {
    ::FoldersNote note;
    EXPECT_FALSE(ReadFoldersNote(note));
    ASSERT_TRUE(RestoreDatabaseFiles(backup_).ok());
    ASSERT_TRUE(ReadFoldersNote(note));
    EXPECT_EQ(S(note.backupFolder), S(backup_));
    EXPECT_TRUE(note.databaseLoaded);
    EXPECT_TRUE(note.fullFolder.empty());
    ASSERT_TRUE(FinishRestoreFolders());

    // The folders alone, from another backup.
    const Text other = FromUtf8((root_ / "Inna kopia" / "OXKopiaDanych").string());
    std::string error;
    ASSERT_TRUE(BeginRestoreFolders(other, error)) << error;
    ASSERT_TRUE(NoteRestoreFoldersFull(JoinPath(DbFolder(), u"images")));
    ASSERT_TRUE(ReadFoldersNote(note));
    EXPECT_EQ(S(note.backupFolder), S(other));
    EXPECT_FALSE(note.databaseLoaded);
    EXPECT_EQ(S(note.fullFolder), S(JoinPath(DbFolder(), u"images")));

    // A restore beside that note that is undone leaves it as it was; one that is done makes it
    // stand for its own backup, whose folders come next.
    DbRestoreOptions options;
    options.failWrite = [&](const Text& live) { return live == ExtraDbPath(); };
    ASSERT_EQ(RestoreDatabaseFiles(backup_, options).fault, DbRestoreResult::CannotWrite);
    ASSERT_TRUE(ReadFoldersNote(note));
    EXPECT_EQ(S(note.backupFolder), S(other));
    EXPECT_FALSE(note.databaseLoaded);
    ASSERT_TRUE(RestoreDatabaseFiles(backup_).ok());
    ASSERT_TRUE(ReadFoldersNote(note));
    EXPECT_EQ(S(note.backupFolder), S(backup_));
    EXPECT_TRUE(note.databaseLoaded);
    EXPECT_TRUE(note.fullFolder.empty());
}

// A backup folder whose mark says its backup never finished is no backup: its files may be of
// two backups. The mark goes only when the backup says every file is in; a folder without one
// loads as before.
TEST_F(RestoreTest, ABackupFolderStillMarkedAsBeingWrittenIsNeverLoaded) {
    const auto before = LiveBytes();
    const Time64 began = 1765432100;
    std::string error;
    bool diskFull = false;
    ASSERT_TRUE(BeginBackup(backup_, began, error, diskFull)) << error;
    BackupMark mark;
    ASSERT_TRUE(ReadBackupMark(backup_, mark));
    EXPECT_EQ(mark.began, began);
    const DbRestoreResult refused = RestoreDatabaseFiles(backup_);
    EXPECT_EQ(refused.fault, DbRestoreResult::NotABackup);
    EXPECT_TRUE(refused.check.cutShort);
    EXPECT_EQ(refused.check.mark.began, began);
    EXPECT_TRUE(LiveBytes() == before);
    EXPECT_TRUE(NoKeptCopiesLeft());
    EXPECT_FALSE(Lies(FoldersNote()));

    bool notOnDisk = false;
    bool gone = false;
    ASSERT_TRUE(FinishBackup(backup_, IdentifyFolder(ToUtf8(backup_)), error, notOnDisk, gone))
        << error;
    EXPECT_FALSE(ReadBackupMark(backup_, mark));
    EXPECT_TRUE(CheckBackupFolder(backup_).ok());
    EXPECT_TRUE(RestoreDatabaseFiles(backup_).ok());
}

// The last flush of everything the backup wrote fails as the disk reports it: the files are not
// known to be on the disk, so the mark stays and says the backup was cut short.
TEST_F(RestoreTest, ABackupWhoseFileSystemCannotBeFlushedKeepsItsMark) {
    std::string error;
    bool diskFull = false;
    ASSERT_TRUE(BeginBackup(backup_, 1765432100, error, diskFull)) << error;
    const auto real = gSyncFileSystem;
    gSyncFileSystem = [](int) {
        errno = EIO;
        return -1;
    };
    bool notOnDisk = false;
    bool gone = false;
    const bool finished =
        FinishBackup(backup_, IdentifyFolder(ToUtf8(backup_)), error, notOnDisk, gone);
    gSyncFileSystem = real;
    EXPECT_FALSE(finished);
    EXPECT_TRUE(notOnDisk);
    EXPECT_FALSE(gone);
    EXPECT_EQ(error, "dysk zgłosił błąd odczytu lub zapisu");
    BackupMark mark;
    EXPECT_TRUE(ReadBackupMark(backup_, mark));
    EXPECT_TRUE(CheckBackupFolder(backup_).cutShort);
}

// The backup's path leads to another folder by the time it ends (its disk was unmounted, and
// the folder beneath the mount point holds an older backup): nothing is done there, and the
// folder marked keeps its mark.
TEST_F(RestoreTest, ABackupWhoseFolderIsNoLongerTheOneMarkedFinishesNothingThere) {
    std::string error;
    bool diskFull = false;
    ASSERT_TRUE(BeginBackup(backup_, 1765432100, error, diskFull)) << error;
    const FolderIdentity marked = IdentifyFolder(ToUtf8(backup_));
    const Text away = backup_ + u".odlaczony";
    fs::rename(ToFsPath(backup_), ToFsPath(away));
    fs::create_directories(ToFsPath(backup_));
    std::ofstream(ToFsPath(JoinPath(backup_, BackupMarkName()))) << "began 1\n";
    bool notOnDisk = false;
    bool gone = false;
    EXPECT_FALSE(FinishBackup(backup_, marked, error, notOnDisk, gone));
    EXPECT_TRUE(gone);
    BackupMark mark;
    EXPECT_TRUE(ReadBackupMark(away, mark));
    ASSERT_TRUE(ReadBackupMark(backup_, mark));
    EXPECT_EQ(mark.began, 1);
}

TEST_F(RestoreTest, ABackupWhoseMarkCannotBeWrittenIsToldSoAndLeavesNoMark) {
    // The mark is written whole through a file of its own, here on a device that is always full.
    fs::create_symlink("/dev/full", ToFsPath(JoinPath(backup_, BackupMarkName()) + u".oxrestore-part"));
    std::string error;
    bool diskFull = false;
    EXPECT_FALSE(BeginBackup(backup_, 1765432100, error, diskFull));
    EXPECT_TRUE(diskFull) << error;
    BackupMark mark;
    EXPECT_FALSE(ReadBackupMark(backup_, mark));
    EXPECT_TRUE(CheckBackupFolder(backup_).ok());
}

// A put-back whose copy beside the file fails for another reason than room must leave the file
// and its journal as they are: only a full disk is a reason to remove the file first.
TEST_F(RestoreTest, APutBackThatFailsOtherwiseThanForRoomLeavesTheFileAsItIs) {
    for (const Text& live : {PigeonsDbPath(), ExtraDbPath()}) {
        fs::copy_file(ToFsPath(live), ToFsPath(KeptCopyPath(live)));
    }
    WriteBytes(ToFsPath(Marker()), "pigeons.db kept\ndodatkowe_informacje.db kept\n");
    Exec(PigeonsDbPath(), "INSERT INTO pigeons(nr_obraczki) VALUES ('z kopii');");
    WriteBytes(ToFsPath(PigeonsDbPath() + u"-journal"), std::string(4096, '\x5a'));
    const std::string cut = Bytes(PigeonsDbPath());
    DbRestoreOptions options;
    options.failFlush = [](const Text& path) { return path == PigeonsDbPath() + u".oxrestore-back"; };
    const InterruptedRestore start = FinishInterruptedRestore(options);
    EXPECT_EQ(start.outcome, InterruptedRestore::NotPutBack);
    EXPECT_EQ(S(start.file), S(PigeonsDbPath()));
    EXPECT_FALSE(start.diskFull);
    ASSERT_TRUE(Lies(PigeonsDbPath()));
    EXPECT_EQ(Bytes(PigeonsDbPath()), cut);
    EXPECT_TRUE(Lies(PigeonsDbPath() + u"-journal"));
    EXPECT_TRUE(Lies(Marker()));
}

// The backup's first file is larger than the one in use, and the second file's write finds no
// room. The second file is held open by another program, so removing it gives back no room: its
// put-back finds room only once the first file is back, and is tried again then.
TEST_F(RestoreTest, APutBackThatFoundNoRoomIsTriedAgainOnceTheOtherFileIsBack) {
    Exec(ExtraDbPath(), "CREATE TABLE zapas(x);");
    Exec(ExtraDbPath(), "INSERT INTO zapas SELECT randomblob(600000);");
    Exec(InBackup(0), "INSERT INTO pigeons(nazwa) SELECT randomblob(1500000);");
    const unsigned long long kept =
        fs::file_size(ToFsPath(PigeonsDbPath())) + fs::file_size(ToFsPath(ExtraDbPath()));
    const auto disk = DbFolderOnSmallDisk(kept + fs::file_size(ToFsPath(InBackup(0))) + (200 << 10));
    if (!disk) GTEST_SKIP() << "no small disk can be mounted here";
    const auto before = LiveBytes();
    const int held = ::open(ToUtf8(ExtraDbPath()).c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    DbRestoreOptions options;
    options.failWrite = [](const Text& live) { return live == ExtraDbPath(); };
    const DbRestoreResult result = RestoreDatabaseFiles(backup_, options);
    ::close(held);
    EXPECT_EQ(result.fault, DbRestoreResult::CannotWrite);
    EXPECT_TRUE(result.notPutBack.empty()) << S(result.notPutBack);
    EXPECT_FALSE(result.endProgram);
    EXPECT_TRUE(result.unchanged);
    EXPECT_TRUE(LiveBytes() == before);
    EXPECT_TRUE(NoKeptCopiesLeft());
}

// A copy of the pictures, documents and notes that takes the last byte of the db folder's disk
// must still leave the note saying the disk is full, after a restore of the database and after
// one of the folders alone.
TEST_F(RestoreTest, TheFoldersNoteCanSayTheDiskIsFullWhenTheCopyTookEveryByte) {
    const Text images = JoinPath(DbFolder(), u"images");
    for (const bool databaseToo : {true, false}) {
        SCOPED_TRACE(databaseToo ? "the database and the folders" : "the folders alone");
        const unsigned long long files =
            fs::file_size(ToFsPath(PigeonsDbPath())) + fs::file_size(ToFsPath(ExtraDbPath()));
        const auto disk = DbFolderOnSmallDisk(2 * files + (600 << 10));
        if (!disk) GTEST_SKIP() << "no small disk can be mounted here";
        std::string error;
        if (databaseToo) {
            ASSERT_TRUE(RestoreDatabaseFiles(backup_).ok());
        } else {
            ASSERT_TRUE(BeginRestoreFolders(backup_, error)) << error;
        }
        // The copy fills the disk to its last byte.
        {
            std::ofstream fill(ToFsPath(JoinPath(images, u"wielkie.jpg")), std::ios::binary);
            const std::string page(4096, '\x5a');
            while (fill.write(page.data(), page.size()) && fill.flush()) {}
        }
        std::ofstream(ToFsPath(JoinPath(images, u"reszta.jpg")), std::ios::binary) << 'x';
        ASSERT_LT(disk->Free(), 4096u);
        EXPECT_TRUE(NoteRestoreFoldersFull(images));
        ::FoldersNote note;
        ASSERT_TRUE(ReadFoldersNote(note));
        EXPECT_EQ(S(note.fullFolder), S(images));
        EXPECT_EQ(S(note.backupFolder), S(backup_));
        EXPECT_EQ(note.databaseLoaded, databaseToo);
        fs::remove(ToFsPath(JoinPath(images, u"wielkie.jpg")));
        fs::remove(ToFsPath(JoinPath(images, u"reszta.jpg")));
        EXPECT_TRUE(FinishRestoreFolders());
        EXPECT_TRUE(NoKeptCopiesLeft());
    }
}

}  // namespace

// A disk that takes no new file: whichever file of the restore finds none first (a kept copy,
// the marker, the journal SQLite makes beside a file it writes), the disk is told as full, and
// the files in use stay as they were.
TEST_F(RestoreTest, ARestoreOnADiskThatTakesNoNewFileSaysTheDiskIsFull) {
    const auto disk = DbFolderOnSmallDisk(8 << 20);
    if (!disk) GTEST_SKIP() << "no small disk can be mounted here";
    const auto before = LiveBytes();
    for (int spare = 0;; ++spare) {
        SCOPED_TRACE("files the disk takes: " + std::to_string(spare));
        ASSERT_LT(spare, 10) << "the restore never had the files it needs";
        ASSERT_TRUE(disk->LimitFiles(spare));
        const DbRestoreResult result = RestoreDatabaseFiles(backup_);
        if (result.ok()) break;
        EXPECT_EQ(result.fault, DbRestoreResult::CannotWrite);
        EXPECT_EQ(result.detail, "na dysku zabrakło miejsca");
        EXPECT_TRUE(result.diskFull);
        EXPECT_TRUE(LiveBytes() == before);
    }
}

// Why a restore could not write is told in the program's own words, whichever way the db
// folder refuses: a disk that can only be read, a folder that may not be changed, a full disk,
// a disk that fails a write.
TEST_F(RestoreTest, ARestoreThatCannotWriteSaysWhyInTheProgramsOwnWords) {
    const std::string folder = ToFsPath(DbFolder()).string();
    struct Case {
        const char* what;
        std::string reason;
        // Makes the db folder refuse; false when this system cannot. Undone by `undo`.
        std::function<bool(std::unique_ptr<SmallDisk>&)> refuse;
        std::function<void()> undo;
        // What is restored: true for the database files, false for the folders alone.
        bool database = true;
        bool fullDisk = false;
    };
    const std::vector<Case> cases = {
        {"a disk that can only be read", "dysk jest tylko do odczytu",
         [&](std::unique_ptr<SmallDisk>& disk) {
             disk = DbFolderOnSmallDisk(4 << 20);
             return disk && ::mount("tmpfs", folder.c_str(), "tmpfs",
                                    MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
         },
         [] {}},
        {"a folder that may not be changed", "brak uprawnień",
         [&](std::unique_ptr<SmallDisk>&) {
             return std::system(("chattr +i '" + folder + "' 2>/dev/null").c_str()) == 0;
         },
         [&] { std::system(("chattr -i '" + folder + "'").c_str()); }},
        {"a full disk, the folders alone", "na dysku zabrakło miejsca",
         [&](std::unique_ptr<SmallDisk>& disk) {
             disk = DbFolderOnSmallDisk(64 << 10);
             if (!disk) return false;
             std::ofstream fill(ToFsPath(JoinPath(DbFolder(), u"wypelnienie.bin")), std::ios::binary);
             const std::string block(4096, 'x');
             while (fill.write(block.data(), block.size()) && fill.flush()) {}
             return disk->Free() == 0;
         },
         [] {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<SmallDisk> disk;
        if (!c.refuse(disk)) {
            c.undo();
            std::cout << "skipped here: " << c.what << "\n";
            continue;
        }
        if (c.database) {
            const DbRestoreResult result = RestoreDatabaseFiles(backup_);
            EXPECT_EQ(result.fault, DbRestoreResult::CannotWrite);
            EXPECT_EQ(result.detail, c.reason);
            EXPECT_EQ(result.diskFull, c.fullDisk);
        } else {
            std::string error;
            EXPECT_FALSE(BeginRestoreFolders(backup_, error));
            EXPECT_EQ(error, c.reason);
        }
        c.undo();
    }
    // A disk that fails to make a write durable.
    DbRestoreOptions options;
    options.failFlush = [](const Text&) { return true; };
    const DbRestoreResult result = RestoreDatabaseFiles(backup_, options);
    EXPECT_EQ(result.fault, DbRestoreResult::CannotWrite);
    EXPECT_EQ(result.detail, "dysk zgłosił błąd odczytu lub zapisu");
    EXPECT_FALSE(result.diskFull);
}


// A table the program writes keeps what it is written as the program relies on, or the backup
// is refused naming the table and the column: the id new rows take from the table's INTEGER
// PRIMARY KEY (without it a bird added is stored with no id and is gone at the next start),
// and numbers where the program keeps numbers (in a column of text they compare and sort as
// text).
TEST_F(RestoreTest, ABackupWhoseTableWouldKeepNewRowsOrNumbersOtherwiseIsRefusedByName) {
    struct Case {
        const char* what;
        int file;
        std::function<void(const Text&)> spoil;
        const char* table;
        const char* column;
        DbFileCheck::Column fault;
        const char* type;
        bool whole;
    };
    const std::vector<Case> cases = {
        {"ids of text", 0,
         [](const Text& f) { Redeclare(f, "pigeons", "id INTEGER PRIMARY KEY", "id TEXT PRIMARY KEY"); },
         "pigeons", "id", DbFileCheck::NotRowKey, "", false},
        {"the table copied as other tools copy one", 0,
         [&](const Text& f) {
             Exec(f, "CREATE TABLE pigeons_copy AS SELECT * FROM pigeons;");
             Exec(f, "DROP TABLE pigeons;");
             Exec(f, "ALTER TABLE pigeons_copy RENAME TO pigeons;");
         },
         "pigeons", "id", DbFileCheck::NotRowKey, "", false},
        {"a key kept in an index of its own", 1,
         [](const Text& f) {
             Redeclare(f, "klienci", "id INTEGER PRIMARY KEY", "id INTEGER PRIMARY KEY DESC");
         },
         "klienci", "id", DbFileCheck::NotRowKey, "", false},
        {"a mother's id kept as text", 0,
         [](const Text& f) { Redeclare(f, "pigeons", "id_matki INTEGER", "id_matki TEXT"); },
         "pigeons", "id_matki", DbFileCheck::NotNumber, "TEXT", true},
        {"a price of no type", 0,
         [](const Text& f) { Redeclare(f, "transakcje", "cena NUMERIC(10,2)", "cena"); },
         "transakcje", "cena", DbFileCheck::NotNumber, "", false},
        {"a ring's number kept as a number", 0,
         [](const Text& f) { Redeclare(f, "pigeons", "nr_obraczki TEXT", "nr_obraczki INTEGER"); },
         "pigeons", "nr_obraczki", DbFileCheck::NotText, "INTEGER", false},
        {"a client's postcode kept as a decimal", 1,
         [](const Text& f) { Redeclare(f, "klienci", "kodpocztowy TEXT", "kodpocztowy REAL"); },
         "klienci", "kodpocztowy", DbFileCheck::NotText, "REAL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string saved = Bytes(InBackup(c.file));
        c.spoil(InBackup(c.file));
        const auto before = LiveBytes();

        const DbRestoreResult result = RestoreDatabaseFiles(backup_);
        const DbFileCheck& check = result.check.damaged;
        EXPECT_EQ(result.fault, DbRestoreResult::NotABackup);
        EXPECT_EQ(check.fault, DbFileCheck::NotOurs) << check.detail;
        EXPECT_EQ(S(check.file), S(InBackup(c.file)));
        EXPECT_EQ(check.detail, c.table);
        EXPECT_EQ(check.column, c.column);
        EXPECT_EQ(check.columnFault, c.fault);
        if (c.fault != DbFileCheck::NotRowKey) {
            EXPECT_EQ(check.type, c.type);
            EXPECT_EQ(check.wholeNumbers, c.whole);
        }
        EXPECT_TRUE(LiveBytes() == before);
        EXPECT_TRUE(NoKeptCopiesLeft());
        // The same check of a file in use, without reading its data.
        const DbFileCheck layout = CheckDatabaseLayout(InBackup(c.file), DatabaseFileNames()[c.file]);
        EXPECT_EQ(layout.fault, DbFileCheck::NotOurs);
        EXPECT_EQ(layout.column, c.column);
        EXPECT_EQ(layout.columnFault, c.fault);

        WriteBytes(ToFsPath(InBackup(c.file)), saved);
    }
    EXPECT_TRUE(CheckBackupFolder(backup_).ok());
    EXPECT_TRUE(CheckDatabaseLayout(PigeonsDbPath(), u"pigeons.db").ok());
}

// Every declared type, by the affinity SQLite gives it (by the words in it), in a backup's
// column of text, of whole numbers and of amounts: text is kept as typed only where SQLite turns
// nothing into a number (a ring's "0456" would be kept as 456), whole numbers only where they
// stay whole (REAL keeps 7 as 7.0), amounts wherever numbers stay numbers.
TEST_F(RestoreTest, EveryDeclaredTypeOfAColumnIsJudgedByWhatSqliteKeepsInIt) {
    constexpr int ok = -1;
    constexpr int notText = DbFileCheck::NotText;
    constexpr int notNumber = DbFileCheck::NotNumber;
    struct Case {
        const char* type;
        int text, whole, amount;
    };
    const Case cases[] = {
        {"INTEGER", notText, ok, ok},           {"INT", notText, ok, ok},
        {"TEXT", ok, notNumber, notNumber},     {"CHAR(6)", ok, notNumber, notNumber},
        {"VARCHAR(40)", ok, notNumber, notNumber}, {"CLOB", ok, notNumber, notNumber},
        {"BLOB", ok, notNumber, notNumber},     {"", ok, notNumber, notNumber},
        {"REAL", notText, notNumber, ok},       {"FLOAT", notText, notNumber, ok},
        {"DOUBLE PRECISION", notText, notNumber, ok},
        {"NUMERIC", notText, ok, ok},           {"DATE", notText, ok, ok},
        {"DECIMAL(10,2)", notText, ok, ok},     {"BOOLEAN", notText, ok, ok},
    };
    struct Column {
        const char* table;
        const char* name;
        const char* declared;  // as the program declares it
        int Case::*verdict;
    };
    const Column columns[] = {{"pigeons", "nr_obraczki", "TEXT", &Case::text},
                              {"pigeons", "id_matki", "INTEGER", &Case::whole},
                              {"transakcje", "cena", "NUMERIC(10,2)", &Case::amount}};
    const std::string saved = Bytes(InBackup(0));
    for (const Case& c : cases) {
        for (const Column& column : columns) {
            SCOPED_TRACE(std::string(column.name) + " " + c.type);
            const std::string name = std::string(column.name) + " ";
            Redeclare(InBackup(0), column.table, name + column.declared, name + c.type);
            const DbFileCheck check = CheckBackupFolder(backup_).damaged;
            const int verdict = c.*column.verdict;
            EXPECT_EQ(CheckDatabaseLayout(InBackup(0), u"pigeons.db").ok(), verdict == ok);
            WriteBytes(ToFsPath(InBackup(0)), saved);
            if (verdict == ok) {
                EXPECT_TRUE(check.ok()) << check.detail << " " << check.column;
                continue;
            }
            EXPECT_EQ(check.fault, DbFileCheck::NotOurs) << check.detail;
            EXPECT_EQ(check.detail, column.table);
            EXPECT_EQ(check.column, column.name);
            EXPECT_EQ(check.columnFault, verdict);
            EXPECT_EQ(check.type, c.type);
            EXPECT_EQ(check.wholeNumbers, verdict == notNumber && column.verdict == &Case::whole);
        }
    }
}

// What SQLite reads the same way loads: a table's name in other letters' case (SQLite finds
// tables without regard to it, and the program's own backup of such a file must load), a key
// spelled in small letters, a column of whole numbers declared NUMERIC, a price declared REAL.
// New rows then take their ids as in any file of the program.
TEST_F(RestoreTest, ABackupThatSqliteReadsAsTheProgramsLoadsAndTakesNewRows) {
    Exec(InBackup(0), "ALTER TABLE pary RENAME TO pary_stara;");
    Exec(InBackup(0), "ALTER TABLE pary_stara RENAME TO PARY;");
    Redeclare(InBackup(0), "pigeons", "id INTEGER PRIMARY KEY", "id integer primary key");
    Redeclare(InBackup(0), "pigeons", "id_matki INTEGER", "id_matki NUMERIC");
    Redeclare(InBackup(0), "transakcje", "cena NUMERIC(10,2)", "cena REAL");
    // Text kept as typed: a column of characters, or of no type at all.
    Redeclare(InBackup(0), "pigeons", "nazwa TEXT", "nazwa VARCHAR(40)");
    Redeclare(InBackup(0), "PARY", "uwagi TEXT", "uwagi");
    const BackupFolderCheck check = CheckBackupFolder(backup_);
    ASSERT_TRUE(check.ok()) << check.damaged.detail << " " << check.damaged.column;
    ASSERT_TRUE(RestoreDatabaseFiles(backup_).ok());
    ASSERT_TRUE(FinishRestoreFolders());
    Exec(PigeonsDbPath(), "INSERT INTO pigeons(nr_obraczki) VALUES ('nowy');");
    EXPECT_GT(QueryInt(PigeonsDbPath(), "SELECT id FROM pigeons WHERE nr_obraczki = 'nowy';"), 0);
    Reload(-1);
    EXPECT_EQ(store_.Pigeons().size(), 2u);
}

// A backup whose files were left in write-ahead-log mode (closed cleanly, so nothing lies in a
// log beside them) is whole: it loads, and the files in use keep the program's rollback journal.
TEST_F(RestoreTest, ABackupInWriteAheadLogModeLoadsAndTheFilesInUseKeepTheirJournal) {
    for (int file = 0; file < 2; ++file) {
        SqlDatabase db(InBackup(file));
        SqlStatement st = db.Prepare(u"PRAGMA journal_mode=WAL;");
        ASSERT_TRUE(st.NextRow());
        ASSERT_EQ(S(st.String(0)), "wal");
    }
    for (int file = 0; file < 2; ++file) {
        ASSERT_FALSE(Lies(InBackup(file) + u"-wal"));
        ASSERT_EQ(Bytes(InBackup(file)).substr(18, 2), std::string("\x02\x02", 2));
    }
    const BackupFolderCheck check = CheckBackupFolder(backup_);
    ASSERT_TRUE(check.ok()) << check.damaged.detail;
    ASSERT_TRUE(RestoreDatabaseFiles(backup_).ok());
    ASSERT_TRUE(FinishRestoreFolders());
    for (const Text& live : {PigeonsDbPath(), ExtraDbPath()}) {
        EXPECT_EQ(Bytes(live).substr(18, 2), std::string("\x01\x01", 2)) << S(live);
    }
    EXPECT_EQ(QueryText(PigeonsDbPath(), "SELECT group_concat(nr_obraczki) FROM pigeons;"), "w kopii");
    EXPECT_EQ(QueryText(ExtraDbPath(), "SELECT group_concat(imie) FROM klienci;"), "Jan");
}

// A backup copied from files another program still had open in write-ahead-log mode holds its
// newest changes in the log beside each file, not in the file: it loads as SQLite reads it,
// the file with its log, and never as the older state the file alone holds. A log whose
// changes the file already holds, and one that is no log of it, change nothing.
TEST_F(RestoreTest, ABackupWithItsWriteAheadLogBesideLoadsTheNewestChanges) {
    struct Held {
        sqlite3* db = nullptr;
        ~Held() { sqlite3_close(db); }
    };
    // Both files in the log's mode with a change in the log alone, copied while still open.
    std::vector<Held> open(2);
    const char* changes[] = {"INSERT INTO pigeons(nr_obraczki) VALUES ('z dziennika');",
                             "UPDATE klienci SET imie = 'Janina';"};
    for (int file = 0; file < 2; ++file) {
        ASSERT_EQ(sqlite3_open(ToUtf8(InBackup(file)).c_str(), &open[file].db), SQLITE_OK);
        for (const char* sql : {"PRAGMA journal_mode=WAL;", "PRAGMA wal_autocheckpoint=0;",
                                "PRAGMA wal_checkpoint(TRUNCATE);", changes[file]}) {
            ASSERT_EQ(sqlite3_exec(open[file].db, sql, nullptr, nullptr, nullptr), SQLITE_OK)
                << sql;
        }
    }
    const fs::path copied = root_ / "skopiowana";
    fs::create_directories(copied);
    for (int file = 0; file < 2; ++file) {
        const fs::path from = ToFsPath(InBackup(file));
        ASSERT_TRUE(fs::exists(from.string() + "-wal"));
        ASSERT_GT(fs::file_size(from.string() + "-wal"), 32u);
        fs::copy_file(from, copied / from.filename());
        fs::copy_file(from.string() + "-wal", (copied / from.filename()).string() + "-wal");
    }
    open.clear();
    const Text folder = FromUtf8(copied.string());
    // The premise: the file alone holds the state before the change.
    ASSERT_EQ(Bytes(FromUtf8((copied / "pigeons.db").string())).find("z dziennika"),
              std::string::npos);

    ASSERT_TRUE(CheckBackupFolder(folder).ok()) << CheckBackupFolder(folder).damaged.detail;
    ASSERT_TRUE(RestoreDatabaseFiles(folder).ok());
    ASSERT_TRUE(FinishRestoreFolders());
    EXPECT_EQ(QueryText(PigeonsDbPath(), "SELECT group_concat(nr_obraczki) FROM pigeons;"),
              "w kopii,z dziennika");
    EXPECT_EQ(QueryText(ExtraDbPath(), "SELECT group_concat(imie) FROM klienci;"), "Janina");
    EXPECT_EQ(Bytes(PigeonsDbPath()).substr(18, 2), std::string("\x01\x01", 2));

    // A log of bytes that are no log of the file is not read, as SQLite reads none.
    for (int file = 0; file < 2; ++file) {
        const fs::path log = (copied / ToFsPath(DatabaseFileNames()[file])).string() + "-wal";
        std::string bytes = Bytes(FromUtf8(log.string()));
        bytes[60] = static_cast<char>(bytes[60] ^ 0x55);  // the first change's checksum fails
        WriteBytes(log, bytes);
    }
    ASSERT_TRUE(RestoreDatabaseFiles(folder).ok());
    ASSERT_TRUE(FinishRestoreFolders());
    EXPECT_EQ(QueryText(PigeonsDbPath(), "SELECT group_concat(nr_obraczki) FROM pigeons;"),
              "w kopii");
    EXPECT_EQ(QueryText(ExtraDbPath(), "SELECT group_concat(imie) FROM klienci;"), "Jan");
}

// A log of many commits reads as SQLite reads it: a log begun anew after a checkpoint (its older
// frames left behind it) and a commit that made the file shorter give the state SQLite itself
// reads from the two files.
TEST_F(RestoreTest, ABackupsWriteAheadLogOfManyCommitsLoadsAsSqliteReadsIt) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ToUtf8(InBackup(0)).c_str(), &db), SQLITE_OK);
    const auto run = [&](const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    };
    run("PRAGMA journal_mode=WAL;");
    run("PRAGMA wal_autocheckpoint=0;");
    run("PRAGMA wal_checkpoint(TRUNCATE);");
    run("BEGIN;");
    for (int i = 0; i < 300; ++i) {
        run("INSERT INTO pigeons(nr_obraczki, notatkiogolne) VALUES ('" + std::to_string(i) +
            "', printf('%.2000c', 'x'));");
    }
    run("COMMIT;");
    for (int i = 300; i < 305; ++i) {
        run("INSERT INTO pigeons(nr_obraczki) VALUES ('" + std::to_string(i) + "');");
    }
    run("PRAGMA wal_checkpoint(PASSIVE);");
    run("DELETE FROM pigeons WHERE id % 6 <> 0;");  // the log begins anew here
    run("VACUUM;");                                 // and this commit makes the file shorter
    run("INSERT INTO pigeons(nr_obraczki) VALUES ('ostatni');");
    const fs::path copied = root_ / "skopiowana";
    const fs::path reference = root_ / "wzorzec";
    for (const fs::path& to : {copied, reference}) {
        fs::create_directories(to);
        for (int file = 0; file < 2; ++file) {
            const fs::path from = ToFsPath(InBackup(file));
            fs::copy_file(from, to / from.filename());
            if (fs::exists(from.string() + "-wal")) {
                fs::copy_file(from.string() + "-wal", (to / from.filename()).string() + "-wal");
            }
        }
    }
    sqlite3_close(db);
    ASSERT_GT(fs::file_size((copied / "pigeons.db-wal")), 32u);
    const std::string read = "SELECT count(*) || ' ' || group_concat(nr_obraczki) FROM pigeons;";
    const std::string sqliteReads = QueryText(FromUtf8((reference / "pigeons.db").string()), read);
    ASSERT_NE(sqliteReads.find(",ostatni"), std::string::npos) << sqliteReads;

    ASSERT_TRUE(RestoreDatabaseFiles(FromUtf8(copied.string())).ok());
    ASSERT_TRUE(FinishRestoreFolders());
    EXPECT_EQ(QueryText(PigeonsDbPath(), read), sqliteReads);
    EXPECT_EQ(QueryText(PigeonsDbPath(), "PRAGMA integrity_check;"), "ok");
    EXPECT_EQ(fs::file_size(ToFsPath(PigeonsDbPath())),
              static_cast<uintmax_t>(QueryInt(PigeonsDbPath(), "PRAGMA page_count;") *
                                     QueryInt(PigeonsDbPath(), "PRAGMA page_size;")));
}

// A log whose last commit says the file is longer than any file a backup may hold (a log
// written by another tool, or bytes that only look like a log) is refused naming that length
// before memory is asked for it, as a file that large is: the program never ends on it. A commit
// that makes the file exactly that large is read.
TEST_F(RestoreTest, ABackupsWriteAheadLogThatMakesTheFileTooLargeIsRefusedNamingItsSize) {
    WalBytes log;
    const Text folder =
        CopyWithLog("za-duza", {"INSERT INTO pigeons(nr_obraczki) VALUES ('z dziennika');"}, log);
    const unsigned long long pageSize = log.PageSize();
    const unsigned long long largest = kLargestDatabaseFile / pageSize;
    struct Case {
        const char* what;
        unsigned long long pages;
        bool refused;
    };
    for (const Case& c : {Case{"2^30 pages", 1ull << 30, true},
                          Case{"one page past the largest file", largest + 1, true},
                          Case{"the largest file", largest, false}}) {
        SCOPED_TRACE(c.what);
        log.Put(log.Commits().back() + 4, static_cast<std::uint32_t>(c.pages));
        WriteLog(folder, log);
        const BackupFolderCheck check = CheckBackupFolder(folder);
        if (!c.refused) {
            EXPECT_TRUE(check.ok()) << check.damaged.fault << " " << check.damaged.detail;
            continue;
        }
        EXPECT_EQ(check.damaged.fault, DbFileCheck::TooLarge);
        EXPECT_EQ(S(check.damaged.file), S(JoinPath(folder, u"pigeons.db")));
        EXPECT_EQ(check.damaged.size, c.pages * pageSize);
        const auto before = LiveBytes();
        const DbRestoreResult result = RestoreDatabaseFiles(folder);
        EXPECT_EQ(result.fault, DbRestoreResult::NotABackup);
        EXPECT_EQ(result.check.damaged.fault, DbFileCheck::TooLarge);
        EXPECT_TRUE(LiveBytes() == before);
    }
}

// A log copied while a write was under way ends in frames of no commit yet: the file is read up
// to the log's last whole commit, as SQLite reads it, and the frames after it are no part of it.
TEST_F(RestoreTest, ABackupsWriteAheadLogIsReadUpToItsLastWholeCommit) {
    WalBytes log;
    const Text folder = CopyWithLog("w-trakcie-zapisu",
                                    {"UPDATE pigeons SET nazwa = 'Zatwierdzony';",
                                     "UPDATE pigeons SET nazwa = 'W trakcie';"},
                                    log);
    ASSERT_EQ(log.Commits().size(), 2u);
    log.Put(log.Commits().back() + 4, 0);  // the second write not yet committed
    WriteLog(folder, log);
    const std::string names = "SELECT group_concat(nazwa) FROM pigeons;";
    // The premise, from a copy of its own (SQLite writes beside what it reads).
    fs::copy(ToFsPath(folder), root_ / "wzorzec");
    ASSERT_EQ(QueryText(FromUtf8((root_ / "wzorzec" / "pigeons.db").string()), names),
              "Zatwierdzony");

    ASSERT_TRUE(CheckBackupFolder(folder).ok());
    ASSERT_TRUE(RestoreDatabaseFiles(folder).ok());
    EXPECT_EQ(QueryText(PigeonsDbPath(), names), "Zatwierdzony");
}

// A log whose commit finds no memory for the file it makes is refused as too large, naming the
// length, as a file read whole is: the program never ends on it. The memory is made short in a
// child process, which tells by its exit code whether it was refused so (0), otherwise (1), or
// ran out of memory through the check (2).
TEST_F(RestoreTest, ABackupsWriteAheadLogThatFindsNoMemoryIsRefusedAsTooLarge) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer cannot run in an address space this small";
#endif
    WalBytes log;
    const Text folder =
        CopyWithLog("bez-pamieci", {"INSERT INTO pigeons(nr_obraczki) VALUES ('z dziennika');"}, log);
    const unsigned long long length = 512ull << 20;  // well under the largest file
    log.Put(log.Commits().back() + 4, static_cast<std::uint32_t>(length / log.PageSize()));
    WriteLog(folder, log);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Room for what is mapped now and 128 MB more: the files and SQLite, not that commit.
        std::ifstream status("/proc/self/status");
        unsigned long long mapped = 0;
        for (std::string word; status >> word;) {
            if (word == "VmSize:" && status >> mapped) break;
        }
        const rlimit room{(mapped << 10) + (128ull << 20), (mapped << 10) + (128ull << 20)};
        if (mapped == 0 || ::setrlimit(RLIMIT_AS, &room) != 0) _exit(3);
        try {
            const DbFileCheck check = CheckBackupFolder(folder).damaged;
            _exit(check.fault == DbFileCheck::TooLarge && check.size == length ? 0 : 1);
        } catch (...) {
            _exit(2);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended on signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A log beside a backup's file that cannot be read leaves the file's newest state unknown: the
// backup is refused naming the log and why, and nothing is replaced.
TEST_F(RestoreTest, ABackupsWriteAheadLogThatCannotBeReadIsRefusedNamingIt) {
    WalBytes log;
    const Text folder =
        CopyWithLog("nieczytelny", {"INSERT INTO pigeons(nr_obraczki) VALUES ('z dziennika');"}, log);
    WriteLog(folder, log);
    ASSERT_TRUE(CheckBackupFolder(folder).ok());  // the log as it lies is sound
    const std::string logPath = (ToFsPath(folder) / "pigeons.db-wal").string();
    const auto failStep = [&](FileBytesStep step, int error) {
        gFileBytesStep = [=](const std::string& file, FileBytesStep now) {
            return file == "pigeons.db-wal" && now == step ? error : 0;
        };
    };
    struct Case {
        const char* what;
        std::function<bool()> make;  // false: not to be made here
        const char* why;
        DbFileCheck::Fault fault = DbFileCheck::Damaged;
    };
    // Something under the log's name that is no file: SQLite would not open the database.
    const auto noFile = [&](const std::function<void()> make) {
        fs::remove(logPath);
        make();
        return true;
    };
    const std::vector<Case> cases = {
        {"a log the disk fails to read", [&] { return failStep(FileBytesStep::Read, EIO), true; },
         "dysk zgłosił błąd odczytu lub zapisu"},
        {"a log that may not be opened", [&] { return failStep(FileBytesStep::Open, EACCES), true; },
         "brak uprawnień"},
        {"a log no one may read", [&] { return ::geteuid() != 0 && ::chmod(logPath.c_str(), 0) == 0; },
         "brak uprawnień"},
        {"a folder under the log's name", [&] { return noFile([&] { fs::create_directory(logPath); }); },
         "", DbFileCheck::NotAFile},
        {"a named pipe under the log's name",
         [&] { return noFile([&] { ::mkfifo(logPath.c_str(), 0644); }); }, "", DbFileCheck::NotAFile},
    };
    struct Reset {
        ~Reset() { gFileBytesStep = nullptr; }
    } reset;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.make()) continue;  // root reads a file of any mode
        const auto before = LiveBytes();
        const DbRestoreResult result = RestoreDatabaseFiles(folder);
        gFileBytesStep = nullptr;
        ::chmod(logPath.c_str(), 0644);
        EXPECT_EQ(result.fault, DbRestoreResult::NotABackup);
        EXPECT_EQ(result.check.damaged.fault, c.fault);
        EXPECT_EQ(S(result.check.damaged.file), logPath);
        if (c.fault == DbFileCheck::Damaged) {
            EXPECT_EQ(result.check.damaged.detail, c.why);
        }
        EXPECT_TRUE(LiveBytes() == before);
        if (!fs::is_regular_file(logPath)) {
            fs::remove(logPath);
            WriteLog(folder, log);
        }
    }
}

// A backup copied while a write was under way holds, beside the file, the journal SQLite would
// play back into it first: the file alone may hold half that write. It is refused naming the
// journal; a journal that says its write is over (emptied of its header, as a kept journal is
// after every commit) is no reason.
TEST_F(RestoreTest, ABackupCopiedInTheMiddleOfAWriteIsRefusedNamingTheJournal) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(ToUtf8(InBackup(0)).c_str(), &db), SQLITE_OK);
    const auto run = [&](const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    };
    run("WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 200) "
        "INSERT INTO pigeons(nr_obraczki, notatkiogolne) "
        "SELECT 'r' || v, printf('%.3000c', 'x') FROM n;");
    // A write larger than SQLite's cache reaches the file before it is committed.
    run("PRAGMA cache_size=2;");
    run("BEGIN;");
    run("UPDATE pigeons SET notatkiogolne = printf('%.3000c', 'y');");
    const fs::path copied = root_ / "w-trakcie-zapisu";
    fs::create_directories(copied);
    for (const char* name : {"pigeons.db", "pigeons.db-journal", "dodatkowe_informacje.db"}) {
        fs::copy_file(ToFsPath(backup_) / name, copied / name);
    }
    run("ROLLBACK;");
    sqlite3_close(db);
    const Text folder = FromUtf8(copied.string());
    const auto before = LiveBytes();

    const DbRestoreResult result = RestoreDatabaseFiles(folder);
    EXPECT_EQ(result.fault, DbRestoreResult::NotABackup);
    EXPECT_EQ(result.check.damaged.fault, DbFileCheck::WriteUnfinished);
    EXPECT_EQ(S(result.check.damaged.file), S(JoinPath(folder, u"pigeons.db")));
    EXPECT_EQ(result.check.damaged.detail, S(JoinPath(folder, u"pigeons.db-journal")));
    EXPECT_TRUE(LiveBytes() == before);

    // The same journal once its write is over: its header emptied.
    std::string journal = Bytes(JoinPath(folder, u"pigeons.db-journal"));
    std::fill(journal.begin(), journal.begin() + 28, '\0');
    WriteBytes(copied / "pigeons.db-journal", journal);
    WriteBytes(copied / "pigeons.db", Bytes(InBackup(0)));
    EXPECT_TRUE(CheckBackupFolder(folder).ok()) << CheckBackupFolder(folder).damaged.fault;
}

// What a backup folder holds under a database file's name that is no regular file (a named
// pipe, a link to one, a folder) is refused at once, naming it, with nothing read or waited
// for; so is a file too large to be read into memory, before anything is read. A named pipe
// under the mark's name marks the folder.
TEST_F(RestoreTest, ABackupsFileThatIsNoFileOrTooLargeIsRefusedAtOnceByName) {
    const fs::path folder = ToFsPath(backup_);
    struct Case {
        const char* what;
        int file;
        std::function<void(const fs::path&)> make;
        DbFileCheck::Fault fault;
        unsigned long long size;
    };
    const std::vector<Case> cases = {
        {"a named pipe", 0,
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, DbFileCheck::NotAFile, 0},
        {"a link to a named pipe", 1,
         [&](const fs::path& p) {
             const fs::path pipe = root_ / "potok";
             fs::remove(pipe);
             ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
             fs::create_symlink(pipe, p);
         },
         DbFileCheck::NotAFile, 0},
        {"a folder", 1, [](const fs::path& p) { fs::create_directory(p); }, DbFileCheck::NotAFile, 0},
        {"a socket", 0,
         [](const fs::path& p) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(fd, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             ASSERT_LT(p.string().size(), sizeof address.sun_path);
             std::strcpy(address.sun_path, p.c_str());
             ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         DbFileCheck::NotAFile, 0},
        {"a link that leads to itself", 1, [](const fs::path& p) { fs::create_symlink(p, p); },
         DbFileCheck::NotAFile, 0},
        {"a file of 100 GB, nearly all of it holes", 0,
         [](const fs::path& p) {
             std::ofstream(p) << "SQLite format 3";
             fs::resize_file(p, 100ull << 30);
         },
         DbFileCheck::TooLarge, 100ull << 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = ToFsPath(InBackup(c.file));
        const std::string saved = Bytes(InBackup(c.file));
        fs::remove(path);
        c.make(path);
        const auto before = LiveBytes();
        const DbRestoreResult result = RestoreDatabaseFiles(backup_);
        EXPECT_EQ(result.fault, DbRestoreResult::NotABackup);
        EXPECT_TRUE(result.check.missing.empty());
        EXPECT_EQ(result.check.damaged.fault, c.fault);
        EXPECT_EQ(S(result.check.damaged.file), S(InBackup(c.file)));
        EXPECT_EQ(result.check.damaged.size, c.size);
        EXPECT_TRUE(LiveBytes() == before);
        EXPECT_TRUE(NoKeptCopiesLeft());
        fs::remove(path);
        WriteBytes(path, saved);
    }
    ASSERT_TRUE(CheckBackupFolder(backup_).ok());
    const fs::path mark = folder / ToFsPath(BackupMarkName());
    ASSERT_EQ(::mkfifo(mark.c_str(), 0644), 0);
    const BackupFolderCheck marked = CheckBackupFolder(backup_);
    EXPECT_TRUE(marked.cutShort);
    EXPECT_EQ(marked.mark.began, kNoDate);
    // So does a link that leads nowhere, or round to itself.
    for (const fs::path& to : {fs::path("/nie/ma/takiego"), mark}) {
        fs::remove(mark);
        fs::create_symlink(to, mark);
        EXPECT_TRUE(CheckBackupFolder(backup_).cutShort) << to;
    }
}

// A folder beside db whose name begins as db's does is no part of db, nor is what lies in it;
// db itself, a folder in it, db reached through "..", and a folder not yet made in db are.
TEST_F(RestoreTest, OnlyTheDbFolderAndWhatLiesInItAreInsideIt) {
    for (const char* beside : {"db_kopia", "db2", "db.old", "db/images"}) {
        fs::create_directories(root_ / beside);
    }
    struct Case {
        const char* path;
        bool inside;
    };
    for (const Case& c : {Case{"db_kopia", false}, Case{"db2", false}, Case{"db.old", false},
                          Case{"db_kopia/OXKopiaDanych", false}, Case{"db", true},
                          Case{"db/images", true}, Case{"db/../db", true},
                          Case{"db/nowy/OXKopiaDanych", true}}) {
        const std::string path = (root_ / c.path).string();
        EXPECT_EQ(IsSameOrInside(path, ToUtf8(DbFolder())), c.inside) << c.path;
        EXPECT_EQ(IsSameOrInside(path, IdentifyFolder(ToUtf8(DbFolder()))), c.inside) << c.path;
    }
}

// Two fresh disks of the same kind number their top folder alike: a folder is told by its disk
// and its number together, so the backup does not flush or unmark the folder of a disk put in
// the first one's place.
TEST_F(RestoreTest, AFolderOfAnotherDiskWithTheSameNumberIsNotTheOneMarked) {
    const fs::path mountPoint = root_ / "dysk";
    fs::create_directories(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") != 0) {
        GTEST_SKIP() << "no disk can be mounted here: " << std::strerror(errno);
    }
    const Text folder = FromUtf8(mountPoint.string());
    std::string error;
    bool diskFull = false;
    ASSERT_TRUE(BeginBackup(folder, 1765432100, error, diskFull)) << error;
    // Held open, the first disk lives on once unmounted, with its own number.
    const HeldFolder first(mountPoint.string());
    const FolderIdentity marked = first.identity();
    ::umount2(mountPoint.c_str(), MNT_DETACH);
    ASSERT_EQ(::mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m"), 0);
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mountPoint};
    const FolderIdentity now = IdentifyFolder(mountPoint.string());
    ASSERT_EQ(now.inode, marked.inode);  // the premise: both top folders have one number
    ASSERT_NE(now.device, marked.device);
    std::ofstream(mountPoint / ToFsPath(BackupMarkName())) << "began 1\n";
    bool notOnDisk = false;
    bool gone = false;
    static int flushes = 0;
    const auto saved = gSyncFileSystem;
    gSyncFileSystem = [](int) {
        ++flushes;
        return 0;
    };
    EXPECT_FALSE(FinishBackup(folder, marked, error, notOnDisk, gone));
    gSyncFileSystem = saved;
    EXPECT_TRUE(gone);
    EXPECT_EQ(flushes, 0);
    BackupMark mark;
    ASSERT_TRUE(ReadBackupMark(folder, mark));
    EXPECT_EQ(mark.began, 1);
}

// SQLite's own system error number, met as the backup reads a file in use, is the cause told:
// on opening it (which reads its header) and on reading its pages.
TEST_F(RestoreTest, TheErrorSqliteMetReadingAFileToBackUpIsTheCauseGiven) {
    struct Case {
        const char* what;
        FailingVfs::Op op;
        int error;
        int after;  // reads that go through first
    };
    for (const Case& c : {Case{"a disk that fails the open", FailingVfs::Opens, EIO, 0},
                          Case{"a header the disk cannot read back", FailingVfs::Reads, EUCLEAN, 0},
                          Case{"a page the disk cannot read back", FailingVfs::Reads, EUCLEAN, 1},
                          Case{"a page the disk fails to read", FailingVfs::Reads, EIO, 1}}) {
        SCOPED_TRACE(c.what);
        const Text copy = FromUtf8((root_ / "kopia.db").string());
        int error = 0;
        {
            FailingVfs disk("/db/pigeons.db", c.op, c.error, -1, c.after);
            EXPECT_FALSE(SqlSnapshotFile(PigeonsDbPath(), copy, &error));
            EXPECT_GT(disk.failures(), 0);
        }
        EXPECT_EQ(error, c.error);
        EXPECT_FALSE(Lies(copy));
    }
}
