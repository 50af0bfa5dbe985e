#include "framework/io/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/Immortal.h"
#include "platform/RegularFile.h"

namespace qw {

namespace {
using Key = std::pair<unsigned long long, unsigned long long>;  // device, inode of the lock file

// The locks this process holds, so a second holder shares the first one's lock (a flock taken
// through a second descriptor would be refused, even in the same process). Counted under the
// mutex: the last holder closes the descriptor before anyone can take the lock afresh.
struct Held {
    std::string path;  // absolute, as the lock was taken
    int fd = -1;
    int holders = 0;
};
struct Registry {
    std::mutex mutex;
    std::map<Key, Held> locks;
};
Registry& registry() {
    static platform::Immortal<Registry> held;
    return *held;
}

// The path a later holder names the same file by; as given when the working folder is gone.
std::string absolutePath(const std::string& lockFile) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(lockFile, error);
    return error ? lockFile : path.lexically_normal().string();
}

FolderLock::Result failure(const std::string& lockFile, const std::string& why) {
    FolderLock::Result result;
    result.status = FolderLock::Status::failed;
    result.error = lockFile + ": " + why;
    return result;
}
}  // namespace

FolderLock::Result FolderLock::take(const std::string& lockFile) {
    Registry& held = registry();
    const std::string path = absolutePath(lockFile);
    Result result;
    const auto holding = [&result](const Key& key, Held& lock) {
        ++lock.holders;
        result.status = Status::held;
        result.lock.reset(new FolderLock(key.first, key.second));
        return std::move(result);
    };
    {
        std::lock_guard<std::mutex> guard(held.mutex);
        for (auto& [key, lock] : held.locks)
            if (lock.path == path) return holding(key, lock);
    }
    // Looked at first so that a device planted there is never opened; the open neither follows
    // a link nor waits on a FIFO put there since.
    struct stat info {};
    if (::lstat(lockFile.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        return failure(lockFile, std::string("not a regular file (") + platform::RegularFile::kindOf(info.st_mode) + ")");
    constexpr int OPEN_FLAGS = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // Opened for writing where it can be: over NFS a flock is a byte-range lock, which needs it.
    // Elsewhere flock needs only a descriptor, so a file the player may only read locks as well.
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | OPEN_FLAGS, 0644);
    if (fd < 0) {
        const int writeError = errno;
        fd = ::open(lockFile.c_str(), O_RDONLY | OPEN_FLAGS);
        if (fd < 0)
            return failure(lockFile, writeError == ELOOP ? "not a regular file (a link)" : std::strerror(writeError));
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const std::string why = std::string("not a regular file (") + platform::RegularFile::kindOf(info.st_mode) + ")";
        ::close(fd);
        return failure(lockFile, why);
    }
    const Key key{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};

    std::lock_guard<std::mutex> guard(held.mutex);
    auto it = held.locks.find(key);
    if (it != held.locks.end()) {
        ::close(fd);  // closing a second descriptor leaves the flock of the first alone
    } else {
        int code = 0;
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            code = errno;
            if (code != EINTR) break;
            code = 0;
        }
        if (code != 0) {
            ::close(fd);
            if (code == EWOULDBLOCK) {
                result.status = Status::taken;
                return result;
            }
            return failure(lockFile, std::strerror(code));
        }
        it = held.locks.emplace(key, Held{path, fd, 0}).first;
    }
    return holding(key, it->second);
}

FolderLock::~FolderLock() {
    Registry& held = registry();
    std::lock_guard<std::mutex> guard(held.mutex);
    const auto it = held.locks.find({_device, _inode});
    if (it == held.locks.end() || --it->second.holders > 0) return;
    ::close(it->second.fd);
    held.locks.erase(it);
}

}  // namespace qw
