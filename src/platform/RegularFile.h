#pragma once
// The one way files from outside the program are read: only regular files, and only up to a
// bound for their kind, so a device, a FIFO or a huge file is refused at once instead of hanging
// start-up or filling memory. Links are followed to regular files only.
#include <cstdint>
#include <string>

namespace platform {

class RegularFile {
public:
    // Bounds per kind, far above anything the game ships or writes: the largest shipped XML is
    // 124 KB and a save with every level played 8 KB; the largest other text (a skeleton file)
    // 49 KB; the largest image 4.8 MB, sound 0.5 MB and font 1.7 MB.
    static constexpr std::uintmax_t MAX_XML_BYTES = 16 * 1024 * 1024;    // bytes: XML documents, the save
    static constexpr std::uintmax_t MAX_TEXT_BYTES = 4 * 1024 * 1024;    // bytes: JSON and plain text
    static constexpr std::uintmax_t MAX_MEDIA_BYTES = 64 * 1024 * 1024;  // bytes: images, fonts
    // Opening a music grows faster than its size once junk follows the sound: within this bound
    // the worst measured took 0.16 s (8 MB: 0.8 s).
    static constexpr std::uintmax_t MAX_SOUND_BYTES = 4 * 1024 * 1024;  // bytes: music and effects

    enum class Status {
        ok,
        missing,  // nothing at the path (or a link to nothing)
        refused,  // a FIFO, a device or a socket (or a link to one), or a file past the bound
        failed,   // there, but not readable: the system said no, or it is a folder (which may
                  // hold anything, so callers leave it alone as they would an unreadable file)
    };
    struct Result {
        Status status = Status::missing;
        std::string text;     // the whole content when ok
        std::string problem;  // why, when refused or failed; without the file's name

        // The problem, or "file not found" when missing.
        std::string why() const { return status == Status::missing ? "file not found" : problem; }
    };

    // The whole content of path. A FIFO never blocks the call: it is seen for what it is first.
    static Result read(const std::string& path, std::uintmax_t maxBytes);
    // The same checks without reading, for a look at a file before it is needed; text stays empty.
    static Result check(const std::string& path, std::uintmax_t maxBytes);
    // What a file of this mode (st_mode) is, as the refusals name it: "a FIFO", "a folder", ...
    static const char* kindOf(unsigned mode);
};

}  // namespace platform
