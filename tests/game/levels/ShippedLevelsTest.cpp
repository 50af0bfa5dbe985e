// Every shipped level is played through the real rules with its stored solution: it must
// reach the exit within both targets (so three stars can be earned), and it must not reach
// the exit when the player does nothing but start. The level file must be what the level
// sources build. The solutions start as a player does, a second into the level, with the
// level's timers running from its first frame; the runner must keep the on-screen game's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/game/GameSystem.h"
#include "game/game/LevelCore.h"
#include "game/game/PauseData.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/LevelFile.h"
#include "game/game/level/TileInfo.h"
#include "game/game/level/TileType.h"
#include "game/play/LevelScene.h"
#include "game/support/LevelRunner.h"
#include "platform/Event.h"
#include "platform/Stage.h"

using game_test::LevelRunner;
using game_test::RunOutcome;

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(MURKWIGGLE_FIXTURES) / ".." / "..";
constexpr double kFrameStep = 1.0 / 60.0;  // the game's frame
constexpr int kIdleSteps = 12000;           // 200 s of doing nothing
constexpr int kFirstInput = LevelRunner::SOLUTION_FIRST_INPUT_STEP;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Level sources in game order: their names name the solutions.
std::vector<std::string> levelNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kRoot / "art" / "levels" / "src"))
        if (entry.path().extension() == ".lvl") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string describe(const RunOutcome& out) {
    const char* result = out.result == RunOutcome::Cleared ? "cleared" : out.result == RunOutcome::Died ? "died" : "running";
    return std::string(result) + " " + out.deathLetter + " after " + std::to_string(out.steps) + " steps, " +
           std::to_string(out.moves) + " moves, " + std::to_string(out.time) + " s";
}

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override { levelsXml = readText(kRoot / "assets" / "level" / "Levels.xml"); }
    void TearDown() override { game::CurrentLevel::set_index(0); }
    std::string levelsXml;
};

}  // namespace

TEST_F(ShippedLevels, EverySolutionReachesTheExitWithinBothTargets) {
    const std::vector<std::string> names = levelNames();
    auto doc = game::LevelFile::parse(levelsXml);
    const int count = game::LevelFile::levelCount(*doc);
    ASSERT_EQ(static_cast<int>(names.size()), count) << "one source per shipped level";
    pugi::xml_node level = doc->child("data").child("level");
    for (int i = 0; i < count; ++i, level = level.next_sibling("level")) {
        SCOPED_TRACE("level " + std::to_string(i) + " (" + names[i] + ")");
        const fs::path solution = kRoot / "art" / "levels" / "solutions" / (names[i] + ".txt");
        ASSERT_TRUE(fs::exists(solution)) << solution;
        game::CurrentLevel::set_index(i);
        LevelRunner runner(levelsXml, i, kFrameStep, kFirstInput);
        const RunOutcome out = runner.run(readText(solution));
        EXPECT_EQ(out.result, RunOutcome::Cleared) << describe(out);
        EXPECT_LE(out.moves, level.attribute("targetMoves").as_int()) << describe(out);
        EXPECT_LE(static_cast<int>(std::floor(out.time)), level.attribute("targetTime").as_int()) << describe(out);
    }
}

TEST_F(ShippedLevels, NoLevelIsClearedWithoutThePlayer) {
    auto doc = game::LevelFile::parse(levelsXml);
    const int count = game::LevelFile::levelCount(*doc);
    for (int i = 0; i < count; ++i) {
        game::CurrentLevel::set_index(i);
        LevelRunner runner(levelsXml, i, kFrameStep, kFirstInput);
        const RunOutcome out = runner.run("", kIdleSteps);
        EXPECT_NE(out.result, RunOutcome::Cleared) << "level " << i << ": " << describe(out);
    }
}

TEST_F(ShippedLevels, LevelFileIsBuiltFromTheSources) {
    if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const std::string command = "python3 '" + (kRoot / "art" / "levels" / "build_levels.py").string() + "' --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

namespace {

// Where the character stands and which switched tiles are out, after a gameplay step.
std::string snapshot(game::LevelCore& core) {
    const game::LevelData& level = core.levelData();
    std::string s = std::to_string(core.levelStepCount()) + ": (" + std::to_string(core.characterData().gridX) + ", " +
                    std::to_string(core.characterData().gridY) + ")";
    for (int y = 0; y < level.gridHeight; ++y)
        for (int x = 0; x < level.gridWidth; ++x)
            if (const game::TileInfo* t = level.getTile(x, y); t != nullptr && t->tileType && t->tileType->isSwitchable)
                s += t->isActive ? " +" : " -";
    return s;
}

}  // namespace

// Two timers of different periods (level 4-03): the level on screen, with its views and the
// character's real entrance, and the runner go through the same states step by step, from the
// level's first frame through the first input to the character's end.
TEST_F(ShippedLevels, RunnerKeepsTheClockOfTheLevelOnScreen) {
    const std::vector<std::string> names = levelNames();
    const int index = static_cast<int>(std::find(names.begin(), names.end(), "4-03") - names.begin());
    ASSERT_LT(index, static_cast<int>(names.size()));
    constexpr int kSteps = 900;

    std::vector<std::string> onScreen;
    {
        game_test::LevelScene scene(levelsXml, index);
        game::GameSystem& game = scene.build();
        scene.setUp();
        game::LevelCore& core = game.core();
        while (core.levelStepCount() < kSteps && !core.pauseData().isPaused) {
            if (core.levelStepCount() == kFirstInput) {
                EXPECT_TRUE(core.characterData().spriteReady) << "the entrance outlasts the solutions' wait";
                ASSERT_TRUE(core.pauseData().isPreGamePaused);
                platform::KeyboardEvent down(platform::EventType::KEY_DOWN, 32);  // the action key
                scene.stage().dispatchEvent(down);
            }
            scene.frames(1, kFrameStep);
            onScreen.push_back(snapshot(core));
        }
        EXPECT_FALSE(core.pauseData().isPreGamePaused);
    }

    std::vector<std::string> inRunner;
    game::CurrentLevel::set_index(index);
    LevelRunner runner(levelsXml, index, kFrameStep, kFirstInput);
    while (runner.outcome().steps < kSteps && !runner.pause().isPaused) {
        const int before = runner.outcome().steps;
        runner.frame();
        if (runner.outcome().steps > before) inRunner.push_back(snapshot(runner.core()));
    }
    ASSERT_EQ(onScreen.size(), inRunner.size());
    for (std::size_t i = 0; i < onScreen.size(); ++i) ASSERT_EQ(onScreen[i], inRunner[i]) << "frame " << i;
}
