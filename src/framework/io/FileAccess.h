#pragma once
// Whole-file text reads and writes relative to the working directory.
#include <cstdint>
#include <string>

#include "platform/RegularFile.h"

namespace qw {

class FileAccess {
public:
    FileAccess() = delete;

    static const std::string LOAD_FAIL_MESSAGE;  // "File not found"

    // refused: a FIFO, a device or a socket stands there (or a link to one), or a file past the
    // bound; it is never read. A folder is a failure, like a file that cannot be read.
    enum class ReadStatus { ok, missing, refused, failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::missing;
        std::string text;   // the content when ok
        std::string error;  // "<file>: <why>", when refused or failed
    };

    // Distinguishes a file that is not there from one that cannot be read, so callers never
    // mistake a read error for a fresh start.
    static ReadResult read(const std::string& path, const std::string& fileName,
                           std::uintmax_t maxBytes = platform::RegularFile::MAX_TEXT_BYTES);

    // The content of path + fileName (plain concatenation); LOAD_FAIL_MESSAGE when the file
    // does not exist. Anything else that is not read throws std::runtime_error.
    static std::string readAFile(const std::string& path, const std::string& fileName);

    // Replaces path + fileName with content, byte for byte. The new text goes to a temporary
    // file beside the target, is flushed to disk, then renamed over the target, so the file
    // holds either the old or the new content, never part of one. The temporary gets a fresh
    // name each time and is only ever created, so nothing left or planted beside the file (a
    // folder, a link) can stop a save or send it elsewhere. A non-empty path that does not
    // exist, or any failed step, gives false with a trace line; the old file is untouched.
    static bool saveAFile(const std::string& path, const std::string& fileName, const std::string& content);

    // Whether name (a bare file name) is one saveAFile gives its temporaries for fileName:
    // fileName + ".tmp." + six letters or digits, or the plain fileName + ".tmp" of older builds.
    static bool isTemporaryName(const std::string& fileName, const std::string& name);
    // Removes the temporaries that saves cut short (a kill, a power cut) left beside the file:
    // regular files only, never through a link, never a folder, never one a save still writes
    // (saveAFile locks its temporary, in whichever process); the file itself is never touched.
    // Gives how many were removed; a failed removal is a trace line.
    static int removeStaleTemporaries(const std::string& path, const std::string& fileName);
};

}  // namespace qw
