#include "Shell.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "Seams.h"
#include "SystemErrors.h"

namespace shell {
namespace {

bool IsInside(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

const char kPartSuffix[] = ".oxcopy-part";

// Copies one file next to its destination first and then swaps it in, so a failed copy never
// leaves a destroyed or half-written file behind. The modification time is kept.
// `from` and `to` lead through the folders held open; the seams know them by `shownFrom` and
// `shownTo`, their paths as the user sees them.
bool CopyOneFile(const QString& from, const QString& to, const QString& shownFrom,
                 const QString& shownTo, const CopyOptions& options, int& error) {
    const QString part = to + QLatin1String(kPartSuffix);
    QFile::remove(part);
    error = 0;
    bool copied = false;
    if (seams::detail::FileCopyFails(shownFrom, shownTo + QLatin1String(kPartSuffix))) {
        error = seams::detail::FileCopyError();
    } else {
        copied = options.copyFile ? options.copyFile(from, part, error)
                                  : CopyFileBytes(from, part, error);
    }
    if (!copied) {
        QFile::remove(part);
        return false;
    }
    {
        // Opened for reading: a copy of a read-only file may not be opened for writing.
        QFile copy(part);
        if (copy.open(QIODevice::ReadOnly)) {
            copy.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime);
        }
    }
    if (options.flushEachFile) {
        const int fd = ::open(QFile::encodeName(part).constData(), O_RDONLY | O_CLOEXEC);
        const bool flushed = fd >= 0 && ::fsync(fd) == 0;
        if (!flushed) error = errno;
        if (fd >= 0) ::close(fd);
        if (!flushed) {
            QFile::remove(part);
            return false;
        }
    }
    std::error_code renamed;
    std::filesystem::rename(QFile::encodeName(part).toStdString(),
                            QFile::encodeName(to).toStdString(), renamed);
    if (renamed) {
        error = renamed.value();
        QFile::remove(part);
        return false;
    }
    return true;
}

}  // namespace

bool CopyFileBytes(const QString& from, const QString& to, int& error) {
    error = 0;
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        error = errno;
        return false;
    }
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                           0600);
    if (out < 0) {
        error = errno;
        ::close(in);
        return false;
    }
    // Written by hand rather than by a library copy, which tells a full disk as a short copy.
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    // Copies from the current places to the end of `in`'s bytes, or to `end` when not negative.
    const auto copyBytes = [&](off_t end) {
        off_t at = end < 0 ? 0 : ::lseek(in, 0, SEEK_CUR);
        for (;;) {
            const size_t want = end < 0 ? buffer.size()
                                        : static_cast<size_t>(std::min<off_t>(
                                              end - at, static_cast<off_t>(buffer.size())));
            if (want == 0) break;
            const ssize_t n = ::read(in, buffer.data(), want);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n < 0) {
                    error = errno;
                    ok = false;
                }
                break;
            }
            at += n;
            for (ssize_t done = 0; ok && done < n;) {
                const ssize_t w = ::write(out, buffer.data() + done, static_cast<size_t>(n - done));
                if (w < 0 && errno == EINTR) continue;
                if (w <= 0) {
                    error = w < 0 ? errno : ENOSPC;
                    ok = false;
                } else {
                    done += w;
                }
            }
            if (!ok) break;
        }
    };
    // A file with holes (never written, read as zeros) is copied with the same holes: its bytes
    // alone are read and written, so a file of 100 GB of which a few KB were written takes as
    // long and as much room as those. Where the system cannot tell holes, every byte is copied.
    struct stat holes {};
    const bool sparse = ::fstat(in, &holes) == 0 && S_ISREG(holes.st_mode) &&
                        holes.st_blocks * 512 < holes.st_size;
    off_t data = sparse ? ::lseek(in, 0, SEEK_DATA) : -1;
    if (!sparse || (data < 0 && errno != ENXIO)) {
        ::lseek(in, 0, SEEK_SET);
        copyBytes(-1);
    } else {
        while (ok && data >= 0 && data < holes.st_size) {
            off_t hole = ::lseek(in, data, SEEK_HOLE);
            if (hole < 0) hole = holes.st_size;
            if (::lseek(in, data, SEEK_SET) < 0 || ::lseek(out, data, SEEK_SET) < 0) {
                error = errno;
                ok = false;
                break;
            }
            copyBytes(hole);
            data = ::lseek(in, hole, SEEK_DATA);  // ENXIO: holes to the end
        }
        // The holes at the end, as the file's length.
        if (ok && ::ftruncate(out, holes.st_size) != 0) {
            error = errno;
            ok = false;
        }
    }
    // The mode as the source has it: Qt's permissions of a file also say what this user may do
    // with it, so a read-only file would come out writable for a user who may write it anyway.
    struct stat source {};
    if (ok && ::fstat(in, &source) == 0) ::fchmod(out, source.st_mode & 07777);
    ::close(in);
    if (::close(out) != 0 && ok) {
        error = errno;
        ok = false;
    }
    return ok;
}

bool IsCopyLeftover(const QString& path) { return path.endsWith(QLatin1String(kPartSuffix)); }

int RemoveCopyLeftovers(const QString& folder) {
    int removed = 0;
    QDirIterator it(folder, {QStringLiteral("*") + QLatin1String(kPartSuffix)},
                    QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (QFile::remove(it.next())) ++removed;
    }
    return removed;
}

bool Open(const QString& pathOrUrl) { return OpenDocument(pathOrUrl); }

QStringList CalculatorCandidates() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("mate-calc"),
            QStringLiteral("galculator"), QStringLiteral("xcalc")};
}

QString FindCalculator() {
    for (const QString& name : CalculatorCandidates()) {
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty()) return path;
    }
    return {};
}

bool StartCalculator() {
    const QString calculator = FindCalculator();
    return !calculator.isEmpty() && StartProgram(calculator);
}

bool ChooseFolder(QString& folder, const QString& title, QWidget* parent) {
    return BrowseForFolder(folder, title, parent);
}

bool CopyFolderTree(const QString& source, const QString& destination, QWidget* parent,
                    const CopyOptions& options, int* copied, CopyFailure* failure) {
    int copiedHere = 0;
    int& count = copied ? *copied : copiedHere;
    count = 0;
    if (failure != nullptr) *failure = {};
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.isDir()) return false;
    const QString sourceRoot = sourceInfo.canonicalFilePath();
    const auto goneFrom = [&](const QString& root) {
        if (failure != nullptr) {
            *failure = {};
            failure->file = root;
            failure->gone = true;
        }
        return false;
    };
    // A destination the caller marked is not made anew where its path leads now.
    if (options.destinationIs.known() &&
        IdentifyFolder(QFile::encodeName(destination).toStdString()) != options.destinationIs) {
        return goneFrom(destination);
    }
    if (!QDir().mkpath(destination)) return false;
    const QString destinationRoot = QFileInfo(destination).canonicalFilePath();
    if (sourceRoot == destinationRoot) return true;  // a folder copied onto itself is unchanged
    const HeldFolder sourceHeld(QFile::encodeName(sourceRoot).toStdString());
    const HeldFolder destinationHeld(QFile::encodeName(destinationRoot).toStdString());
    // True once either folder is no longer the one the copy began with (or the caller named).
    const auto gone = [&] {
        if (!sourceHeld.StillThere(options.sourceIs)) return !goneFrom(sourceRoot);
        if (!destinationHeld.StillThere(options.destinationIs)) return !goneFrom(destinationRoot);
        return false;
    };
    if (gone()) return false;

    // What there is to copy is listed before anything is copied, leaving out the destination
    // when it lies inside the source, so the copy never copies itself.
    QStringList folders, files;
    const QDir root(QFile::decodeName(sourceHeld.Path().c_str()));
    // A folder a link leads to, when it may be copied as that folder: see followFolderLinks.
    // Each is followed once, and none that holds or lies in one followed already. The folders
    // are told apart by what they are as well as by their paths: a second mount of a disk
    // (a bind mount) shows the same folder under another path.
    QStringList linkedFolders;
    const auto sameOrInside = [](const QString& inner, const QString& outer) {
        return IsInside(inner, outer) || IsSameOrInside(QFile::encodeName(inner).toStdString(),
                                                        QFile::encodeName(outer).toStdString());
    };
    const auto mayFollow = [&](const QFileInfo& link) {
        const QString to = link.canonicalFilePath();
        if (to.isEmpty() || sameOrInside(to, sourceRoot) || sameOrInside(sourceRoot, to) ||
            sameOrInside(to, destinationRoot) || sameOrInside(destinationRoot, to)) {
            return false;
        }
        for (const QString& followed : linkedFolders) {
            if (sameOrInside(to, followed) || sameOrInside(followed, to)) return false;
        }
        linkedFolders << to;
        return true;
    };
    // Lists the folder `folder`, whose entries are named `prefix` + their path within it.
    const std::function<void(const QString&, const QString&)> list = [&](const QString& folder,
                                                                        const QString& prefix) {
        const QDir here(folder);
        QDirIterator it(folder,
                        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = prefix + here.relativeFilePath(it.next());
            if (IsInside(QDir(sourceRoot).filePath(relative), destinationRoot)) continue;
            if (options.leaveOut && options.leaveOut(relative)) continue;
            const QFileInfo info = it.fileInfo();
            if (info.isDir() && !info.isSymLink()) {
                folders << relative;
            } else if (info.isDir() && options.followFolderLinks && mayFollow(info)) {
                folders << relative;
                list(it.filePath(), relative + QLatin1Char('/'));
            } else if (info.isFile()) {
                files << relative;
            }
        }
    };
    list(root.path(), QString());
    folders.sort();
    files.sort();

    const QDir shownSource(sourceRoot);
    const QDir shownTarget(destinationRoot);
    const QDir target(QFile::decodeName(destinationHeld.Path().c_str()));
    bool complete = true;
    const auto noteFailure = [&](const QString& path, int error, bool folder) {
        complete = false;
        const bool full = IsDiskFullError(error);
        if (failure != nullptr && (failure->file.isEmpty() || (full && !failure->diskFull))) {
            failure->file = path;
            failure->folder = folder;
            failure->diskFull = full;
            failure->error = error;
        }
    };
    for (const QString& folder : folders) {
        if (gone()) return false;
        std::error_code made;
        std::filesystem::create_directories(
            QFile::encodeName(target.filePath(folder)).toStdString(), made);
        if (made) noteFailure(shownTarget.filePath(folder), made.value(), true);
    }
    bool replaceAll = options.replaceAll;
    for (const QString& file : files) {
        if (gone()) return false;
        const QString from = root.filePath(file);
        const QString to = target.filePath(file);
        const QString shownTo = shownTarget.filePath(file);
        const QFileInfo existing(to);
        if (existing.exists()) {
            if (existing.canonicalFilePath() == QFileInfo(from).canonicalFilePath()) continue;
            if (!replaceAll) {
                const QString question =
                    QStringLiteral("Plik \u201E%1\u201D już istnieje w folderze docelowym.\n"
                                   "Czy zastąpić go plikiem z kopiowanego folderu?")
                        .arg(QDir::toNativeSeparators(shownTo));
                const int answer = MessageBox(parent, question, QStringLiteral("Zastępowanie pliku"),
                                              MB_YESTOALLNOCANCEL | MB_ICONQUESTION);
                if (answer == IDCANCEL) return false;
                if (answer == IDNO) {
                    if (options.declinedIsIncomplete) complete = false;
                    continue;
                }
                if (answer == IDYESTOALL) replaceAll = true;
            }
        }
        int error = 0;
        if (CopyOneFile(from, to, shownSource.filePath(file), shownTo, options, error)) {
            ++count;
        } else {
            noteFailure(shownTo, error, false);
        }
    }
    if (gone()) return false;
    return complete;
}

}  // namespace shell
