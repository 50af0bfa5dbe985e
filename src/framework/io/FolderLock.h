#pragma once
// One copy of the game at a time writes a folder's save: a copy holds an exclusive lock on a
// file beside the save for as long as it runs. The kernel drops the lock when the process ends,
// however it ends, so a killed copy never leaves the folder locked. Within one process the lock
// is shared: every holder of the same lock file gets the one lock, released with the last. A
// holder that names the file by the path the lock was taken by joins it without opening the file
// again, so it keeps the very lock taken first even if the file was replaced since.
#include <memory>
#include <string>

namespace qw {

class FolderLock {
public:
    enum class Status {
        held,   // this process holds the lock
        taken,  // another process holds it
        failed, // the lock file cannot be made or is not a regular file
    };
    struct Result {
        Status status = Status::failed;
        std::unique_ptr<FolderLock> lock;  // while held
        std::string error;                 // "<lock file>: <why>", when failed
    };

    // Takes the lock on lockFile (made when missing), never waiting for another process. A lock
    // file that can be read but not written (read-only, or another user's) locks all the same.
    static Result take(const std::string& lockFile);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    FolderLock(unsigned long long device, unsigned long long inode) : _device(device), _inode(inode) {}

    unsigned long long _device;
    unsigned long long _inode;
};

}  // namespace qw
