// A shipped file that is missing or broken stops the start-up with an error naming it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ChildProcess.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A copy of the game's asset folder made of links, with one file replaced or left out.
void linkAssets(const fs::path& from, const fs::path& to, const std::string& changed, const char* content) {
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        const fs::path relative = fs::relative(entry.path(), from);
        if (entry.is_directory()) {
            fs::create_directories(to / relative);
        } else if (relative.generic_string() != changed) {
            fs::create_symlink(entry.path(), to / relative);
        } else if (content != nullptr) {
            std::ofstream(to / relative) << content;
        }
    }
}

TEST(StartUpFailure, ABrokenOrMissingSheetEndsTheRunWithItsName) {
    struct Case {
        const char* file;
        const char* content;  // null: left out
        const char* message;
    };
    const Case cases[] = {
        {"spritesheets/GameUI.png", "not a picture", "Error : spritesheets/GameUI.png: "},
        {"spritesheets/bitmapFont.xml", nullptr, "Error : spritesheets/bitmapFont.xml: file not found"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir work;
        testsupport::TempDir assets;
        linkAssets(MURKWIGGLE_ASSET_ROOT, assets.path(), c.file, c.content);
        const auto result = testsupport::runChild(MURKWIGGLE_EXE,
                                                  {{"SDL_VIDEODRIVER", "dummy"},
                                                   {"SDL_AUDIODRIVER", "dummy"},
                                                   {"MURKWIGGLE_EXIT_AFTER_FRAMES", "600"},
                                                   {"MURKWIGGLE_ASSETS", assets.path()},
                                                   {"MURKWIGGLE_STATS_ACCOUNT", ""}},
                                                  work.path(), 60s);
        ASSERT_FALSE(result.timedOut) << c.file;
        EXPECT_EQ(result.status, 255) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

}  // namespace
