#include "framework/io/FileAccess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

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
    const std::string temporary = temporaryName(path, fileName);
    auto fail = [&](const std::string& step, int code) {
        platform::trace("Could not save " + target + ": " + step + ": " + errorText(code));
        return false;
    };

    // The temporary is always a fresh file of our own: whatever is left under its name (a save
    // cut short, or a link planted there) is removed first and the file is only ever created, so
    // a save never writes through a link into another file. Anything that cannot be removed makes
    // the create fail, and the save with it.
    ::unlink(temporary.c_str());
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create " + temporary, errno);
    if (!writeAll(fd, content) || ::fsync(fd) != 0) {
        int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail("write " + temporary, code);
    }
    if (::close(fd) != 0) {
        int code = errno;
        ::unlink(temporary.c_str());
        return fail("close " + temporary, code);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        int code = errno;
        ::unlink(temporary.c_str());
        return fail("rename " + temporary, code);
    }
    // Make the rename itself durable; the data is already safe if this fails.
    int dir = ::open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

std::string FileAccess::temporaryName(const std::string& path, const std::string& fileName) {
    return path + fileName + ".tmp";
}

bool FileAccess::removeStaleTemporary(const std::string& path, const std::string& fileName) {
    const std::string temporary = temporaryName(path, fileName);
    if (::unlink(temporary.c_str()) == 0) {
        platform::trace("Removed " + temporary + ", left by a save that was cut short");
        return true;
    }
    if (errno != ENOENT) platform::trace("Could not remove " + temporary + ": " + errorText(errno));
    return false;
}

}  // namespace qw
