#include "platform/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
constexpr std::size_t READ_STEP = 64 * 1024;  // bytes asked for at a time once the known size is read

RegularFile::Result fromError(int code) {
    RegularFile::Result result;
    result.status = code == ENOENT ? RegularFile::Status::missing : RegularFile::Status::failed;
    if (code != ENOENT) result.problem = std::strerror(code);
    return result;
}

RegularFile::Result refused(const std::string& problem, RegularFile::Status status = RegularFile::Status::refused) {
    RegularFile::Result result;
    result.status = status;
    result.problem = problem;
    return result;
}

std::string tooLarge(std::uintmax_t size, std::uintmax_t maxBytes) {
    return "too large (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) + ")";
}

// Ok for a regular file within the bound, else the refusal.
RegularFile::Result judge(const struct stat& info, std::uintmax_t maxBytes) {
    if (!S_ISREG(info.st_mode))
        return refused(std::string("not a regular file (") + RegularFile::kindOf(info.st_mode) + ")",
                       S_ISDIR(info.st_mode) ? RegularFile::Status::failed : RegularFile::Status::refused);
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (size > maxBytes) return refused(tooLarge(size, maxBytes));
    RegularFile::Result result;
    result.status = RegularFile::Status::ok;
    return result;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return _fd; }

private:
    int _fd;
};
}  // namespace

const char* RegularFile::kindOf(unsigned mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "of an unknown kind";
}

RegularFile::Result RegularFile::check(const std::string& path, std::uintmax_t maxBytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return fromError(errno);
    return judge(info, maxBytes);
}

RegularFile::Result RegularFile::read(const std::string& path, std::uintmax_t maxBytes) {
    // Looked at before it is opened, so a device is never opened at all.
    Result result = check(path, maxBytes);
    if (result.status != Status::ok) return result;
    // Without O_NONBLOCK, opening a FIFO that replaced the file since would wait for a writer.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return fromError(errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return fromError(errno);
    result = judge(info, maxBytes);
    if (result.status != Status::ok) return result;

    // The known size and one byte more, which shows a file that grew past what was looked at.
    std::string& text = result.text;
    text.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t used = 0;
    for (;;) {
        if (used == text.size()) text.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(used + READ_STEP, maxBytes + 1)));
        const ssize_t n = ::read(fd.get(), text.data() + used, text.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fromError(errno);
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
        if (used > maxBytes) return refused(tooLarge(used, maxBytes));
    }
    text.resize(used);
    return result;
}

}  // namespace platform
