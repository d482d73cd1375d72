#pragma once
// SQLite's file layer with reads or writes of one file failing as a failing disk makes them
// fail: the call returns SQLite's I/O error and SQLite's own system error number
// (sqlite3_system_errno) is the one chosen. While an object lives, its layer is SQLite's
// default, so every connection the code under test opens goes through it. One at a time.

#include <sqlite3.h>

#include <cerrno>
#include <string>

class FailingVfs {
public:
    enum Op { Reads, Writes, Opens };

    // Fails the first `times` opens, reads or writes of each file whose path ends with `fileSuffix`
    // with the system error number `error` (negative `times`: every one), once the first
    // `after` of them went through.
    FailingVfs(std::string fileSuffix, Op op, int error, int times = -1, int after = 0) {
        State& s = Now();
        s = State{sqlite3_vfs_find(nullptr), std::move(fileSuffix), op, error, times, 0, after};
        vfs_ = *s.real;
        vfs_.zName = "ox-failing";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
        vfs_.xOpen = &Open;
        vfs_.xGetLastError = &LastError;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FailingVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(Now().real, 1);
    }
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    // How many calls were failed.
    int failures() const { return Now().failures; }

private:
    struct State {
        sqlite3_vfs* real = nullptr;
        std::string suffix;
        Op op = Reads;
        int error = 0;
        int times = -1;
        int failures = 0;
        int after = 0;
    };
    static State& Now() {
        static State state;
        return state;
    }

    // Our part of an open file; the real layer's part follows it.
    struct File {
        sqlite3_file base;
        bool target;
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->Real(); }

    static bool FailsNow(sqlite3_file* f, Op op) {
        State& s = Now();
        if (!reinterpret_cast<File*>(f)->target || s.op != op || s.times == 0) return false;
        if (s.after > 0) {
            --s.after;
            return false;
        }
        if (s.times > 0) --s.times;
        ++s.failures;
        errno = s.error;
        return true;
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        if (FailsNow(f, Reads)) return SQLITE_IOERR_READ;
        return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        // SQLite's own layer tells a write that found no room as a full database.
        if (FailsNow(f, Writes)) return Now().error == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
        return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) {
        return Real(f)->pMethods->xUnlock(Real(f), level);
    }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }
    // The program keeps rollback journals: no shared memory and no memory-mapped pages.
    static int ShmMap(sqlite3_file*, int, int, int, void volatile**) { return SQLITE_IOERR; }
    static int ShmLock(sqlite3_file*, int, int, int) { return SQLITE_IOERR; }
    static void ShmBarrier(sqlite3_file*) {}
    static int ShmUnmap(sqlite3_file*, int) { return SQLITE_OK; }
    static int Fetch(sqlite3_file*, sqlite3_int64, int, void** page) {
        *page = nullptr;
        return SQLITE_OK;
    }
    static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags,
                    int* outFlags);
    static int LastError(sqlite3_vfs* vfs, int size, char* text) {
        // SQLite asks right after the failed call: the number chosen, as errno would hold it.
        if (Now().failures > 0) return Now().error;
        return Now().real->xGetLastError(Now().real, size, text);
    }

    sqlite3_vfs vfs_{};
};

inline int FailingVfs::Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags,
                            int* outFlags) {
    static const sqlite3_io_methods methods = {
        3, &Close, &Read, &Write, &Truncate, &Sync, &FileSize, &Lock, &Unlock,
        &CheckReservedLock, &FileControl, &SectorSize, &DeviceCharacteristics, &ShmMap, &ShmLock,
        &ShmBarrier, &ShmUnmap, &Fetch, &Unfetch};
    State& s = Now();
    File* file = reinterpret_cast<File*>(f);
    const std::string path = name ? name : "";
    file->target = path.size() >= s.suffix.size() &&
                   path.compare(path.size() - s.suffix.size(), s.suffix.size(), s.suffix) == 0;
    if (file->target && s.op == Opens && s.times != 0) {
        if (s.times > 0) --s.times;
        ++s.failures;
        file->base.pMethods = nullptr;
        errno = s.error;
        return SQLITE_CANTOPEN;
    }
    const int rc = s.real->xOpen(s.real, name, file->Real(), flags, outFlags);
    file->base.pMethods = rc == SQLITE_OK ? &methods : nullptr;
    return rc;
}
