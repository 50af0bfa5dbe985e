// A player's way through the game beyond playing levels in a row: a level by the keyboard alone
// and by the pad alone (a death and its retry, fast forward, pause, a restart half-way, the
// exit), and leaving a level for the level select to change group and language.
#if __has_include("game/game/GameSystem.h")
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "e2e/support/GameData.h"
#include "e2e/support/GameDriver.h"
#include "e2e/support/GameLook.h"
#include "e2e/support/LevelPlayer.h"
#include "game/Localisation.h"
#include "game/game/GameSystem.h"
#include "game/game/LevelCore.h"
#include "game/game/PauseData.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/TileInfo.h"
#include "game/game/level/TileLetters.h"
#include "game/game/ui/UIView.h"
#include "game/game/ui/pause/PausePanel.h"
#include "game/screens/SettingsPanelView.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;
using Control = LevelPlayer::Control;


// Level 1-05: its arrow on the way in walks the glub into a hole unless a switch is clicked.
constexpr int LEVEL = 4;
const char* const kSolution = "60 pick 3 1; 80 put 3 3; 280 click 6 2; 340 ff on";

class OneDevice : public ::testing::TestWithParam<Device> {};

TEST_P(OneDevice, DeathRetryFastForwardPauseRestartAndExit) {
    const Device device = GetParam();
    WorkDir dir;
    seedSave(dir.saveFile(), LEVEL);
    GameDriver driver;
    GameLook look(driver);
    LevelPlayer player(driver, look);
    ASSERT_TRUE(look.enterPlay(device == Device::Joypad));
    ASSERT_EQ(look.levelIndex(), LEVEL);

    // Left alone the glub dies; the death panel's first choice is the retry.
    const PlayOutcome lost = player.play("", device, 3000);
    ASSERT_EQ(lost.result, PlayOutcome::Died) << lost.describe();
    ASSERT_TRUE(player.waitForPanel(false));
    player.tap(device, Control::Action);
    game::LevelCore* core = &player.game()->core();
    ASSERT_TRUE(driver.waitFor("the retry", [&] { return !core->pauseData().isPaused && core->pauseData().isPreGamePaused; }, 300));

    // Half-way: the arrow placed and the glub under way.
    const PlayOutcome begun = player.play(kSolution, device, 40);
    ASSERT_EQ(begun.result, PlayOutcome::Unfinished) << begun.describe();
    const auto movable = [&](int x, int y) { return game::TileLetters::isMovablePiece(core->levelData().getTile(x, y)->tileName); };
    ASSERT_TRUE(!movable(3, 1) && movable(3, 3)) << "the arrow did not move";

    // Fast forward runs five steps a frame while held, one without.
    const auto stepsOver = [&](int frames) {
        const long long before = core->stepCount();
        driver.step(frames);
        return core->stepCount() - before;
    };
    player.hold(device, Control::FastForward, true);
    driver.step();
    EXPECT_EQ(stepsOver(10), 50) << "fast forward held";
    player.hold(device, Control::FastForward, false);
    driver.step();
    EXPECT_EQ(stepsOver(10), 10) << "fast forward let go";

    // Pause holds the level still; the menu input again goes on.
    player.tap(device, Control::Menu);
    ASSERT_TRUE(player.waitForPanel(false));
    EXPECT_EQ(stepsOver(30), 0) << "paused";
    player.tap(device, Control::Menu);
    EXPECT_GT(stepsOver(10), 0) << "unpaused";

    // Pause, then restart: the level is as built again and waits for the first input.
    player.tap(device, Control::Menu);
    ASSERT_TRUE(player.waitForPanel(false));
    player.tap(device, Control::Action);
    ASSERT_TRUE(driver.waitFor("the restart", [&] { return !core->pauseData().isPaused && core->pauseData().isPreGamePaused; }, 300));
    EXPECT_EQ(&player.game()->core(), core) << "a restart keeps the level in place";
    EXPECT_TRUE(movable(3, 1) && !movable(3, 3)) << "the arrow is back where it was built";

    const PlayOutcome won = player.play(kSolution, device);
    ASSERT_EQ(won.result, PlayOutcome::Cleared) << won.describe();
    bool cutScene = false;
    ASSERT_TRUE(player.waitForPanel(true, &cutScene));
    EXPECT_TRUE(cutScene) << "the clearing cut scene";
}

INSTANTIATE_TEST_SUITE_P(KeyboardAndPad, OneDevice, ::testing::Values(Device::Keyboard, Device::Joypad),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(deviceName(info.param)); });

// From a level in the third group, out to the level select, down a group and into play there;
// out again, the settings panel changes the language, and the next level speaks it.
TEST(Journey, LevelSelectToAnotherGroupAndLanguageChangedMidGame) {
    constexpr int START = 20;
    WorkDir dir;
    seedSave(dir.saveFile(), START);
    GameDriver driver;
    GameLook look(driver);
    LevelPlayer player(driver, look);
    ASSERT_TRUE(look.enterPlay());
    ASSERT_EQ(look.levelIndex(), START);

    const auto toLevelSelect = [&] {
        player.tap(Device::Joypad, Control::Menu);
        ASSERT_TRUE(player.waitForPanel(false));
        ASSERT_TRUE(player.clickPanelButton("menu"));
        ASSERT_TRUE(look.waitForScreen("levelSelect"));
    };
    toLevelSelect();
    if (HasFatalFailure()) return;
    driver.pressKey(SDLK_DOWN);  // the group below
    driver.step(30);
    ASSERT_TRUE(look.enterPlay());
    const int second = look.levelIndex();
    EXPECT_EQ(second / 10, START / 10 - 1) << "level " << second << " is not in the group below";
    pugi::xml_document save;
    ASSERT_TRUE(save.load_file(dir.saveFile().c_str()));
    EXPECT_EQ(save.child("data").child("levels").attribute("lastplayed").as_int(-1), second);

    const std::string englishName = game::Localisation::levelNames.at(second);
    toLevelSelect();
    if (HasFatalFailure()) return;
    // The settings by keys: the menu key opens them on music; down twice is the language.
    driver.pressKey(SDLK_ESCAPE);
    ASSERT_TRUE(driver.waitFor("the settings panel", [] { return game::SettingsPanelView::isPanelOpen; }, 120));
    driver.step(30);
    driver.pressKey(SDLK_DOWN);
    driver.pressKey(SDLK_DOWN);
    driver.pressKey(SDLK_SPACE);
    EXPECT_EQ(game::Localisation::language, "es");
    driver.pressKey(SDLK_ESCAPE);
    ASSERT_TRUE(driver.waitFor("the settings to close", [] { return !game::SettingsPanelView::isPanelOpen; }, 120));
    ASSERT_TRUE(save.load_file(dir.saveFile().c_str()));
    EXPECT_STREQ(save.child("data").child("options").child("language").attribute("current").value(), "es");

    ASSERT_TRUE(look.enterPlay());
    ASSERT_EQ(look.levelIndex(), second);
    const std::string spanishName = game::Localisation::levelNames.at(second);
    EXPECT_NE(spanishName, englishName);
    player.tap(Device::Keyboard, Control::Menu);
    ASSERT_TRUE(player.waitForPanel(false));
    const std::string shown = player.game()->interfaceView().pausePanel().levelName();
    EXPECT_NE(shown.find(spanishName), std::string::npos) << "the pause panel shows \"" << shown << "\"";
}

}  // namespace
#endif
