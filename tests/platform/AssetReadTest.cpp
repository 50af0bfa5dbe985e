// Asset files are read only when they are regular files within the bound of their kind; anything
// else is refused at once, naming the file, instead of hanging or filling memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "framework/user/TempWorkDir.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/PngImage.h"
#include "platform/RegularFile.h"
#include "platform/Sound.h"
#include "platform/TextField.h"
#include "support/NonRegularFiles.h"

namespace {

using platform::RegularFile;

// A shipped asset, copied.
testsupport::MakeFile shipped(const std::string& relativePath) {
    return [relativePath](const std::string& path) {
        std::filesystem::copy_file(std::string(MURKWIGGLE_ASSET_ROOT) + "/" + relativePath, path);
    };
}

// The start of a PNG whose header declares width x height: a few bytes that would decode to
// gigabytes.
testsupport::MakeFile pngDeclaring(std::uint32_t width, std::uint32_t height) {
    return [width, height](const std::string& path) {
        std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (std::uint32_t value : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
        bytes += std::string("\x08\x06\0\0\0", 5) + std::string(1024, '\0');
        std::ofstream(path, std::ios::binary) << bytes;
    };
}

TEST(AssetRead, OnlyRegularFilesWithinTheirBoundAreRead) {
    struct Case {
        const char* file;
        testsupport::MakeFile make;
        std::string refusal;  // empty: read
    };
    const std::string over = std::to_string(RegularFile::MAX_XML_BYTES + 1);
    const Case cases[] = {
        {"level/Levels.xml", testsupport::makeFifo, "level/Levels.xml: not a regular file (a FIFO)"},
        {"config/Version.txt", testsupport::linkToZero, "config/Version.txt: not a regular file (a character device)"},
        {"config/tutorials.xml", testsupport::makeFolder, "config/tutorials.xml: not a regular file (a folder)"},
        {"level/Levels.xml", testsupport::sparseFile(RegularFile::MAX_XML_BYTES + 1),
         "level/Levels.xml: too large (" + over + " bytes, at most " + std::to_string(RegularFile::MAX_XML_BYTES) + ")"},
        {"spine/home/skeleton.json", testsupport::sparseFile(RegularFile::MAX_TEXT_BYTES + 1),
         "spine/home/skeleton.json: too large"},
        {"config/Version.txt", testsupport::sparseFile(RegularFile::MAX_TEXT_BYTES), ""},
        // Images, sounds and fonts are read the same way, then decoded from memory by their
        // libraries once what they decode to is known to be bounded.
        {"sounds/music.ogg", testsupport::makeFifo, "sounds/music.ogg: not a regular file (a FIFO)"},
        {"sounds/music.ogg", testsupport::sparseFile(RegularFile::MAX_SOUND_BYTES + 1), "sounds/music.ogg: too large"},
        {"sounds/bump.ogg", shipped("sounds/music.ogg"), "sounds/bump.ogg: too long for an effect (up to "},
        {"sounds/bump.ogg", shipped("sounds/win.ogg"), ""},
        {"spritesheets/GameUI.png", testsupport::linkToZero, "spritesheets/GameUI.png: not a regular file"},
        {"spritesheets/GameUI.png", pngDeclaring(16384, 16384),
         "spritesheets/GameUI.png: too many pixels (16384 x 16384, at most " + std::to_string(platform::PngImage::MAX_PIXELS) + ")"},
        {"spritesheets/GameUI.png", shipped("spritesheets/GameUI.png"), ""},
        {"fonts/Comfortaa-Bold.ttf", testsupport::makeFifo, "fonts/Comfortaa-Bold.ttf: not a regular file (a FIFO)"},
        {"fonts/Comfortaa-Bold.ttf", testsupport::sparseFile(RegularFile::MAX_MEDIA_BYTES + 1),
         "fonts/Comfortaa-Bold.ttf: too large"},
        {"fonts/Comfortaa-Bold.ttf", shipped("fonts/Comfortaa-Bold.ttf"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempWorkDir dir;
        const std::string previousRoot = platform::Assets::root();
        platform::Assets::setRoot(dir.path().string());
        std::filesystem::create_directories(std::filesystem::path(c.file).parent_path());
        c.make(c.file);
        const std::string extension = std::filesystem::path(c.file).extension().string();
        std::string message;
        try {
            if (extension == ".ogg") {
                if (std::string(c.file) == "sounds/music.ogg") platform::Sound::loadMusic(c.file);
                else platform::Sound::loadEffect(c.file);
            } else if (extension == ".png") {
                EXPECT_GT(platform::BitmapData::fromAsset(c.file)->width(), 0);
            } else if (extension == ".ttf") {
                platform::Font::registerFont(c.file);
            } else {
                const std::string text = platform::Assets::getText(c.file);
                EXPECT_EQ(text.size(), std::filesystem::file_size(c.file));
            }
        } catch (const platform::AssetError& e) {
            message = e.what();
        }
        platform::Assets::setRoot(previousRoot);
        if (c.refusal.empty()) EXPECT_EQ(message, "");
        else EXPECT_EQ(message.rfind(c.refusal, 0), 0u) << message;
    }
}

// A file's size as the system reports it is not trusted: reading stops at the bound whatever it
// said (files under /proc report 0 bytes).
TEST(AssetRead, TheBoundHoldsForFilesLongerThanTheyReport) {
    EXPECT_EQ(RegularFile::read("/proc/self/status", RegularFile::MAX_TEXT_BYTES).status, RegularFile::Status::ok);
    const RegularFile::Result cut = RegularFile::read("/proc/self/status", 10);
    EXPECT_EQ(cut.status, RegularFile::Status::refused);
    EXPECT_EQ(cut.problem.rfind("too large", 0), 0u) << cut.problem;
}

}  // namespace
