#include "FolderIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

bool IsSameOrInside(const std::string& path, const FolderIdentity& folder) {
    if (!folder.known()) return false;
    // Up from the nearest folder that is there, through "..", which crosses mount points as the
    // system does: a folder reached through a second mount of its disk is met on the way.
    std::string existing = path;
    int fd = -1;
    while ((fd = ::open(existing.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0) {
        const size_t slash = existing.find_last_of('/');
        if (existing == "/" || slash == std::string::npos) return false;
        existing = slash == 0 ? std::string("/") : existing.substr(0, slash);
    }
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
