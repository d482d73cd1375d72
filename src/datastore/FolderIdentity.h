#pragma once
// A folder told by what it is rather than by the path that leads to it: the disk it lies on and
// its number on that disk. Two paths to one folder (a second mount of its disk) are one folder;
// one path that leads elsewhere once a disk is unmounted (to the folder beneath its mount point)
// is another folder.

#include <cstddef>
#include <functional>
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
// that is not there yet is judged by the nearest folder above it that is. The walk up through
// ".." finds `folder` through a second mount of a disk or a folder above it.
bool IsSameOrInside(const std::string& path, const FolderIdentity& folder);
// The same for the folder at the path `folder`, which also tells a second mount of a folder
// inside `folder` (a bind mount of one of its sub-folders elsewhere), where the walk up leaves
// the disk at the second mount's place: both are placed on their file system by the system's
// list of mounts, and `path` is inside when its place there lies under the place of `folder`.
bool IsSameOrInside(const std::string& path, const std::string& folder);

// The nearest folder of `path` that is there: `path` itself, or the folder above it that is.
// Empty when there is none.
std::string NearestExistingFolder(const std::string& path);

// Makes the folder `relative` ('/'-separated; every folder on the way that is missing too)
// inside the folder open as `base`, through it: never elsewhere, whatever any path leads to
// meanwhile. The folder made (or found there) in `made`. 0, or the system's error number.
int MakeFoldersInside(int base, const std::string& relative, FolderIdentity& made);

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
    // The folder open, for the calls that take a folder (openat); -1 when it could not be opened.
    int fd() const { return fd_; }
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

// A file read or written whole, by the system's calls alone: never through SQLite, whose files
// are reached by the text of their path even when opened through a folder held open, so that a
// disk unmounted in the middle sends the rest to the folder beneath its mount point.
enum class FileBytesStep { Open, Read, Write };
// Asked before such a file is opened and before each read or write of its bytes, with the name
// (or path) it is opened by: a system error number makes that step fail with it, 0 lets it go
// on. Tests put one here, to fail a step as a disk would or to unplug a disk at that moment.
extern std::function<int(const std::string& file, FileBytesStep step)> gFileBytesStep;
// What became of a file read whole.
enum class WholeFile {
    Read,      // every byte is in `bytes`
    Failed,    // a system call failed: its error number is in `error` (ENOENT: nothing there)
    NotAFile,  // something there that is not a regular file (a folder, a named pipe, a device,
               // a socket, or a link to one; a link that leads round to itself): refused at
               // once, nothing opened, read or waited for
    TooLarge,  // larger than `largest`: refused before anything was read into memory
};
// Reads the whole file `name` of the folder open as `folder` (AT_FDCWD: `name` is a path) into
// `bytes`. The file is opened without waiting (a named pipe with no writer would otherwise hold
// the program until someone writes into it) and asked what it is before it is read; `size`
// tells its size once it is known. A file that grows past `largest` while it is read counts
// as too large too. Memory that cannot be had for it is ENOMEM, never the program's end.
WholeFile ReadWholeFile(int folder, const std::string& name, std::string& bytes, int& error,
                        unsigned long long largest, unsigned long long& size);
// Writes `size` bytes as the file `name` of the folder open as `folder` (AT_FDCWD: a path),
// made anew or emptied first; not flushed. False with the system's error number in `error`
// (ENOSPC for a write that took nothing); what was written then stays for the caller to remove.
bool WriteWholeFile(int folder, const std::string& name, const void* data, size_t size,
                    int& error);
