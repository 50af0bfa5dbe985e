#pragma once
// Things a player or a broken install can leave where the game expects a file: a FIFO, a link
// to a device that never ends, a folder, and a file past a size bound (sparse, so it takes no
// disk space).
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>

namespace testsupport {

using MakeFile = std::function<void(const std::string& path)>;

inline void makeFifo(const std::string& path) {
    if (::mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("mkfifo " + path + " failed");
}

inline void linkToZero(const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); }

inline void makeFolder(const std::string& path) { std::filesystem::create_directory(path); }

inline MakeFile sparseFile(std::uintmax_t bytes) {
    return [bytes](const std::string& path) {
        std::ofstream(path, std::ios::binary).close();
        std::filesystem::resize_file(path, bytes);
    };
}

}  // namespace testsupport
