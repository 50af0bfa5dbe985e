// A shipped file that is missing or broken stops the start-up with an error naming it.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "LinkedAssets.h"

namespace {

using namespace std::chrono_literals;

TEST(StartUpFailure, ABrokenOrMissingSheetEndsTheRunWithItsName) {
    struct Case {
        const char* file;
        std::optional<std::string> content;  // none: left out
        const char* message;
    };
    const Case cases[] = {
        {"spritesheets/GameUI.png", "not a picture", "Error : spritesheets/GameUI.png: "},
        {"spritesheets/bitmapFont.xml", std::nullopt, "Error : spritesheets/bitmapFont.xml: file not found"},
        {"spine/home/skeleton.json", R"({"bones":)" + std::string(70000, '[') + std::string(70000, ']') + R"(,"slots":[]})",
         "Error : spine/home/skeleton.json: nested too deep"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir work;
        testsupport::LinkedAssets assets({{c.file, c.content}});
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
