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
#include "game/support/LevelText.h"
#include "game/support/SolverResults.h"
#include "platform/Event.h"
#include "platform/Stage.h"

using game_test::LevelRunner;
using game_test::RunOutcome;

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(MURKWIGGLE_FIXTURES) / ".." / "..";
constexpr double kFrameStep = game_test::FRAME_STEP;  // the game's frame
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

// `actions` (sorted by step) each made on the frame it came in when the plan is played as written;
// none when it does not clear so.
std::vector<game_test::RunnerAction> inFrames(const std::string& levelsXml, int index,
                                              std::vector<game_test::RunnerAction> actions) {
    LevelRunner asWritten(levelsXml, index, kFrameStep, kFirstInput);
    const RunOutcome out = asWritten.run(actions);
    if (out.result != RunOutcome::Cleared || out.actionFrames.size() != actions.size()) return {};
    for (std::size_t i = 0; i < actions.size(); ++i) actions[i].step = out.actionFrames[i];
    return actions;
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
    EXPECT_EQ(game_test::timingFault(levelsXml, index, solution, kFirstInput, {level.attribute("targetTime").as_int()}).what, "");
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
    std::vector<game_test::RunnerAction> frameLate = inFrames(levelsXml, index, actions);
    ASSERT_EQ(frameLate.size(), actions.size()) << "the plan as written clears";

    std::vector<game_test::RunnerAction> stepLate = actions;
    stepLate[kPut].step += 4;
    stepLate[kKeyUp].step += 4;
    LevelRunner bySteps(levelsXml, index, kFrameStep, kFirstInput);
    EXPECT_EQ(bySteps.run(stepLate).result, RunOutcome::Cleared) << "what the step-counting check tried";

    frameLate[kPut].step += 4;
    frameLate[kKeyUp].step += 4;
    LevelRunner byFrames(levelsXml, index, kFrameStep, kFirstInput);
    const RunOutcome late = byFrames.runByFrame(frameLate);
    EXPECT_EQ(late.result, RunOutcome::Died) << describe(late);
    EXPECT_EQ(late.deathLetter, "H");

    EXPECT_NE(game_test::timingFault(levelsXml, index, script, kFirstInput).what, "");
}

// The check compares each clear's time with the target as the game counts it (whole seconds). 6-09's
// plan clears in 3.98 s as written, which meets 3 s, but with its first put made late (and every
// later input with it) in 4.05 s: refused against 3 s, and against 2 s already as written; every
// way meets 4 s.
TEST_F(ShippedLevels, TimingCheckRefusesAPlanSlowerThanTheTarget) {
    const int index = levelIndex("6-09");
    const std::string script =
        "60 pick 3 3;95 put 6 1;108 ff on;148 pick 4 3;323 put 1 1;323 ff off;344 pick 6 1;374 put 8 1;374 ff on;"
        "454 ff off;459 pick 8 1;505 put 2 5;505 ff on";
    game::CurrentLevel::set_index(index);
    // Its key press comes as the pointer travels to a pick: played with the pointer at rest.
    game_test::TimingCheck check;
    check.hand = game_test::Hand{{0}, 0};
    check.targetSeconds = 4;
    EXPECT_EQ(game_test::timingFault(levelsXml, index, script, kFirstInput, check).what, "");
    check.targetSeconds = 3;
    const std::string fault = game_test::timingFault(levelsXml, index, script, kFirstInput, check).what;
    EXPECT_NE(fault.find("past the time target of 3 s"), std::string::npos) << fault;
    EXPECT_EQ(fault.rfind("the put at step 95 on (6, 1) 4 frames late, every later action with it: cleared in 4.05", 0), 0u)
        << fault;
    check.targetSeconds = 2;
    const std::string written = game_test::timingFault(levelsXml, index, script, kFirstInput, check).what;
    EXPECT_EQ(written.rfind("the plan as written cleared in 3.98", 0), 0u) << written;
}

// 4-06's solution as stored while the check moved the key only with the pointer's inputs. The key is
// the other hand's: pressed four frames early on its own, fast forward runs the tentacles' beat
// sixteen steps ahead of every later pick and put, and the glub walks into a tentacle. The check
// refuses the plan for that press, and the press alone, played by frame, is what kills.
TEST_F(ShippedLevels, TimingCheckMovesEachSwitchOfTheFastForwardKeyOnItsOwn) {
    const int index = levelIndex("4-06");
    const std::string script =
        "60 pick 5 3;93 put 7 5;97 ff on;622 ff off;627 pick 7 5;654 put 6 5;654 ff on;734 ff off;739 pick 6 3;"
        "770 put 7 5;770 ff on";
    constexpr std::size_t kPress = 2;  // "97 ff on"
    game::CurrentLevel::set_index(index);
    // Its key goes up 5 frames before a pick on another cell: played with the pointer at rest.
    game_test::TimingCheck check;
    check.targetSeconds = 6;
    check.hand.travelFrames = 0;
    const game_test::TimingFault fault = game_test::timingFault(levelsXml, index, script, kFirstInput, check);
    EXPECT_EQ(fault.what, "the fast-forward key's press at step 97 4 frames early, the other inputs at their moments: died on K "
                          "(clicks held 1 frame) (its timers on the beat of 60 d frames a d-second period)");
    EXPECT_TRUE(fault.key);
    EXPECT_EQ(fault.step, 97);
    EXPECT_EQ(fault.late, -1);

    ASSERT_EQ(game_test::parseScript(script)[kPress].kind, game_test::RunnerAction::FastForwardOn);
    std::vector<game_test::RunnerAction> actions = inFrames(levelsXml, index, game_test::parseScript(script));
    ASSERT_FALSE(actions.empty()) << "the plan as written clears";
    LevelRunner onTime(levelsXml, index, kFrameStep, kFirstInput);
    EXPECT_EQ(onTime.runByFrame(actions).result, RunOutcome::Cleared);
    actions[kPress].step -= 4;
    LevelRunner pressedEarly(levelsXml, index, kFrameStep, kFirstInput);
    const RunOutcome early = pressedEarly.runByFrame(actions);
    EXPECT_EQ(early.result, RunOutcome::Died) << describe(early);
    EXPECT_EQ(early.deathLetter, "K");
}

// Each way the check plays a hand, pinned by a plan that only it breaks. A click is pressed and let
// go a hold later, and its switch flips on the release: 8-04's plan as stored before clicks were
// held, every input on time, clears with a click held a frame, and dies held 8 frames under fast
// forward (40 steps), with the check's own holds as with those two named. The pointer travels to
// the next cell and the game reads no key while it moves: 7-08's key press 5 frames before a pick
// on another cell is read at once or, the pointer still on its way, only after the drag (it dies),
// as the hand goes; the check refuses it, where with the pointer at rest it clears. The travel's
// edge, 12 frames and the 4 either input may be off, is pinned on a corridor whose glub nothing
// the hand does can stop: a key press 16 frames before a click or a pick on another cell is
// refused, and 17 before it taken. The key's press and release are each made early and late, alone
// and with every later action: 5-09, 6-08 and 8-09 as stored before the key moved on its own,
// played with clicks in one frame and the pointer at rest, so that the key alone breaks them (4-06's
// press early alone: the test after this one). A level's timers are played at both beats the game's
// clock gives them: 4-09 as stored while the check played only the runner's, whose click made early
// with every later action meets the tentacle at the steady clock's.
TEST_F(ShippedLevels, TimingCheckPlaysEachWayAHandMayMakeItsInputs) {
    using game_test::Hand;
    const Hand atOnce{{0}, 0};  // clicks in one frame, the key read wherever the pointer is
    const Hand holding{{Hand::HOLD_MIN_FRAMES, Hand::HOLD_MAX_FRAMES}, 0}, brief{{Hand::HOLD_MIN_FRAMES}, 0};
    Hand resting;  // the check's own holds, the pointer at rest
    resting.travelFrames = 0;
    // A corridor the glub runs along whatever the hand does: a switch beside nothing it switches, an
    // arrow off its way and an empty cell beside it.
    const std::string corridor = game_test::levelElement(
        {"BBBBBBBBBBBBBBBBBBB", "BEEEEEEEEEEEEEEEEXB", "BBBBBGBBBBBDEBBBBBB", "BBBBBBBBBBBBBBBBBBB"}, 1, 1, "RIGHT");
    struct Case {
        const char* level;    // a shipped level's name; none: the corridor
        const char* script;
        Hand hand;            // the check's
        int off;              // frames each input is moved early and late
        const Hand* clears;   // the same hand without the way pinned, with which the plan clears; none
        int step, late;       // the moved input's, when an input made early or late broke it
        bool key;
        const char* says;     // in the fault; "" the plan passes
    };
    const Case cases[] = {
        {"8-04", "60 click 6 3;60 ff on;110 ff off;121 pick 11 5;158 put 7 4;158 ff on;238 ff off;243 pick 5 1;282 put 9 4;"
                 "289 ff on;359 click 6 3",
         holding, 0, &brief, -1, 0, false, "(clicks held 8 frames)"},
        {"8-04", "60 click 6 3;60 ff on;110 ff off;121 pick 11 5;158 put 7 4;158 ff on;238 ff off;243 pick 5 1;282 put 9 4;"
                 "289 ff on;359 click 6 3",
         resting, 0, &brief, -1, 0, false, "(clicks held 8 frames)"},
        {"7-08", "60 pick 11 4;111 put 2 4;127 ff on;152 pick 2 5;412 put 11 4;442 ff off;457 pick 3 4;486 put 2 5;"
                 "507 pick 2 4;534 put 3 4;534 ff on",
         Hand{}, 4, &holding, -1, 0, false,
         "the fast-forward key's press at step 127 comes 5 frames before the pick at step 152 on (2, 5), while the pointer may "
         "still be on its way there"},
        // Under fast forward a frame is 5 steps: the key goes down 16 frames (80 steps) before the
        // press on the cell, and 17 (85).
        {nullptr, "60 ff on;140 click 5 2", Hand{}, 4, nullptr, -1, 0, false,
         "the fast-forward key's press at step 60 comes 16 frames before the click at step 140 on (5, 2), while the pointer may "
         "still be on its way there"},
        {nullptr, "60 ff on;145 click 5 2", Hand{}, 4, nullptr, -1, 0, false, ""},
        {nullptr, "60 ff on;140 pick 11 2;275 put 12 2", Hand{}, 4, nullptr, -1, 0, false,
         "the fast-forward key's press at step 60 comes 16 frames before the pick at step 140 on (11, 2), while the pointer may "
         "still be on its way there"},
        {nullptr, "60 ff on;145 pick 11 2;280 put 12 2", Hand{}, 4, nullptr, -1, 0, false, ""},
        {"5-09", "60 pick 2 1;90 put 2 3;90 ff on;170 ff off;175 pick 3 3;205 put 5 3;205 ff on;285 ff off;290 pick 3 1;"
                 "320 put 5 1;320 ff on",
         atOnce, 4, nullptr, 170, 1, true, "the fast-forward key's release at step 170 4 frames late, every later action with it"},
        {"6-08", "60 pick 1 7;103 put 3 1;103 ff on;173 ff off;180 pick 3 1;220 put 8 2;220 ff on;300 ff off;305 pick 8 2;"
                 "340 put 6 5;340 ff on",
         atOnce, 4, nullptr, 173, 1, true, "the fast-forward key's release at step 173 4 frames late, the other inputs at their moments"},
        {"8-09", "60 pick 4 1;105 put 11 1;126 pick 6 2;153 put 6 1;153 ff on;193 ff off;206 pick 5 3;249 put 11 4;249 ff on;"
                 "329 ff off;334 pick 11 1;390 put 1 4;411 pick 3 7;442 put 1 6;442 ff on;547 click 9 5",
         atOnce, 4, nullptr, 153, -1, true, "the fast-forward key's press at step 153 4 frames early, every later action with it"},
        {"4-09", "84 click 3 2;84 ff on;189 click 3 2;579 ff off;583 click 3 2", Hand{}, 4, nullptr, 189, -1, false,
         "the click at step 189 on (3, 2) 4 frames early, every later action with it: died on K (clicks held 1 frame) (its timers "
         "on the beat of 60 d + 1 frames, a frame later each period)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level ? c.level : "corridor") + ": " + c.script);
        const int index = c.level ? levelIndex(c.level) : 0;
        const std::string& text = c.level ? levelsXml : corridor;
        game::CurrentLevel::set_index(index);
        game_test::TimingCheck check;
        check.framesOff = c.off;
        check.hand = c.hand;
        const game_test::TimingFault fault = game_test::timingFault(text, index, c.script, kFirstInput, check);
        if (*c.says == '\0') EXPECT_EQ(fault.what, "");
        else EXPECT_NE(fault.what.find(c.says), std::string::npos) << fault.what;
        EXPECT_EQ(fault.step, c.step);
        EXPECT_EQ(fault.late, c.late);
        EXPECT_EQ(fault.key, c.key);
        if (c.clears) {
            check.hand = *c.clears;
            EXPECT_EQ(game_test::timingFault(text, index, c.script, kFirstInput, check).what, "");
        }
    }
}

// A timer of d seconds fires after 60 d frames or 60 d + 1, as the game's clock readings fall, and
// the check plays both beats for a timer of every period. A glub woken at the start given walks two
// cells to a tentacle on a timer below it: on a 3 s timer woken at step 99 it meets the tentacle
// out only on the beat of 180 frames, at step 100 on neither; on a 2 s timer woken at step 280 only
// on the beat of 121, at step 281 on neither.
TEST_F(ShippedLevels, TimingCheckPlaysTimersOfEveryPeriodAtBothBeats) {
    const struct {
        const char* timer;  // the timer's row
        int start;
        const char* says;   // in the fault; "" the plan passes
    } cases[] = {
        {"BBBT3BB", 99, "the plan as written does not clear: J (its timers on the beat of 60 d frames a d-second period)"},
        {"BBBT3BB", 100, ""},
        {"BBBT2BB", 280, "the plan as written does not clear: J (its timers on the beat of 60 d + 1 frames, a frame later each period)"},
        {"BBBT2BB", 281, ""},
    };
    game_test::TimingCheck check;  // no input moved: only the beats
    check.framesOff = 0;
    check.hand = game_test::Hand{{0}, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.timer) + " woken at step " + std::to_string(c.start));
        const std::string level = game_test::levelElement({"BBBBBB", "BEEJXB", c.timer, "BBBBBB"}, 1, 1, "RIGHT");
        EXPECT_EQ(game_test::timingFault(level, 0, "", c.start, check).what, c.says);
    }
}

// On 7-09 the quickest timing with fast forward breaks when a hand is 4 frames off: the key's press
// before the third pick made early (and, moving the key only with the pointer, the third pick made
// late: the put it delays came after the key went down with it). The solver keeps fast forward
// everywhere but around one drag (3.80 s), where dropping it for the whole plan took the walk's
// 8.67 s.
TEST_F(ShippedLevels, SolverLetsFastForwardGoOnlyAroundTheInputAHandBreaks) {
    const int index = levelIndex("7-09");
    game::CurrentLevel::set_index(index);
    game_test::SolverOptions options;
    options.maxMoves = 4;
    options.nodeBudget = 10'000'000;  // both well past what the search takes: it ends on its own
    options.fastestNodes = 10'000'000;
    const game_test::SolverResult r = game_test::solveLevel(levelsXml, index, options);
    EXPECT_FALSE(r.budgetSpent);
    ASSERT_EQ(r.planMoves, 4);
    EXPECT_NE(r.fastestScript.find("ff on"), std::string::npos) << r.fastestScript;
    EXPECT_LT(r.fastestTime, 4.0) << r.fastestScript;
    EXPECT_GT(r.steadyTime, 8.0) << r.steadyScript;
    EXPECT_EQ(game_test::timingFault(levelsXml, index, r.fastestScript, kFirstInput, {game_test::timeTargetFor(r.fastestTime)}).what, "");
}

// A switch of the key made 4 frames off moves every later input 16-20 steps against the level. Among
// timings of one length the solver takes the one whose inputs after a switch keep that much of their
// windows: 7-08 then clears in 4.57 s, and without that preference the first timing a hand early or
// late still clears takes 4.62 s. Its search runs to its end well within the budgets.
TEST_F(ShippedLevels, SolverPrefersTimingsWithSlackAfterEachSwitchOfTheKey) {
    const int index = levelIndex("7-08");
    game::CurrentLevel::set_index(index);
    game_test::SolverOptions options;
    options.maxMoves = 4;
    options.nodeBudget = 10'000'000;  // both well past what the search takes: it ends on its own
    options.fastestNodes = 10'000'000;
    const game_test::SolverResult r = game_test::solveLevel(levelsXml, index, options);
    EXPECT_FALSE(r.budgetSpent);
    ASSERT_EQ(r.planMoves, 4);
    EXPECT_LT(r.fastestTime, 4.57 + 0.005) << r.fastestScript;
    EXPECT_EQ(game_test::timingFault(levelsXml, index, r.fastestScript, kFirstInput, {game_test::timeTargetFor(r.fastestTime)}).what, "");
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
