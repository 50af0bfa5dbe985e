// Asset files are read only when they are regular files within the bound of their kind; anything
// else is refused at once, naming the file, instead of hanging or filling memory.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/user/TempWorkDir.h"
#include "platform/Assets.h"
#include "platform/RegularFile.h"
#include "support/NonRegularFiles.h"

namespace {

using platform::RegularFile;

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
        // Images, sounds and fonts are opened by their libraries, after the same look.
        {"sounds/music.ogg", testsupport::makeFifo, "sounds/music.ogg: not a regular file (a FIFO)"},
        {"spritesheets/GameUI.png", testsupport::linkToZero, "spritesheets/GameUI.png: not a regular file"},
        {"fonts/Comfortaa-Bold.ttf", testsupport::sparseFile(RegularFile::MAX_MEDIA_BYTES + 1),
         "fonts/Comfortaa-Bold.ttf: too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempWorkDir dir;
        const std::string previousRoot = platform::Assets::root();
        platform::Assets::setRoot(dir.path().string());
        std::filesystem::create_directories(std::filesystem::path(c.file).parent_path());
        c.make(c.file);
        const std::string extension = std::filesystem::path(c.file).extension().string();
        const bool media = extension == ".ogg" || extension == ".png" || extension == ".ttf";
        std::string message;
        try {
            if (media) {
                platform::Assets::mediaPath(c.file);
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
