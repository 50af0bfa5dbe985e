#pragma once
// Shared set-up of the fuzz targets that read files: a scratch folder in memory (/dev/shm) with a
// working directory for the save and an asset root made of links to the game's own assets. Each input is written as a real file and read back through the game's own
// reader, so the file checks are fuzzed with the parsing behind them. Trace lines are dropped.
//
// Three inputs stand for what no input can be: "@fifo" makes a FIFO, "@zero" a link to
// /dev/zero and "@huge" a sparse file past every size bound (fuzz/corpus/files/ holds them).
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Assets.h"
#include "platform/Trace.h"

namespace fuzzsupport {

class FuzzScratch {
public:
    FuzzScratch() {
        namespace fs = std::filesystem;
        std::string pattern = "/dev/shm/murkwiggle-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        _path = pattern;
        const fs::path from = MURKWIGGLE_ASSET_ROOT;
        const fs::path to = _path / "assets";
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            const fs::path relative = fs::relative(entry.path(), from);
            if (entry.is_directory()) fs::create_directories(to / relative);
            else fs::create_symlink(entry.path(), to / relative);
        }
        _work = _path / "work";
        fs::create_directories(_work);
        platform::Assets::setRoot(to.string());
        platform::setTraceSink([](const std::string&) {});
    }
    ~FuzzScratch() {
        std::error_code ignored;
        std::filesystem::current_path("/", ignored);
        std::filesystem::remove_all(_path, ignored);
    }
    FuzzScratch(const FuzzScratch&) = delete;
    FuzzScratch& operator=(const FuzzScratch&) = delete;

    // Replaces an asset (a link to the shipped file at first) with the input.
    void writeAsset(const std::string& relativePath, const std::uint8_t* bytes, std::size_t size) const {
        write(_path / "assets" / relativePath, bytes, size);
    }
    // Empties the working directory, then writes the input there under fileName.
    void writeWork(const std::string& fileName, const std::uint8_t* bytes, std::size_t size) const {
        for (const auto& entry : std::filesystem::directory_iterator(_work)) std::filesystem::remove_all(entry.path());
        write(_work / fileName, bytes, size);
    }

    // Makes the scratch working directory current while it lives; libFuzzer's own paths may be
    // relative to the one before.
    class InWork {
    public:
        explicit InWork(const FuzzScratch& scratch) : _previous(std::filesystem::current_path()) {
            std::filesystem::current_path(scratch._work);
        }
        ~InWork() { std::filesystem::current_path(_previous); }
        InWork(const InWork&) = delete;
        InWork& operator=(const InWork&) = delete;

    private:
        std::filesystem::path _previous;
    };

private:
    static constexpr std::uintmax_t HUGE_BYTES = 64 * 1024 * 1024 + 1;  // past every reader's bound

    static void write(const std::filesystem::path& file, const std::uint8_t* bytes, std::size_t size) {
        std::filesystem::remove(file);
        const std::string text(reinterpret_cast<const char*>(bytes), size);
        if (text == "@fifo") {
            if (::mkfifo(file.c_str(), 0644) != 0) std::abort();
        } else if (text == "@zero") {
            std::filesystem::create_symlink("/dev/zero", file);
        } else {
            std::ofstream(file, std::ios::binary) << (text == "@huge" ? std::string() : text);
            if (text == "@huge") std::filesystem::resize_file(file, HUGE_BYTES);
        }
    }

    std::filesystem::path _path;
    std::filesystem::path _work;
};

}  // namespace fuzzsupport
