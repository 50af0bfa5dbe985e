#include "framework/io/FileAccess.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <mutex>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Immortal.h"
#include "platform/Trace.h"

namespace qw {

const std::string FileAccess::LOAD_FAIL_MESSAGE = "File not found";

namespace {
std::string errorText(int code) { return std::strerror(code); }

bool writeAll(int fd, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string directoryOf(const std::string& file) {
    auto slash = file.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return file.substr(0, slash);
}

std::string baseNameOf(const std::string& file) {
    auto slash = file.find_last_of('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// A temporary's name: the file's own, ".tmp." and a random tail (as mkstemp makes them, but
// created with the file's usual permissions rather than owner-only).
constexpr const char* TEMPORARY_MARK = ".tmp.";
constexpr std::size_t TEMPORARY_TAIL = 6;
constexpr int TEMPORARY_TRIES = 100;  // names already taken are skipped, up to this many
constexpr char TAIL_LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string randomTail() {
    unsigned char bytes[TEMPORARY_TAIL];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        // No entropy yet (early boot): any name not already there will do, creation is exclusive.
        static std::atomic<unsigned> counter{0};
        auto seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                    (static_cast<unsigned long long>(::getpid()) << 32) ^ ++counter;
        for (unsigned char& b : bytes) {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            b = static_cast<unsigned char>(seed >> 56);
        }
    }
    std::string tail;
    for (unsigned char b : bytes) tail += TAIL_LETTERS[b % (sizeof TAIL_LETTERS - 1)];
    return tail;
}

bool isTailLetter(char c) { return c != '\0' && std::strchr(TAIL_LETTERS, c) != nullptr; }

// Held by a save from the creation of its temporary until it holds the temporary's lock, and by
// the clean-up while it looks at one: in this process no clean-up sees a save's temporary in that
// moment, unlocked. (A clean-up in another process that does is noticed by the save, which then
// takes another name.)
std::mutex& creationMutex() {
    static platform::Immortal<std::mutex> mutex;
    return *mutex;
}

int flockRetried(int fd, int operation) {
    int result;
    do result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}
}  // namespace

FileAccess::ReadResult FileAccess::read(const std::string& path, const std::string& fileName, std::uintmax_t maxBytes) {
    const std::string file = path + fileName;
    platform::RegularFile::Result read = platform::RegularFile::read(file, maxBytes);
    ReadResult result;
    switch (read.status) {
        case platform::RegularFile::Status::ok: result.status = ReadStatus::ok; break;
        case platform::RegularFile::Status::missing: result.status = ReadStatus::missing; break;
        case platform::RegularFile::Status::refused: result.status = ReadStatus::refused; break;
        case platform::RegularFile::Status::failed: result.status = ReadStatus::failed; break;
    }
    result.text = std::move(read.text);
    if (!read.problem.empty()) result.error = file + ": " + read.problem;
    return result;
}

std::string FileAccess::readAFile(const std::string& path, const std::string& fileName) {
    ReadResult result = read(path, fileName);
    switch (result.status) {
        case ReadStatus::ok: return result.text;
        case ReadStatus::missing: return LOAD_FAIL_MESSAGE;
        case ReadStatus::refused:
        case ReadStatus::failed: break;
    }
    throw std::runtime_error(result.error);
}

bool FileAccess::saveAFile(const std::string& path, const std::string& fileName, const std::string& content) {
    struct stat info {};
    if (!path.empty() && ::stat(path.c_str(), &info) != 0) {
        platform::trace("Could not save " + path + fileName + ": folder " + path + " does not exist");
        return false;
    }
    const std::string target = path + fileName;
    auto fail = [&](const std::string& step, int code) {
        platform::trace("Could not save " + target + ": " + step + ": " + errorText(code));
        return false;
    };

    // The temporary is always a fresh file of our own under a name not yet taken: creation is
    // exclusive and never follows a link, so whatever is already beside the file (a save cut
    // short, a folder, a link planted there) is neither written through nor in the way.
    // It is locked while it is written, which tells a start-up clean-up that it is in use; one
    // removed before the lock was had is seen (no links left) and another name taken.
    std::string temporary;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < TEMPORARY_TRIES; ++tries) {
        temporary = target + TEMPORARY_MARK + randomTail();
        const std::lock_guard<std::mutex> creating(creationMutex());
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno != EEXIST) break;
            continue;
        }
        struct stat held {};
        if (flockRetried(fd, LOCK_EX) != 0 || ::fstat(fd, &held) != 0) {
            int code = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            return fail("lock " + temporary, code);
        }
        if (held.st_nlink == 0) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) return fail("create " + temporary, errno);
    if (!writeAll(fd, content) || ::fsync(fd) != 0) {
        int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail("write " + temporary, code);
    }
    // Renamed while still open: closing would drop the lock, and a clean-up could take the
    // temporary before the rename. The content is on disk already (fsync), so the close that
    // follows cannot lose it.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        int code = errno;
        ::unlink(temporary.c_str());
        ::close(fd);
        return fail("rename " + temporary, code);
    }
    ::close(fd);
    // Make the rename itself durable; the data is already safe if this fails.
    int dir = ::open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool FileAccess::isTemporaryName(const std::string& fileName, const std::string& name) {
    const std::string base = baseNameOf(fileName);
    const std::string fresh = base + TEMPORARY_MARK;
    if (name == base + ".tmp") return true;
    if (name.size() != fresh.size() + TEMPORARY_TAIL || name.compare(0, fresh.size(), fresh) != 0) return false;
    for (std::size_t i = fresh.size(); i < name.size(); ++i)
        if (!isTailLetter(name[i])) return false;
    return true;
}

int FileAccess::removeStaleTemporaries(const std::string& path, const std::string& fileName) {
    const std::string target = path + fileName;
    const std::string folder = directoryOf(target);
    const std::string shownFolder = target.substr(0, target.size() - baseNameOf(target).size());
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        platform::trace("Could not look for temporaries beside " + target + ": " + errorText(errno));
        return 0;
    }
    const int folderFd = ::dirfd(listing);
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (!isTemporaryName(target, name)) continue;
        // Only a regular file is ours; a link is not followed and a folder not entered. Should the
        // name change kind after this look, unlinkat still removes no more than the name itself.
        struct stat info {};
        if (::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode)) continue;
        // A save in progress holds a lock on its temporary (in this process or another): only
        // one nobody holds is left over. Held while unlinking, so no save can start on it meanwhile.
        const std::lock_guard<std::mutex> looking(creationMutex());
        const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {};
        const bool stale = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_ino == info.st_ino &&
                           opened.st_dev == info.st_dev && flockRetried(fd, LOCK_EX | LOCK_NB) == 0;
        const std::string shown = shownFolder + name;
        if (stale && ::unlinkat(folderFd, name.c_str(), 0) == 0) {
            platform::trace("Removed " + shown + ", left by a save that was cut short");
            ++removed;
        } else if (stale && errno != ENOENT) {
            platform::trace("Could not remove " + shown + ": " + errorText(errno));
        }
        ::close(fd);
    }
    ::closedir(listing);
    return removed;
}

}  // namespace qw
