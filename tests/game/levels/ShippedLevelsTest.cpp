// Every shipped level is played through the real rules with its stored solution: it must
// reach the exit within both targets (so three stars can be earned), and again with its inputs a
// few frames early or late, as a person's are; and it must not reach the exit when the player
// does nothing but start. The level file must be what the level
// sources build. The solutions start as a player does, a second into the level, with the
// level's timers running from its first frame; the runner must keep the on-screen game's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/user/QWUserData.h"
#include "game/game/GameSystem.h"
#include "game/game/LevelCore.h"
#include "game/game/PauseData.h"
#include "game/game/input/InputSystem.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/LevelFile.h"
#include "game/game/level/TileInfo.h"
#include "game/game/level/TileType.h"
#include "game/play/LevelScene.h"
#include "game/support/LevelRunner.h"
#include "game/support/LevelSolver.h"
#include "game/support/SolverResults.h"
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

// A level's place in the game: its index in Levels.xml.
int levelIndex(const std::string& name) {
    const std::vector<std::string> names = levelNames();
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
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

// Each stored solution as a person's hands play it (game_test::timingFault): in real frames, fast
// forward a key read by the game's input rules, each input 4 frames early and late, alone and with
// every later action; each way clears with its moves within the level's time target. And its gaps and
// drags are ones a hand can make (game_test::paceFault). The first two stars ask for thought, the third
// for the right idea played briskly, none for frame-exact timing.
class StoredSolution : public ::testing::TestWithParam<std::string> {
protected:
    void TearDown() override { game::CurrentLevel::set_index(0); }
};

TEST_P(StoredSolution, ClearsWithinItsTimeTargetWithEachInputAFewFramesOff) {
    const int index = levelIndex(GetParam());
    const std::string levelsXml = readText(kRoot / "assets" / "level" / "Levels.xml");
    auto doc = game::LevelFile::parse(levelsXml);
    pugi::xml_node level = doc->child("data").child("level");
    for (int i = 0; i < index && level; ++i) level = level.next_sibling("level");
    ASSERT_TRUE(level) << "a shipped level for each source";
    const std::string solution = readText(kRoot / "art" / "levels" / "solutions" / (GetParam() + ".txt"));
    game::CurrentLevel::set_index(index);
    EXPECT_EQ(game_test::paceFault(solution, kFirstInput), "");
    EXPECT_EQ(game_test::timingFault(levelsXml, index, solution, kFirstInput, level.attribute("targetTime").as_int()), "");
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, StoredSolution, ::testing::ValuesIn(levelNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = "level_" + info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// 6-07's drag as it was stored: the key let go on the put's frame and pressed again four frames on.
// Counted in steps, the put made four frames late came at step 434, at the speed after it, and
// cleared. In frames, with the key read as the game reads it, the drag runs fast until the put
// (the key is not read while a piece is dragged), which lands twenty steps late: the glub falls.
TEST_F(ShippedLevels, PutMadeLateAfterTheKeyIsLetGoOnItsFrameComesAtTheDragsSpeed) {
    const int index = levelIndex("6-07");
    const std::string script =
        "60 pick 3 3;91 put 5 2;95 ff on;110 ff off;124 pick 1 3;165 put 6 5;165 ff on;"
        "280 pick 6 5;430 put 4 5;430 ff off;434 ff on;519 pick 5 2";
    constexpr std::size_t kPut = 8, kKeyUp = 9;  // "430 put 4 5", "430 ff off"
    game::CurrentLevel::set_index(index);
    std::vector<game_test::RunnerAction> actions = game_test::parseScript(script);
    ASSERT_EQ(actions[kPut].kind, game_test::RunnerAction::PutDown);

    LevelRunner asWritten(levelsXml, index, kFrameStep, kFirstInput);
    const RunOutcome out = asWritten.run(actions);
    ASSERT_EQ(out.result, RunOutcome::Cleared) << describe(out);
    ASSERT_EQ(out.actionFrames.size(), actions.size());

    std::vector<game_test::RunnerAction> stepLate = actions;
    stepLate[kPut].step += 4;
    stepLate[kKeyUp].step += 4;
    LevelRunner bySteps(levelsXml, index, kFrameStep, kFirstInput);
    EXPECT_EQ(bySteps.run(stepLate).result, RunOutcome::Cleared) << "what the step-counting check tried";

    std::vector<game_test::RunnerAction> frameLate = actions;
    for (std::size_t i = 0; i < frameLate.size(); ++i) frameLate[i].step = out.actionFrames[i];
    frameLate[kPut].step += 4;
    frameLate[kKeyUp].step += 4;
    LevelRunner byFrames(levelsXml, index, kFrameStep, kFirstInput);
    const RunOutcome late = byFrames.runByFrame(frameLate);
    EXPECT_EQ(late.result, RunOutcome::Died) << describe(late);
    EXPECT_EQ(late.deathLetter, "H");

    EXPECT_NE(game_test::timingFault(levelsXml, index, script, kFirstInput, -1), "");
}

// The check compares each clear's time with the target as the game counts it (whole seconds). 7-08's
// plan of an earlier search clears in 6.98 s as written, which meets 6 s, but a pick made late
// clears in 7.03 s: refused against 6 s, and against 5 s already as written; every way meets 8 s.
TEST_F(ShippedLevels, TimingCheckRefusesAPlanSlowerThanTheTarget) {
    const int index = levelIndex("7-08");
    const std::string script =
        "72 ff on;152 ff off;157 pick 11 4;207 put 3 7;207 ff on;287 ff off;292 pick 2 5;344 put 11 4;344 ff on;"
        "1179 ff off;1184 pick 3 4;1211 put 2 4;1211 ff on;1291 ff off;1296 pick 3 7;1329 put 3 4;1329 ff on";
    game::CurrentLevel::set_index(index);
    EXPECT_EQ(game_test::timingFault(levelsXml, index, script, kFirstInput, 8), "");
    const std::string fault = game_test::timingFault(levelsXml, index, script, kFirstInput, 6);
    EXPECT_NE(fault.find("past the time target of 6 s"), std::string::npos) << fault;
    EXPECT_NE(fault.find("late, the other inputs at their moments: cleared in 7.03"), std::string::npos) << fault;
    const std::string written = game_test::timingFault(levelsXml, index, script, kFirstInput, 5);
    EXPECT_EQ(written.rfind("the plan as written cleared in 6.98", 0), 0u) << written;
}

// On 7-09 the quickest timing with fast forward breaks when the second pick is made late: the put
// it delays comes after the key went down with it. The solver keeps fast forward everywhere but
// around that drag (3.80 s), where dropping it for the whole plan took the walk's 8.67 s.
TEST_F(ShippedLevels, SolverLetsFastForwardGoOnlyAroundTheInputAHandBreaks) {
    const int index = levelIndex("7-09");
    game::CurrentLevel::set_index(index);
    game_test::SolverOptions options;
    options.maxMoves = 4;
    const game_test::SolverResult r = game_test::solveLevel(levelsXml, index, options);
    ASSERT_EQ(r.planMoves, 4);
    EXPECT_NE(r.fastestScript.find("ff on"), std::string::npos) << r.fastestScript;
    EXPECT_LT(r.fastestTime, 4.0) << r.fastestScript;
    EXPECT_GT(r.steadyTime, 8.0) << r.steadyScript;
    EXPECT_EQ(game_test::timingFault(levelsXml, index, r.fastestScript, kFirstInput, game_test::timeTargetFor(r.fastestTime)), "");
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

// The level on screen, with its views and the character's real animations, played by `script`
// as a player's pointer and keys would: the first input is the action key at the solutions' step.
std::vector<std::string> playOnScreen(const std::string& levelsXml, int index, const std::string& script) {
    std::vector<std::string> states;
    game_test::LevelScene scene(levelsXml, index);
    // A save entry for every level up to this one, so a clear has its record to write.
    pugi::xml_node records = qw::QWUserData::getXml().child("data").child("levels");
    for (int i = static_cast<int>(std::distance(records.children("level").begin(), records.children("level").end()));
         i <= index; ++i)
        records.append_copy(records.first_child());
    game::GameSystem& game = scene.build();
    scene.setUp();
    game::LevelCore& core = game.core();
    platform::Stage& stage = scene.stage();
    const auto send = [&](const char* type) {
        platform::MouseEvent e(type, stage.mouseX(), stage.mouseY());
        stage.dispatchEvent(e);
    };
    const auto key = [&](int code, bool down) {
        platform::KeyboardEvent e(down ? platform::EventType::KEY_DOWN : platform::EventType::KEY_UP, code);
        stage.dispatchEvent(e);
    };
    std::vector<game_test::RunnerAction> actions = game_test::parseScript(script);
    std::size_t next = 0;
    while (core.levelStepCount() < kIdleSteps && !core.pauseData().isPaused) {
        const long long now = core.levelStepCount();
        if (now == kFirstInput) {
            EXPECT_TRUE(core.characterData().spriteReady) << "the entrance outlasts the solutions' wait";
            key(32, true);  // the action key
        }
        for (; next < actions.size() && actions[next].step <= now; ++next) {
            const game_test::RunnerAction& a = actions[next];
            if (a.kind == game_test::RunnerAction::FastForwardOn || a.kind == game_test::RunnerAction::FastForwardOff) {
                key(LevelRunner::KEY_FAST_FORWARD, a.kind == game_test::RunnerAction::FastForwardOn);
                continue;
            }
            const double ratio = qw::QWScreenInfo::access()->scaleRatio;
            stage.setMousePosition((game.gridStartX() + (a.x + 0.5) * game::GameSystem::CELL) * ratio,
                                   (game.gridStartY() + (a.y + 0.5) * game::GameSystem::CELL) * ratio);
            core.inputSystem().update();
            if (a.kind != game_test::RunnerAction::PutDown) send(platform::EventType::MOUSE_DOWN);
            if (a.kind != game_test::RunnerAction::PickUp) send(platform::EventType::MOUSE_UP);
            if (a.kind == game_test::RunnerAction::Click) send(platform::EventType::CLICK);
        }
        scene.frames(1, kFrameStep);
        if (core.levelStepCount() > now) states.push_back(snapshot(core));
    }
    return states;
}

std::vector<std::string> playInRunner(const std::string& levelsXml, int index, const std::string& script) {
    std::vector<std::string> states;
    game::CurrentLevel::set_index(index);
    LevelRunner runner(levelsXml, index, kFrameStep, kFirstInput);
    runner.run(script, 0);  // takes the script, plays nothing
    while (runner.outcome().steps < kIdleSteps && !runner.pause().isPaused) {
        const int before = runner.outcome().steps;
        runner.frame();
        if (runner.outcome().steps > before) states.push_back(snapshot(runner.core()));
    }
    return states;
}

}  // namespace

// The runner against the level on screen, frame by frame, through the first input, timers that
// ran before it and a teleport's animations: two clocks (4-03), a blinking tentacle behind a
// teleport (5-08), each by its solution.
TEST_F(ShippedLevels, RunnerKeepsTheClockOfTheLevelOnScreen) {
    const std::vector<std::string> names = levelNames();
    for (const char* name : {"4-03", "5-08"}) {
        SCOPED_TRACE(name);
        const int index = static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
        ASSERT_LT(index, static_cast<int>(names.size()));
        const std::string script = readText(kRoot / "art" / "levels" / "solutions" / (std::string(name) + ".txt"));
        const std::vector<std::string> onScreen = playOnScreen(levelsXml, index, script);
        const std::vector<std::string> inRunner = playInRunner(levelsXml, index, script);
        ASSERT_EQ(onScreen.size(), inRunner.size());
        for (std::size_t i = 0; i < onScreen.size(); ++i) ASSERT_EQ(onScreen[i], inRunner[i]) << "frame " << i;
    }
}
