// The level solver on small levels whose answers are known by hand: a level only waiting before
// the first input clears, one that needs a click between two passes, a run whose record needs fast
// forward, and a ring whose quickest clear no hand is fast enough for.
#include <gtest/gtest.h>

#include "game/support/LevelRunner.h"
#include "game/support/LevelSolver.h"
#include "game/support/LevelText.h"

using game_test::LevelRunner;
using game_test::RunOutcome;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFirstInput = LevelRunner::SOLUTION_FIRST_INPUT_STEP;

game_test::SolverResult solve(const std::string& level) {
    game_test::SolverOptions options;
    options.maxMoves = 3;
    options.nodeBudget = 2'000'000;  // more than any of these levels takes: each search ends on its own
    const game_test::SolverResult r = game_test::solveLevel(level, 0, options);
    EXPECT_FALSE(r.budgetSpent);
    return r;
}

RunOutcome play(const std::string& level, const std::string& script, int start = kFirstInput) {
    LevelRunner runner(level, 0, kFrame, start);
    return runner.run(script, 3000);
}

}  // namespace

// A tentacle on a one-second timer stands in the corridor: started a second in, the glub meets
// it out; nothing to move or click, so only a later start clears it, with no move.
TEST(LevelSolver, LevelClearedByWaitingBeforeTheFirstInput) {
    const std::string level = game_test::levelElement({"BBBBBB", "BEEJXB", "BBBT1BB", "BBBBBB"}, 1, 1, "RIGHT");
    ASSERT_EQ(play(level, "").result, RunOutcome::Died);
    const game_test::SolverResult r = solve(level);
    EXPECT_EQ(r.minMoves, 0);
    EXPECT_TRUE(r.complete);
    EXPECT_TRUE(r.waitsToSaveMoves);
    EXPECT_EQ(r.planMoves, -1) << "no plan without the wait";
    EXPECT_GT(r.waitStart, kFirstInput);
    EXPECT_EQ(play(level, r.waitScript, r.waitStart).result, RunOutcome::Cleared);
}

// One switch pushes out the sleeping tentacle the glub passes first and pulls in the one before
// the exit: one click, after the first pass and before the second.
TEST(LevelSolver, LevelNeedingATimedClick) {
    const std::string level =
        game_test::levelElement({"BBBBBB", "BEKEEB", "BBGBEB", "BXJEEB", "BBBBBB"}, 1, 1, "RIGHT");
    ASSERT_EQ(play(level, "").result, RunOutcome::Died);
    ASSERT_EQ(play(level, "60 click 2 2").result, RunOutcome::Died);  // too early: the first tentacle is out
    const game_test::SolverResult r = solve(level);
    EXPECT_EQ(r.minMoves, 1);
    EXPECT_EQ(r.planMoves, 1);
    EXPECT_TRUE(r.complete);
    EXPECT_EQ(r.exhaustedDepth, 0);
    for (const std::string& script : {r.fastestScript, r.steadyScript}) {
        const RunOutcome out = play(level, script);
        EXPECT_EQ(out.result, RunOutcome::Cleared) << script;
        EXPECT_EQ(out.moves, 1);
        EXPECT_EQ(game_test::timingFault(level, 0, script, kFirstInput).what, "") << script;
        EXPECT_EQ(game_test::paceFault(script, kFirstInput), "") << script;
    }
}

// Seven cells at a cell and a half a second, forty steps a cell: 280 steps, 4.7 s at a step a
// frame, 56 frames (0.93 s) under fast forward's five.
TEST(LevelSolver, FastestClearHoldsFastForward) {
    const std::string level = game_test::levelElement({"BBBBBBBBBB", "BEEEEEEEXB", "BBBBBBBBBB"}, 1, 1, "RIGHT");
    const RunOutcome slow = play(level, "");
    ASSERT_EQ(slow.result, RunOutcome::Cleared);
    const game_test::SolverResult r = solve(level);
    EXPECT_EQ(r.minMoves, 0);
    EXPECT_NE(r.fastestScript.find("ff on"), std::string::npos) << r.fastestScript;
    EXPECT_LT(r.fastestTime, 1.0);
    EXPECT_LT(r.fastestTime, slow.time / 4);
    EXPECT_NEAR(r.steadyTime, slow.time, 1e-9) << "without it, the walk itself";
}

// The glub circles a ring of twenty cells; an arrow on the cell it reads a cell after it wakes
// turns it to the exit. The arrow lies six cells away: picked up with the first input, it is put
// down no sooner than 0.4 s + 0.05 s a cell after (43 frames), and no later than four frames
// before that read at 40 steps - so not on this lap. A lap later, at normal speed, the clear comes
// 880 steps after the first input; under fast forward, a press to start with it held, the arrow
// dragged 21 frames later while it still runs, the clear takes 880 / 5 = 176 frames.
TEST(LevelSolver, PersonsHandsMissTheQuickestClearAndMakeUpWithFastForward) {
    const std::string level = game_test::levelElement(
        {"BBBBBBBBBBB", "BEEEEEEEEEB", "BEDBBBBBBEB", "BEEEEEEEEEB", "BBBBBBBBXBB", "BBBBBBBBBBB"}, 9, 3, "LEFT");
    ASSERT_NE(play(level, "").result, RunOutcome::Cleared);
    const RunOutcome quickest = play(level, "60 pick 2 2;60 put 8 3");  // both in the first frame
    ASSERT_EQ(quickest.result, RunOutcome::Cleared);
    ASSERT_NEAR(quickest.time, 80 / 60.0, 1e-9);
    const game_test::SolverResult r = solve(level);
    EXPECT_EQ(r.minMoves, 1);
    EXPECT_EQ(r.planMoves, 1);
    EXPECT_NEAR(r.steadyTime, 880 / 60.0, 1e-9) << r.steadyScript;
    EXPECT_EQ(r.steadyScript.find("ff"), std::string::npos) << r.steadyScript;
    EXPECT_NEAR(r.fastestTime, 176 / 60.0, 1e-9) << r.fastestScript;
    EXPECT_EQ(r.verifyFailures, 0);
    for (const std::string& script : {r.fastestScript, r.steadyScript}) EXPECT_EQ(game_test::paceFault(script, kFirstInput), "");
}

// What a person's hands cannot do, read from a script: a drag across six cells takes 43 frames,
// another press 21 after the last, fast forward switches with an input or 4 frames from it.
TEST(LevelSolver, PaceFaultsAreWhatAHandCannotDo) {
    const struct {
        const char* script;
        bool fault;
    } cases[] = {
        {"60 pick 2 2;103 put 8 3", false},
        {"60 pick 2 2;102 put 8 3", true},                      // dragged too fast
        {"60 click 5 2;81 click 5 2", false},
        {"60 click 5 2;80 click 5 2", true},                    // pressed again too soon
        {"70 click 5 2", true},                                 // too soon after the first input
        {"60 ff on;60 click 5 2", false},                       // with the input
        {"60 click 5 2;63 ff on", true},                        // 3 frames after it
        {"60 pick 2 2;80 ff on;103 put 8 3", true},             // while the piece is dragged
        {"60 ff on;165 pick 2 2;380 put 8 3;380 ff off", false},  // 21 and 43 frames at five steps
        {"60 click 5 2;81 ff on;106 pick 2 2;321 put 8 3", false},  // pressed 5 frames before a pick
        {"60 click 5 2;81 ff on;101 pick 2 2;316 put 8 3", true},   // 4: a pick made early shares its frame
    };
    for (const auto& c : cases) EXPECT_EQ(game_test::paceFault(c.script, kFirstInput).empty(), !c.fault) << c.script;
}
