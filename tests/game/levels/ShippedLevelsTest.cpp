// Every shipped level is played through the real rules with its stored solution: it must
// reach the exit within both targets (so three stars can be earned), and it must not reach
// the exit when the player does nothing. The level file must be what the level sources build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelFile.h"
#include "game/support/LevelRunner.h"

using game_test::LevelRunner;
using game_test::RunOutcome;

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(MURKWIGGLE_FIXTURES) / ".." / "..";
constexpr double kFrameStep = 1.0 / 60.0;  // the game's frame
constexpr int kIdleSteps = 12000;           // 200 s of doing nothing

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
        LevelRunner runner(levelsXml, i, kFrameStep);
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
        LevelRunner runner(levelsXml, i, kFrameStep);
        const RunOutcome out = runner.run("", kIdleSteps);
        EXPECT_NE(out.result, RunOutcome::Cleared) << "level " << i << ": " << describe(out);
    }
}

TEST_F(ShippedLevels, LevelFileIsBuiltFromTheSources) {
    if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const std::string command = "python3 '" + (kRoot / "art" / "levels" / "build_levels.py").string() + "' --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}
