#include "FolderIdentity.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
