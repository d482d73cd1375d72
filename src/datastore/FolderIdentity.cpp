#include "FolderIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fstream>
#include <sstream>
#include <new>

namespace {

FolderIdentity Of(const struct stat& info) {
    FolderIdentity identity;
    identity.device = static_cast<unsigned long long>(info.st_dev);
    identity.inode = static_cast<unsigned long long>(info.st_ino);
    return identity;
}

}  // namespace

FolderIdentity IdentifyFolder(const std::string& path) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
    return Of(info);
}

FolderIdentity IdentifyOpenFolder(int fd) {
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode)) return {};
    return Of(info);
}

namespace {

// The nearest folder of `path` that is there, opened; -1 when none is.
int OpenNearestFolder(const std::string& path) {
    std::string existing = path;
    int fd = -1;
    while ((fd = ::open(existing.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0) {
        const size_t slash = existing.find_last_of('/');
        if (existing == "/" || slash == std::string::npos) return -1;
        existing = slash == 0 ? std::string("/") : existing.substr(0, slash);
    }
    return fd;
}

// True when the '/'-separated path `inner` is `outer` or lies under it.
bool PathUnder(const std::string& inner, const std::string& outer) {
    if (outer == "/" || inner == outer) return true;
    return inner.size() > outer.size() && inner.compare(0, outer.size(), outer) == 0 &&
           inner[outer.size()] == '/';
}

// A field of the system's list of mounts, whose blanks and backslashes are written in octal.
std::string Unescaped(const std::string& field) {
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        const bool octal = field[i] == '\\' && i + 3 < field.size() &&
                           std::all_of(field.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                       field.begin() + static_cast<std::ptrdiff_t>(i) + 4,
                                       [](char c) { return c >= '0' && c <= '7'; });
        if (octal) {
            text += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

// Where a folder lies on its file system: the file system (as the list of mounts names it) and
// the folder's path from the file system's top, whichever mount it was reached through.
struct FileSystemPlace {
    std::string fileSystem;
    std::string path;
    bool known = false;
};

FileSystemPlace PlaceOf(int fd) {
    FileSystemPlace place;
    char link[PATH_MAX + 1];
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(self.c_str(), link, PATH_MAX);
    if (length <= 0 || link[0] != '/') return place;
    const std::string absolute(link, static_cast<size_t>(length));
    // The mount the folder was reached through, by its number where the system tells it.
    long long mountId = -1;
#ifdef STATX_MNT_ID
    struct statx info {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &info) == 0 && (info.stx_mask & STATX_MNT_ID) != 0) {
        mountId = static_cast<long long>(info.stx_mnt_id);
    }
#endif
    std::ifstream mounts("/proc/self/mountinfo");
    std::string line;
    std::string bestPoint;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        long long id = -1;
        long long parent = -1;
        std::string device, root, point;
        if (!(fields >> id >> parent >> device >> root >> point)) continue;
        root = Unescaped(root);
        point = Unescaped(point);
        const bool match = mountId >= 0 ? id == mountId
                                        : PathUnder(absolute, point) && point.size() >= bestPoint.size();
        if (!match) continue;
        // Without the mount's number, the deepest mount point that holds the path, the last
        // listed of those (a mount over another comes after it).
        bestPoint = point;
        place.fileSystem = device;
        const std::string rest = point == "/" ? absolute : absolute.substr(point.size());
        place.path = root == "/" ? rest : root + rest;
        if (place.path.empty()) place.path = "/";
        place.known = true;
        if (mountId >= 0) break;
    }
    return place;
}

}  // namespace

bool IsSameOrInside(const std::string& path, const FolderIdentity& folder) {
    if (!folder.known()) return false;
    // Up from the nearest folder that is there, through "..", which crosses mount points as the
    // system does: a folder reached through a second mount of its disk is met on the way.
    int fd = OpenNearestFolder(path);
    if (fd < 0) return false;
    bool inside = false;
    FolderIdentity here = IdentifyOpenFolder(fd);
    while (here.known()) {
        if (here == folder) {
            inside = true;
            break;
        }
        const int up = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = up;
        const FolderIdentity above = IdentifyOpenFolder(fd);
        if (above == here) break;  // the root
        here = above;
    }
    if (fd >= 0) ::close(fd);
    return inside;
}

bool IsSameOrInside(const std::string& path, const std::string& folder) {
    if (IsSameOrInside(path, IdentifyFolder(folder))) return true;
    const int outer = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (outer < 0) return false;
    const int inner = OpenNearestFolder(path);
    bool inside = false;
    if (inner >= 0) {
        const FileSystemPlace of = PlaceOf(outer);
        const FileSystemPlace at = PlaceOf(inner);
        inside = of.known && at.known && of.fileSystem == at.fileSystem && PathUnder(at.path, of.path);
        ::close(inner);
    }
    ::close(outer);
    return inside;
}

std::string NearestExistingFolder(const std::string& path) {
    std::string existing = path;
    while (!IdentifyFolder(existing).known()) {
        const size_t slash = existing.find_last_of('/');
        if (existing == "/" || slash == std::string::npos) return {};
        existing = slash == 0 ? std::string("/") : existing.substr(0, slash);
    }
    return existing;
}

int MakeFoldersInside(int base, const std::string& relative, FolderIdentity& made) {
    made = {};
    int at = ::dup(base);
    if (at < 0) return errno;
    std::istringstream steps(relative);
    std::string step;
    while (std::getline(steps, step, '/')) {
        if (step.empty() || step == ".") continue;
        if (::mkdirat(at, step.c_str(), 0777) != 0 && errno != EEXIST) {
            const int error = errno;
            ::close(at);
            return error;
        }
        const int next = ::openat(at, step.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int error = errno;
        ::close(at);
        if (next < 0) return error;
        at = next;
    }
    made = IdentifyOpenFolder(at);
    ::close(at);
    return 0;
}

HeldFolder::HeldFolder(const std::string& path) : path_(path), through_(path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    identity_ = IdentifyOpenFolder(fd_);
    const std::string through = "/proc/self/fd/" + std::to_string(fd_);
    if (IdentifyFolder(through) == identity_) through_ = through;
}

HeldFolder::~HeldFolder() {
    if (fd_ >= 0) ::close(fd_);
}

bool HeldFolder::StillThere(const FolderIdentity& expected) const {
    return identity_.known() && IdentifyFolder(path_) == identity_ &&
           (!expected.known() || expected == identity_);
}

std::function<int(const std::string& file, FileBytesStep step)> gFileBytesStep;

namespace {

// The seam's error number for `step` of `file`, 0 when there is no seam or it lets it go on.
int StepFails(const std::string& file, FileBytesStep step) {
    return gFileBytesStep ? gFileBytesStep(file, step) : 0;
}

}  // namespace

WholeFile ReadWholeFile(int folder, const std::string& name, std::string& bytes, int& error,
                        unsigned long long largest, unsigned long long& size) {
    bytes.clear();
    size = 0;
    error = StepFails(name, FileBytesStep::Open);
    if (error != 0) return WholeFile::Failed;
    // Asked what it is before it is opened: a socket cannot be opened at all (and would be
    // told by the open's error number only), and opening a device may do what its driver does
    // on an open. A link that leads round to itself leads to no file either.
    struct stat named {};
    const bool asked = ::fstatat(folder, name.c_str(), &named, 0) == 0;
    if (asked ? !S_ISREG(named.st_mode) : errno == ELOOP) {
        return WholeFile::NotAFile;
    }
    const int in = ::openat(folder, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (in < 0) {
        error = errno;
        return WholeFile::Failed;
    }
    struct stat info {};
    if (::fstat(in, &info) != 0) {
        error = errno;
        ::close(in);
        return WholeFile::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(in);
        return WholeFile::NotAFile;
    }
    size = static_cast<unsigned long long>(info.st_size);
    if (size > largest) {
        ::close(in);
        return WholeFile::TooLarge;
    }
    WholeFile outcome = WholeFile::Read;
    try {
        bytes.reserve(static_cast<size_t>(size));
        char buffer[1 << 16];
        for (;;) {
            error = StepFails(name, FileBytesStep::Read);
            const ssize_t n = error != 0 ? -1 : ::read(in, buffer, sizeof buffer);
            if (n < 0 && error == 0 && errno == EINTR) continue;
            if (n < 0 && error == 0) error = errno;
            if (n <= 0) break;
            if (bytes.size() + static_cast<size_t>(n) > largest) {
                size = bytes.size() + static_cast<size_t>(n);
                outcome = WholeFile::TooLarge;
                break;
            }
            bytes.append(buffer, static_cast<size_t>(n));
        }
    } catch (const std::bad_alloc&) {
        error = ENOMEM;
    }
    ::close(in);
    if (error != 0) outcome = WholeFile::Failed;
    if (outcome != WholeFile::Read) bytes = std::string();
    return outcome;
}

bool WriteWholeFile(int folder, const std::string& name, const void* data, size_t size,
                    int& error) {
    error = StepFails(name, FileBytesStep::Open);
    if (error != 0) return false;
    const int out = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0) {
        error = errno;
        return false;
    }
    const char* next = static_cast<const char*>(data);
    while (size > 0 && error == 0) {
        error = StepFails(name, FileBytesStep::Write);
        const ssize_t n = error != 0 ? -1 : ::write(out, next, size);
        if (n < 0 && error == 0 && errno == EINTR) continue;
        if (n < 0 && error == 0) error = errno;
        if (n == 0) error = ENOSPC;
        if (n > 0) {
            next += n;
            size -= static_cast<size_t>(n);
        }
    }
    if (::close(out) != 0 && error == 0) error = errno;
    return error == 0;
}
