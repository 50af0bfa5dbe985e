#pragma once
// Runs a test inside a fresh temporary working directory and restores the old one after,
// so the save file the code writes into the working directory never touches the checkout.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

class TempWorkDir {
public:
    TempWorkDir() : _previous(std::filesystem::current_path()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "murkwiggle-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        _path = pattern;
        std::filesystem::current_path(_path);
    }
    ~TempWorkDir() {
        std::filesystem::current_path(_previous);
        std::error_code ec;
        std::filesystem::permissions(_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(_path, ec);
    }
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _previous;
    std::filesystem::path _path;
};
