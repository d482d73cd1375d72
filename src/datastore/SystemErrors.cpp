/*
 * Turns a system error number or a failed SQLite call into a short Polish reason phrase for the
 * program's messages, and probes a folder to learn why a new file cannot be made there.
 * SqliteErrorReason first asks FromTheSystem whether SQLite's recorded system number is the real
 * cause. When it is, the system phrase wins. Otherwise the extended code picks a constraint
 * phrase, SQLite's English message is searched for the few causes that have no code of their own,
 * and the primary code picks a generic phrase. IsSqliteDiskFull and SqliteSystemError apply the
 * same FromTheSystem test, so all three agree on which number counts.
 */
#include "SystemErrors.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

// Several numbers share one phrase. Any number not listed ends up in the default branch, which
// prints the bare decimal number, so no value is left without a phrase.
std::string SystemErrorReason(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return "na dysku zabrakło miejsca";
    case EACCES:
    case EPERM:
        return "brak uprawnień";
    case EROFS:
        return "dysk jest tylko do odczytu";
    case EIO:
    case ENXIO:
    case ENODEV:
        return "dysk zgłosił błąd odczytu lub zapisu";
    case EUCLEAN:
    case EBADMSG:
        return "plik na dysku jest uszkodzony";
    case ENOENT:
        return "nie ma takiego pliku ani folderu";
    case ENOTDIR:
        return "część ścieżki nie jest folderem";
    case EISDIR:
        return "w tym miejscu jest folder, a nie plik";
    case ENAMETOOLONG:
        return "nazwa pliku jest za długa";
    case EBUSY:
    case ETXTBSY:
        return "plik jest używany przez inny program";
    case ENOMEM:
        return "zabrakło pamięci";
    default:
        return "błąd systemu o kodzie " + std::to_string(error);
    }
}

bool IsDiskFullError(int error) { return error == ENOSPC || error == EDQUOT; }

namespace {

// The failures in which SQLite met a system call that failed: its error number is the cause.
// In any other the number may be left over from a call SQLite expected to fail.
bool FromTheSystem(int code, int systemError) {
    // Zero means SQLite met no failing system call, so there is no number to blame whatever the
    // code is.
    if (systemError == 0) return false;
    // Masking with 0xff reduces an extended result code to its primary code, so for example
    // SQLITE_IOERR_WRITE is handled as SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return true;
    default:
        return false;
    }
}

}  // namespace

namespace {

// A change the file refused by a rule it keeps itself (its own constraints and triggers).
std::string ConstraintReason(int code) {
    // This switch uses the full extended code, unmasked, because the kind of constraint lives only
    // in the extended bits. A bare SQLITE_CONSTRAINT, or any kind not listed, gets the generic
    // phrase.
    switch (code) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_ROWID:
        return "plik bazy danych nie przyjmuje drugiego wpisu o tej samej wartości";
    case SQLITE_CONSTRAINT_NOTNULL:
        return "plik bazy danych nie przyjmuje wpisu bez wymaganej wartości";
    case SQLITE_CONSTRAINT_CHECK:
        return "plik bazy danych nie przyjmuje takiej wartości";
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        return "zmiana naruszyłaby powiązania między wpisami w pliku bazy danych";
    case SQLITE_CONSTRAINT_TRIGGER:
        return "reguła zapisana w pliku bazy danych odrzuciła zmianę";
    case SQLITE_CONSTRAINT_DATATYPE:
        return "plik bazy danych nie przyjmuje wartości tego rodzaju";
    default:
        return "plik bazy danych odrzucił zmianę według własnej reguły";
    }
}

// This is a plain case-sensitive substring search in SQLite's English text, so an empty message
// matches nothing and falls through to the code phrase.
bool Mentions(std::string_view message, std::string_view words) {
    return message.find(words) != std::string_view::npos;
}

}  // namespace

std::string SqliteErrorReason(int code, int systemError, std::string_view message) {
    // The system number is checked first, so an SQLITE_IOERR that carries ENOSPC reads as a full
    // disk rather than a generic disk error.
    if (FromTheSystem(code, systemError)) return SystemErrorReason(systemError);
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
        return ConstraintReason(code);
    case SQLITE_ERROR:
        // SQLite attaches only files of the main file's text encoding and has no code for it.
        if (Mentions(message, "same text encoding")) {
            return "pliki bazy danych mają różne kodowanie tekstu";
        }
        if (Mentions(message, "no such table") || Mentions(message, "no such column") ||
            Mentions(message, "has no column named")) {
            return "w pliku bazy danych nie ma tabeli albo kolumny, której używa program";
        }
        // The full extended code is printed here, not the masked one, so two different
        // SQLITE_ERROR variants stay distinguishable.
        return "błąd bazy danych o kodzie " + std::to_string(code);
    // This case is reached only with no system number at all, because FromTheSystem accepts
    // SQLITE_FULL whenever a number exists. The full-disk phrase is then given by SQLite's own
    // word.
    case SQLITE_FULL:
        return SystemErrorReason(ENOSPC);
    case SQLITE_READONLY:
        return "plik jest tylko do odczytu";
    case SQLITE_PERM:
    // SQLITE_AUTH is not among the codes FromTheSystem accepts, so it always lands here and reads
    // as missing permission.
    case SQLITE_AUTH:
        return SystemErrorReason(EACCES);
    case SQLITE_IOERR:
        return SystemErrorReason(EIO);
    case SQLITE_CANTOPEN:
        return "pliku nie da się otworzyć";
    case SQLITE_CORRUPT:
        return "plik bazy danych jest uszkodzony";
    case SQLITE_NOTADB:
        return "to nie jest plik bazy danych";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "plik jest używany przez inny program";
    case SQLITE_NOMEM:
        return SystemErrorReason(ENOMEM);
    default:
        return "błąd bazy danych o kodzie " + std::to_string(code);
    }
}

// Both routes count: SQLITE_FULL with any number, or for example SQLITE_IOERR whose system number
// is EDQUOT.
bool IsSqliteDiskFull(int code, int systemError) {
    return (code & 0xff) == SQLITE_FULL ||
           (FromTheSystem(code, systemError) && IsDiskFullError(systemError));
}

// Examples: SQLITE_IOERR with EIO gives EIO, SQLITE_FULL with 0 gives ENOSPC, and
// SQLITE_CONSTRAINT with a leftover number gives 0.
int SqliteSystemError(int code, int systemError) {
    if (FromTheSystem(code, systemError)) return systemError;
    return (code & 0xff) == SQLITE_FULL ? ENOSPC : 0;
}

int WhyFileCannotBeMade(const std::string& path) {
    // O_EXCL makes an existing path fail with EEXIST instead of being opened, so a file already
    // there is never truncated or removed. The probe file gets mode 0600.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // errno is read at once, before any other call can overwrite it.
    if (fd < 0) return errno == EEXIST ? 0 : errno;
    ::close(fd);
    ::unlink(path.c_str());
    return 0;
}
