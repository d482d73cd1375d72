#pragma once
// A folder told by what it is rather than by the path that leads to it: the disk it lies on and
// its number on that disk. Two paths to one folder (a second mount of its disk) are one folder;
// one path that leads elsewhere once a disk is unmounted (to the folder beneath its mount point)
// is another folder.

#include <string>

struct FolderIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool known() const { return device != 0 || inode != 0; }
    bool operator==(const FolderIdentity& other) const {
        return known() && device == other.device && inode == other.inode;
    }
    bool operator!=(const FolderIdentity& other) const { return !(*this == other); }
};

// What the folder `path` (UTF-8) is now; unknown when there is none there.
FolderIdentity IdentifyFolder(const std::string& path);
FolderIdentity IdentifyOpenFolder(int fd);

// True when `path` is the folder `folder` or lies inside it, however either is reached. A path
// that is not there yet is judged by the nearest folder above it that is.
bool IsSameOrInside(const std::string& path, const FolderIdentity& folder);

// A folder held open while a copy reads or writes it. Every path under Path() leads into the
// folder held, whatever its own path leads to meanwhile: once its disk is unmounted in the
// middle of a copy, nothing is read from or written to whatever lies at its path then.
class HeldFolder {
public:
    explicit HeldFolder(const std::string& path);
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    const FolderIdentity& identity() const { return identity_; }
    // The path through the open folder; the folder's own path where the system offers none.
    const std::string& Path() const { return through_; }
    // True while the folder's own path leads to the folder held (and `expected`, when known, is
    // the folder held).
    bool StillThere(const FolderIdentity& expected = {}) const;

private:
    std::string path_;
    std::string through_;
    int fd_ = -1;
    FolderIdentity identity_;
};
