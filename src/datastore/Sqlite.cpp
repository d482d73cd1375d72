#include "Sqlite.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "FolderIdentity.h"
#include "SharedRoutines.h"
#include "SystemErrors.h"

namespace {

int ByteLength(const Text& text) { return static_cast<int>(text.size() * sizeof(char16_t)); }

SqlBatch* g_activeBatch = nullptr;
unsigned long long g_batchSerial = 0;

SqlFailure g_firstFailure;

// The main file of a connection, as SQLite names it (empty for one in memory).
Text FileOf(sqlite3* db) {
    const char* name = db != nullptr ? sqlite3_db_filename(db, "main") : nullptr;
    return name != nullptr ? FromUtf8(name) : Text();
}

// Notes the failure SQLite just reported on `db` (or, without a connection, `rc`) on `file`,
// unless one was noted since the last ForgetSqlFailure.
void NoteSqlFailure(sqlite3* db, const Text& file, int rc = SQLITE_OK) {
    if (g_firstFailure.Failed()) return;
    const int code = db != nullptr ? sqlite3_extended_errcode(db) : rc;
    if (code == SQLITE_OK) return;
    g_firstFailure.file = file;
    g_firstFailure.code = code;
    g_firstFailure.systemError = SqlSystemErrno(db, code, file);
    g_firstFailure.message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

}  // namespace

const SqlFailure& FirstSqlFailure() { return g_firstFailure; }

void ForgetSqlFailure() { g_firstFailure = SqlFailure(); }

// ---- SqlStatement ------------------------------------------------------------------------------

SqlStatement::SqlStatement(sqlite3* db, const Text& sql, int* errors) : db_(db), errors_(errors) {
    if (db == nullptr) {
        Failed();
        return;
    }
    if (sqlite3_prepare16_v2(db, sql.c_str(), ByteLength(sql), &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        Failed();
    }
}

bool SqlStatement::Failed() {
    if (errors_) ++*errors_;
    // Without a connection the file did not open, which OpenFile noted.
    if (db_ != nullptr && !g_firstFailure.Failed()) NoteSqlFailure(db_, FileOf(db_));
    if (g_activeBatch != nullptr) g_activeBatch->NoteFailure(db_);
    return false;
}

SqlStatement::~SqlStatement() { sqlite3_finalize(stmt_); }

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)), errors_(other.errors_) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = std::exchange(other.stmt_, nullptr);
        errors_ = other.errors_;
    }
    return *this;
}

bool SqlStatement::Bind(const std::vector<SqlValue>& values) {
    if (stmt_ == nullptr) return false;  // counted when it failed to prepare
    for (size_t i = 0; i < values.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        const SqlValue& v = values[i];
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::monostate>(v)) {
            rc = sqlite3_bind_null(stmt_, index);
        } else if (const auto* n = std::get_if<std::int64_t>(&v)) {
            rc = sqlite3_bind_int64(stmt_, index, *n);
        } else if (const auto* d = std::get_if<double>(&v)) {
            rc = sqlite3_bind_double(stmt_, index, *d);
        } else {
            const Text& t = std::get<Text>(v);
            rc = sqlite3_bind_text16(stmt_, index, t.c_str(), ByteLength(t), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) return Failed();
    }
    return true;
}

bool SqlStatement::NextRow() {
    if (stmt_ == nullptr) return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Failed();
    return false;
}

bool SqlStatement::Run() {
    if (stmt_ == nullptr) return false;
    const int rc = sqlite3_step(stmt_);
    return rc == SQLITE_DONE || rc == SQLITE_ROW || Failed();
}

bool SqlStatement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

int SqlStatement::Int(int column) const { return sqlite3_column_int(stmt_, column); }

std::int64_t SqlStatement::Int64(int column) const { return sqlite3_column_int64(stmt_, column); }

double SqlStatement::Double(int column) const { return sqlite3_column_double(stmt_, column); }

Text SqlStatement::String(int column) const {
    const void* data = sqlite3_column_text16(stmt_, column);
    if (data == nullptr) return Text();
    const int bytes = sqlite3_column_bytes16(stmt_, column);
    return Text(static_cast<const char16_t*>(data), static_cast<size_t>(bytes) / sizeof(char16_t));
}

// ---- SqlDatabase -------------------------------------------------------------------------------

namespace {

// The program reaches its files from one thread, and each connection lives within one operation,
// so SQLite's per-connection mutex only costs time (near a tenth of loading a large loft). The
// library takes the setting only before it starts; later calls change nothing.
void UseSingleThreadedConnections() {
    static const bool configured = sqlite3_config(SQLITE_CONFIG_MULTITHREAD) == SQLITE_OK;
    (void)configured;
}

sqlite3* OpenFile(const Text& path) {
    UseSingleThreadedConnections();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open16(path.c_str(), &db);
    if (rc != SQLITE_OK) {
        NoteSqlFailure(db, path, rc);
        sqlite3_close(db);
        return nullptr;
    }
    // Another copy of a file (a backup being taken, a console) may hold a lock for a moment.
    sqlite3_busy_timeout(db, 2000);
    return db;
}

bool ExecPlain(sqlite3* db, const char* sql) {
    return db != nullptr && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

SqlDatabase::SqlDatabase(const Text& path) {
    if (g_activeBatch != nullptr) {
        if (sqlite3* shared = g_activeBatch->ConnectionFor(path)) {
            db_ = shared;
            owned_ = false;
            return;
        }
    }
    db_ = OpenFile(path);
}

SqlDatabase::~SqlDatabase() {
    if (owned_) sqlite3_close(db_);
}

SqlStatement SqlDatabase::Prepare(const Text& sql) const { return SqlStatement(db_, sql, &errors_); }

bool SqlDatabase::Exec(const Text& sql, const std::vector<SqlValue>& values) {
    SqlStatement st = Prepare(sql);
    return st.Bind(values) && st.Run();
}

std::int64_t SqlDatabase::QueryInt64(const Text& sql, const std::vector<SqlValue>& values,
                                     std::int64_t fallback) {
    SqlStatement st = Prepare(sql);
    if (!st.Bind(values) || !st.NextRow() || st.IsNull(0)) return fallback;
    return st.Int64(0);
}

std::int64_t SqlDatabase::LastInsertRowId() const {
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

int SqlDatabase::Changes() const { return db_ ? sqlite3_changes(db_) : 0; }

std::string SqlDatabase::LastError() const {
    return db_ ? std::string(sqlite3_errmsg(db_)) : std::string("database not open");
}

bool SqlDatabase::Attach(const Text& path, const Text& schema) {
    const bool noted = g_firstFailure.Failed();
    if (Exec(u"ATTACH DATABASE ?1 AS " + schema + u";", {SqlText(path)})) return true;
    // The file that could not be attached is the one to name, not the one it was attached to.
    if (!noted && g_firstFailure.Failed()) {
        g_firstFailure.file = path;
        g_firstFailure.systemError = SqlSystemErrno(db_, g_firstFailure.code, path);
    }
    return false;
}

// ---- SqlTransaction ----------------------------------------------------------------------------

SqlTransaction::SqlTransaction(SqlDatabase& db) : db_(db) {
    if (!db_.ok()) return;
    nested_ = sqlite3_get_autocommit(db_.handle()) == 0;
    begun_ = db_.Exec(nested_ ? u"SAVEPOINT ox_nested;" : u"BEGIN IMMEDIATE;");
}

SqlTransaction::~SqlTransaction() {
    if (!begun_ || done_) return;
    if (nested_) {
        db_.Exec(u"ROLLBACK TO ox_nested;");
        db_.Exec(u"RELEASE ox_nested;");
    } else {
        db_.Exec(u"ROLLBACK;");
    }
}

bool SqlTransaction::Commit() {
    if (!begun_ || done_) return false;
    done_ = db_.Exec(nested_ ? u"RELEASE ox_nested;" : u"COMMIT;");
    return done_;
}

// ---- SqlBatch ----------------------------------------------------------------------------------

SqlBatch::SqlBatch(const std::vector<Text>& paths) {
    if (g_activeBatch != nullptr) return;  // one at a time: a second one stays unusable
    ok_ = true;
    for (const Text& path : paths) {
        files_.push_back(File{path, OpenFile(path)});
        if (!ExecPlain(files_.back().db, "BEGIN IMMEDIATE;")) {
            NoteSqlFailure(files_.back().db, path);
            NoteFailure(files_.back().db);
            ok_ = false;
        }
    }
    if (!ok_) return;
    serial_ = ++g_batchSerial;
    g_activeBatch = this;
}

SqlBatch::~SqlBatch() {
    if (g_activeBatch == this) g_activeBatch = nullptr;
    for (File& file : files_) {
        if (!done_) ExecPlain(file.db, "ROLLBACK;");
        sqlite3_close(file.db);
    }
}

bool SqlBatch::Commit() {
    if (!ok_ || done_) return false;
    for (File& file : files_) {
        if (!ExecPlain(file.db, "COMMIT;")) {
            NoteSqlFailure(file.db, file.path);
            NoteFailure(file.db);
            return false;  // the rest roll back at the end
        }
    }
    done_ = true;
    if (g_activeBatch == this) g_activeBatch = nullptr;
    return true;
}

SqlBatch* SqlBatch::Active() { return g_activeBatch; }

void SqlBatch::NoteFailure(sqlite3* db) {
    // A disk that fails a write makes SQLite roll the whole transaction back, so the statements
    // that follow (a savepoint's rollback, say) fail for want of it: the first cause is the one.
    if (!FailureReason().empty()) return;
    for (const File& file : files_) {
        if (db == nullptr || file.db != db) continue;
        failedFile_ = file.path;
        failureCode_ = sqlite3_extended_errcode(db);
        failureError_ = SqlSystemErrno(db, failureCode_, file.path);
    }
}

std::string SqlBatch::FailureReason() const {
    switch (failureCode_ & 0xff) {
    case SQLITE_OK:
    case SQLITE_ERROR:
    case SQLITE_CONSTRAINT:
        return {};
    default:
        return SqliteErrorReason(failureCode_, failureError_);
    }
}

sqlite3* SqlBatch::ConnectionFor(const Text& path) const {
    for (const File& file : files_) {
        if (file.path == path) return file.db;
    }
    return nullptr;
}

bool SqlCopyAllPages(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr) return false;
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < 3; ++attempt) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
    }
    return sqlite3_backup_finish(backup) == SQLITE_OK && rc == SQLITE_DONE;
}

bool SqlSnapshotFile(const Text& source, const Text& destination, int* systemError) {
    UseSingleThreadedConnections();
    const std::string to = ToUtf8(destination);
    ::unlink(to.c_str());
    // The copy is taken into memory and written by the system's calls: SQLite would reach the
    // destination (and the journal it makes beside it) by the text of its path, which a path
    // through a folder held open is not.
    int failure = 0;
    sqlite3* from = nullptr;
    sqlite3* memory = nullptr;
    unsigned char* bytes = nullptr;
    sqlite3_int64 size = 0;
    int rc = sqlite3_open_v2(ToUtf8(source).c_str(), &from, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_open(":memory:", &memory);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(from, 2000);
        if (SqlCopyAllPages(from, memory)) {
            bytes = sqlite3_serialize(memory, "main", &size, 0);
            if (bytes == nullptr) failure = ENOMEM;
        } else {
            // The backup leaves what failed reading the source on the copy.
            failure = SqliteSystemError(sqlite3_extended_errcode(memory), sqlite3_system_errno(memory));
        }
    } else {
        sqlite3* failed = memory != nullptr ? memory : from;
        failure = SqliteSystemError(failed != nullptr ? sqlite3_extended_errcode(failed) : rc,
                                    failed != nullptr ? sqlite3_system_errno(failed) : 0);
    }
    sqlite3_close(from);
    sqlite3_close(memory);
    bool copied = bytes != nullptr &&
                  WriteWholeFile(AT_FDCWD, to, bytes, static_cast<size_t>(size), failure);
    sqlite3_free(bytes);
    if (!copied) ::unlink(to.c_str());
    if (systemError != nullptr) *systemError = copied ? 0 : failure;
    return copied;
}

int SqlSystemErrno(sqlite3* db, int rc, const Text& file) {
    const int code = db != nullptr ? sqlite3_extended_errcode(db) : rc;
    const int error = db != nullptr ? sqlite3_system_errno(db) : 0;
    if ((code & 0xff) != SQLITE_CANTOPEN && (code & 0xff) != SQLITE_READONLY) return error;
    if (file.empty()) return error;  // a database in memory has no folder to ask
    // A name no backup or restore carries, should it ever be left behind.
    const int made = WhyFileCannotBeMade(ToUtf8(file) + ".oxrestore-test");
    return made != 0 ? made : error;
}
