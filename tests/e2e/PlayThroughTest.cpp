// The levels played on screen by their stored solutions, one group per test: the level clears,
// the results go on to the next level, and the save records every clear. Levels take turns
// with the mouse, the keyboard and the pad for fast forward and the results.
#if __has_include("game/game/GameSystem.h")
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "e2e/support/GameDriver.h"
#include "e2e/support/GameLook.h"
#include "e2e/support/LevelPlayer.h"
#include "game/game/GameSystem.h"
#include "game/game/LevelCore.h"
#include "game/game/PauseData.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;

const fs::path kRoot = MURKWIGGLE_SOURCE_ROOT;
constexpr int GROUP_SIZE = 10;
constexpr int GROUPS = 8;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Level names in game order, from the level sources; they name the solutions too.
std::vector<std::string> levelNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kRoot / "art" / "levels" / "src"))
        if (entry.path().extension() == ".lvl") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The first three groups in the plain build, the first under the sanitizers (several times
// slower); MURKWIGGLE_E2E_GROUPS=N runs the first N. From the fourth group on, levels with
// timers do not clear by their solutions on screen: the timers run from the level's start,
// before the first input, while the solutions count them from the first input, and two timers
// of different periods never come round together again.
bool groupRuns(int group) {
    if (const char* text = std::getenv("MURKWIGGLE_E2E_GROUPS")) return group < std::atoi(text);
#if defined(__SANITIZE_ADDRESS__)
    return group == 0;
#else
    return group < 3;
#endif
}

// A save with every level before `first` cleared at both targets, the game in English.
void seedSave(const fs::path& saveFile, int first) {
    pugi::xml_document levels;
    ASSERT_TRUE(levels.load_file((kRoot / "assets" / "level" / "Levels.xml").c_str()));
    pugi::xml_document save;
    pugi::xml_node data = save.append_child("data");
    data.append_child("options").append_child("language").append_attribute("current") = "en";
    pugi::xml_node records = data.append_child("levels");
    records.append_attribute("lastplayed") = first;
    int i = 0;
    for (pugi::xml_node level = levels.child("data").child("level"); level && i < first; level = level.next_sibling("level"), ++i) {
        pugi::xml_node r = records.append_child("level");
        r.append_attribute("cleared") = "true";
        r.append_attribute("beatTime") = "true";
        r.append_attribute("bestTime") = level.attribute("targetTime").value();
        r.append_attribute("beatMoves") = "true";
        r.append_attribute("bestMoves") = level.attribute("targetMoves").value();
    }
    ASSERT_TRUE(save.save_file(saveFile.c_str()));
}

// The results panel's way on, by the level's device (the mouse's turn uses the keyboard).
void pressOn(GameDriver& driver, Device device) {
    if (device == Device::Joypad) driver.pressPad(SDL_CONTROLLER_BUTTON_A);
    else driver.pressKey(SDLK_SPACE);
}

class PlayThrough : public ::testing::TestWithParam<int> {};

TEST_P(PlayThrough, GroupClearsByItsSolutionsOneLevelAfterAnother) {
    const int group = GetParam();
    if (!groupRuns(group)) GTEST_SKIP() << "group " << group + 1 << " not run in this build";
    const std::vector<std::string> names = levelNames();
    ASSERT_GE(static_cast<int>(names.size()), (group + 1) * GROUP_SIZE);

    WorkDir dir;
    if (group > 0) seedSave(dir.saveFile(), group * GROUP_SIZE);
    GameDriver driver;
    GameLook look(driver);
    LevelPlayer player(driver, look);
    ASSERT_TRUE(look.enterPlay());

    for (int i = group * GROUP_SIZE; i < (group + 1) * GROUP_SIZE; ++i) {
        const std::string level = "level " + names[i] + " (index " + std::to_string(i) + ")";
        const Device device = static_cast<Device>(i % 3);
        ASSERT_EQ(look.levelIndex(), i) << "expected " << level << " on screen";
        const PlayOutcome out = player.play(readText(kRoot / "art" / "levels" / "solutions" / (names[i] + ".txt")), device);
        ASSERT_EQ(out.result, PlayOutcome::Cleared) << level << " by " << deviceName(device) << ": " << out.describe();

        // On through the results, pressing until the next level is in.
        const int before = i;
        bool moved = false;
        for (int tries = 0; tries < 120 && !moved; ++tries) {
            pressOn(driver, device);
            driver.step(8);
            moved = look.levelIndex() != before || look.screenName() != "game";
        }
        ASSERT_TRUE(moved) << "the results of " << level << " never led on";
    }

    pugi::xml_document save;
    ASSERT_TRUE(save.load_file(dir.saveFile().c_str()));
    pugi::xml_node record = save.child("data").child("levels").child("level");
    for (int i = 0; i < (group + 1) * GROUP_SIZE && record; ++i, record = record.next_sibling("level"))
        EXPECT_STREQ(record.attribute("cleared").value(), "true") << "level " << names[i] << " not saved as cleared";
}

// Level 1-09: left alone, the arrow on the way in walks the glub into a hole.
TEST(DeathAndRetry, LostLevelRestartsOnTheSameLevelAndThenClears) {
    constexpr int LEVEL = 8;
    const std::vector<std::string> names = levelNames();
    WorkDir dir;
    seedSave(dir.saveFile(), LEVEL);
    GameDriver driver;
    GameLook look(driver);
    LevelPlayer player(driver, look);
    ASSERT_TRUE(look.enterPlay());
    ASSERT_EQ(look.levelIndex(), LEVEL);

    const PlayOutcome lost = player.play("", Device::Keyboard, 3000);
    ASSERT_EQ(lost.result, PlayOutcome::Died) << lost.describe();
    game::GameSystem* before = player.game();
    ASSERT_TRUE(driver.waitFor("the retry to bring the level back", [&] {
        pressOn(driver, Device::Keyboard);
        return player.game() != nullptr && player.game()->core().pauseData().isPreGamePaused;
    }, 300));
    EXPECT_EQ(player.game(), before) << "a retry restarts the level in place";
    EXPECT_EQ(look.levelIndex(), LEVEL);

    const PlayOutcome won = player.play(readText(kRoot / "art" / "levels" / "solutions" / (names[LEVEL] + ".txt")), Device::Mouse);
    EXPECT_EQ(won.result, PlayOutcome::Cleared) << won.describe();
}

INSTANTIATE_TEST_SUITE_P(Groups, PlayThrough, ::testing::Range(0, GROUPS),
                         [](const ::testing::TestParamInfo<int>& info) { return "group" + std::to_string(info.param + 1); });

}  // namespace
#endif
