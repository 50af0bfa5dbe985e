// The levels played on screen by their stored solutions, one group per test: each level clears,
// its cut scene plays, the results go on to the next level, and the save records every clear
// with the stars the solution earns. Levels take turns with the mouse, the keyboard and the pad.
#if __has_include("game/game/GameSystem.h")
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include <pugixml.hpp>

#include "e2e/support/GameData.h"
#include "e2e/support/GameDriver.h"
#include "e2e/support/GameLook.h"
#include "e2e/support/LevelPlayer.h"
#include "game/StarCounter.h"
#include "game/game/GameSystem.h"
#include "game/game/LevelCore.h"
#include "game/game/PauseData.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/ui/UIView.h"
#include "game/game/ui/pause/PausePanel.h"
#include "framework/spine/skeleton/Attachment.h"
#include "framework/spine/skeleton/Slot.h"
#include "framework/spine/skeleton/Skeleton.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;

const fs::path kRoot = MURKWIGGLE_SOURCE_ROOT;
constexpr int GROUP_SIZE = 10;
constexpr int GROUPS = 8;

// Every group in the plain build, the first under the sanitizers (several times slower);
// MURKWIGGLE_E2E_GROUPS=N runs the first N.
bool groupRuns(int group) {
    if (const char* text = std::getenv("MURKWIGGLE_E2E_GROUPS")) return group < std::atoi(text);
#if defined(__SANITIZE_ADDRESS__)
    return group == 0;
#else
    return true;
#endif
}

// What a solution earns, played in logic alone: its moves (the solutions meet both targets).
int solutionMoves(int index, const std::string& solution) {
    const std::string levels = readText(kRoot / "assets" / "level" / "Levels.xml");
    game::CurrentLevel::set_index(index);
    game_test::LevelRunner runner(levels, index, GameDriver::FRAME_SECONDS,
                                  game_test::LevelRunner::SOLUTION_FIRST_INPUT_STEP);
    const int moves = runner.run(solution).moves;
    game::CurrentLevel::set_index(0);
    return moves;
}

// The results panel's way on, by the level's device: the mouse clicks its next-level button.
void pressOn(LevelPlayer& player, Device device) {
    if (device == Device::Mouse) player.clickPanelButton("next level");
    else player.tap(device, LevelPlayer::Control::Action);
}

std::string levelLabel(const std::vector<std::string>& names, int i) {
    return "level " + names[i] + " (index " + std::to_string(i) + ")";
}

// Plays levels [first, last) from the level on screen, each by `solution(i)` with the device
// whose turn it is, through the cut scene and the results into the next level.
void playLevels(GameDriver& driver, GameLook& look, LevelPlayer& player, const std::vector<std::string>& names, int first,
                int last, const std::function<std::string(int)>& solution) {
    for (int i = first; i < last; ++i) {
        const std::string level = levelLabel(names, i);
        const Device device = static_cast<Device>(i % 3);
        ASSERT_EQ(look.levelIndex(), i) << "expected " << level << " on screen";
        const PlayOutcome out = player.play(solution(i), device);
        ASSERT_EQ(out.result, PlayOutcome::Cleared) << level << " by " << deviceName(device) << ": " << out.describe();
        bool cutScene = false;
        ASSERT_TRUE(player.waitForPanel(true, &cutScene)) << "no results after " << level;
        EXPECT_TRUE(cutScene) << "the clearing cut scene did not play after " << level;
        if (i + 1 >= static_cast<int>(names.size())) break;
        pressOn(player, device);
        ASSERT_TRUE(driver.waitFor("the level after " + level,
                                   [&] { return look.levelIndex() == i + 1 && look.screenName() == "game" && look.screenReady(); },
                                   1800))
            << "the results of " << level << " did not lead on by " << deviceName(device);
    }
}

class PlayThrough : public ::testing::TestWithParam<int> {};

TEST_P(PlayThrough, GroupClearsByItsSolutionsOneLevelAfterAnother) {
    const int group = GetParam();
    if (!groupRuns(group)) GTEST_SKIP() << "group " << group + 1 << " not run in this build";
    const std::vector<std::string> names = levelNames();
    ASSERT_GE(static_cast<int>(names.size()), (group + 1) * GROUP_SIZE);
    const int first = group * GROUP_SIZE, last = first + GROUP_SIZE;
    std::vector<int> moves;
    for (int i = first; i < last; ++i) moves.push_back(solutionMoves(i, solutionOf(names[i])));

    // The first group starts from a fresh save, the others from one with every earlier level won.
    WorkDir dir;
    if (group > 0) seedSave(dir.saveFile(), first);
    GameDriver driver;
    GameLook look(driver);
    LevelPlayer player(driver, look);
    ASSERT_TRUE(look.enterPlay());
    playLevels(driver, look, player, names, first, last, [&](int i) { return solutionOf(names[i]); });
    if (HasFatalFailure()) return;

    // The last level's results led into the next group: its gate opened on the stars won here.
    const bool lastGroup = last >= static_cast<int>(names.size());
    if (!lastGroup) {
        EXPECT_TRUE(game::StarCounter::checkGroupChangeAllowed(group)) << "the gate after group " << group + 1;
    }
    EXPECT_EQ(game::StarCounter::collectedStarCount, last * game::StarCounter::STARS_PER_LEVEL);

    pugi::xml_document save;
    ASSERT_TRUE(save.load_file(dir.saveFile().c_str()));
    pugi::xml_node records = save.child("data").child("levels");
    // Going on from the results keeps the screen: lastplayed names the level play was entered at.
    EXPECT_EQ(records.attribute("lastplayed").as_int(-1), first);
    pugi::xml_node record = records.child("level");
    for (int i = 0; i < first && record; ++i) record = record.next_sibling("level");
    for (int i = first; i < last; ++i, record = record.next_sibling("level")) {
        SCOPED_TRACE(levelLabel(names, i));
        ASSERT_TRUE(record) << "no record saved";
        EXPECT_STREQ(record.attribute("cleared").value(), "true");
        EXPECT_STREQ(record.attribute("beatTime").value(), "true");
        EXPECT_STREQ(record.attribute("beatMoves").value(), "true");
        EXPECT_EQ(record.attribute("bestMoves").as_int(-1), moves[i - first]);
    }
}

INSTANTIATE_TEST_SUITE_P(Groups, PlayThrough, ::testing::Range(0, GROUPS),
                         [](const ::testing::TestParamInfo<int>& info) { return "group" + std::to_string(info.param + 1); });

// Level 1-05: left alone, the arrow on the way in walks the glub into a hole.
constexpr int LEAVE_ALONE_AND_DIE = 4;

TEST(DeathAndRetry, LostLevelRestartsOnTheSameLevelAndThenClears) {
    const std::vector<std::string> names = levelNames();
    WorkDir dir;
    seedSave(dir.saveFile(), LEAVE_ALONE_AND_DIE);
    GameDriver driver;
    GameLook look(driver);
    LevelPlayer player(driver, look);
    ASSERT_TRUE(look.enterPlay());
    ASSERT_EQ(look.levelIndex(), LEAVE_ALONE_AND_DIE);

    const PlayOutcome lost = player.play("", Device::Keyboard, 3000);
    ASSERT_EQ(lost.result, PlayOutcome::Died) << lost.describe();
    ASSERT_TRUE(player.waitForPanel(false));
    game::GameSystem* before = player.game();
    ASSERT_TRUE(player.clickPanelButton("restart"));
    ASSERT_TRUE(driver.waitFor("the retry to bring the level back", [&] {
        return player.game() != nullptr && !player.game()->core().pauseData().isPaused &&
               player.game()->core().pauseData().isPreGamePaused;
    }, 300));
    EXPECT_EQ(player.game(), before) << "a retry restarts the level in place";
    EXPECT_EQ(look.levelIndex(), LEAVE_ALONE_AND_DIE);

    const PlayOutcome won = player.play(solutionOf(names[LEAVE_ALONE_AND_DIE]), Device::Joypad);
    EXPECT_EQ(won.result, PlayOutcome::Cleared) << won.describe();
}

// Faults put in on purpose fail the run with a message naming the level or the button.
TEST(InjectedFaults, BrokenSolutionNamesItsLevelAndMovedButtonNamesTheButton) {
    const std::vector<std::string> names = levelNames();
    WorkDir dir;
    seedSave(dir.saveFile(), LEAVE_ALONE_AND_DIE);
    GameDriver driver;
    GameLook look(driver);
    LevelPlayer player(driver, look);
    ASSERT_TRUE(look.enterPlay());

    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        playLevels(driver, look, player, names, LEAVE_ALONE_AND_DIE, LEAVE_ALONE_AND_DIE + 1,
                   [](int) { return std::string("60 ff on"); });  // no longer places the arrows it needs
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).fatally_failed());
    const std::string message = failures.GetTestPartResult(0).message();
    EXPECT_NE(message.find("level " + names[LEAVE_ALONE_AND_DIE]), std::string::npos) << message;
    EXPECT_NE(message.find("died"), std::string::npos) << message;

    // The restart plate drawn away from its hit area: the click where it shows no longer reaches it.
    ASSERT_TRUE(player.waitForPanel(false));
    const qw::Slot* slot = player.game()->interfaceView().pausePanel().skeleton().findSlot("restartPlate");
    auto* plate = slot != nullptr ? dynamic_cast<qw::Attachment*>(slot->getChild(0)) : nullptr;
    ASSERT_NE(plate, nullptr);
    plate->local.x -= 1000;
    driver.step();
    ::testing::TestPartResultArray moved;
    {
        ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &moved);
        EXPECT_FALSE(player.clickPanelButton("restart"));
    }
    ASSERT_EQ(moved.size(), 1);
    const std::string movedMessage = moved.GetTestPartResult(0).message();
    EXPECT_NE(movedMessage.find("button \"restart\""), std::string::npos) << movedMessage;
    EXPECT_TRUE(player.game()->core().pauseData().isPaused) << "the click reached the moved button anyway";
}

}  // namespace
#endif
