// The level solver's stored results (art/levels/solver_results.txt) against the level sources
// and the built level file, without searching: every result is of the level as it stands, the
// search was complete where it must be, the targets are the ones the results give, and the
// plans kept for them clear as the results say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "game/game/level/CurrentLevel.h"
#include "game/support/LevelRunner.h"
#include "game/support/LevelSolver.h"
#include "game/support/SolverResults.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(MURKWIGGLE_FIXTURES) / ".." / "..";
const fs::path kLevels = kRoot / "art" / "levels";
constexpr int kProvenUpToGroup = 6;  // every level of groups 1-6 is proven
constexpr int kUnprovenAtMost = 5;   // in groups 7 and 8 together

std::string readText(const fs::path& path) { return game_test::readFile(path); }
std::vector<std::string> levelNames() { return game_test::levelSourceNames(kLevels / "src"); }

std::map<std::string, game_test::LevelResult> results() {
    std::map<std::string, game_test::LevelResult> byName;
    for (auto& r : game_test::parseResults(readText(kLevels / game_test::RESULTS_FILE))) byName[r.name] = r;
    return byName;
}

}  // namespace

TEST(SolverResults, EveryLevelHasAResultOfItsPuzzleAsItStands) {
    const auto stored = results();
    for (const std::string& name : levelNames()) {
        const auto it = stored.find(name);
        ASSERT_NE(it, stored.end()) << name << ": no solver result; run level_solver --stale --write (art/levels/README.md)";
        EXPECT_EQ(it->second.puzzle, game_test::levelPuzzleHash(kRoot, name))
            << name << ": the level changed since it was solved; run level_solver --stale --write (art/levels/README.md)";
    }
    for (const auto& [name, r] : stored)
        EXPECT_TRUE(fs::exists(kLevels / "src" / (name + ".lvl"))) << name << ": a result for a level that is gone";
}

TEST(SolverResults, ProvenWhereTheyMustBeAndEveryUnprovenLevelSaysHowFarItWasSearched) {
    int unproven = 0;
    for (const auto& [name, r] : results()) {
        SCOPED_TRACE(name);
        const int group = name[0] - '0';
        EXPECT_GE(r.moves, 0) << "a plan that clears";
        EXPECT_GE(r.planMoves, r.moves);
        EXPECT_FALSE(r.plan.empty()) << "a plan a person's hands play";
        EXPECT_FALSE(r.steadyPlan.empty()) << "a plan they play without fast forward";
        if (r.complete) {
            EXPECT_EQ(r.exhausted, r.moves - 1) << "proven: no plan with fewer moves";
            continue;
        }
        EXPECT_GT(group, kProvenUpToGroup) << "groups 1-" << kProvenUpToGroup << " are proven";
        EXPECT_GE(r.exhausted, 0) << "the depth its search exhausted";
        EXPECT_GT(r.moves, r.exhausted);
        EXPECT_GT(r.planMoves, r.exhausted);
        ++unproven;
    }
    EXPECT_LE(unproven, kUnprovenAtMost);
}

TEST(SolverResults, FileReadsBackAsWritten) {
    const std::string text = readText(kLevels / game_test::RESULTS_FILE);
    EXPECT_EQ(game_test::formatResults(game_test::parseResults(text)), text);
    EXPECT_THROW(game_test::parseResults("1-01\t1\t1\tmaybe\t0\t1.0\t2.0\t5\t20/10\tfnv1a64:0\t60 ff on\t\n"),
                 std::invalid_argument);
    EXPECT_THROW(game_test::parseResults("1-01\t1\tyes\n"), std::invalid_argument);
    // The budgets a line was made with are two counts of frame edges: a time, or a count missing,
    // is no budget to solve it again with.
    const auto line = [](const std::string& budgets) {
        return "1-01\t1\t1\tyes\t0\t1.0\t2.0\t5\t" + budgets + "\tfnv1a64:0\t60 ff on\t\n";
    };
    EXPECT_EQ(game_test::parseResults(line("20/10")).at(0).nodeBudget, 20);
    EXPECT_EQ(game_test::parseResults(line("20/10")).at(0).fastestNodes, 10);
    for (const char* bad : {"0.1", "20", "20/", "/10", "20/0", "20/1.5", "-20/10", "20/10/5", "020/10"})
        EXPECT_THROW(game_test::parseResults(line(bad)), std::invalid_argument) << bad;
}

// A result stays current through edits the rules never read (titles, targets, decorations,
// comments, the plan) and goes stale with one they do.
TEST(SolverResults, PuzzleHashFollowsWhatTheRulesRead) {
    const std::string source = "# idea\ntitle.en: A # not a comment\nstart: 1 1 RIGHT\ntutorial: -1\ntargets: 3 4\n"
                               "tiles:\n  BBBBB\n  BETXB\n  BBBBB\nvariants:\n  .....\n  ..3..\n  .....\nplan:\n  move 1 1 2 1\n";
    const std::string h = game_test::puzzleHash(source);
    const auto edited = [&](const std::string& from, const std::string& to) {
        std::string s = source;
        s.replace(s.find(from), from.size(), to);
        return game_test::puzzleHash(s);
    };
    EXPECT_EQ(edited("targets: 3 4", "targets: 1 9"), h);
    EXPECT_EQ(edited("A # not", "B # not"), h);
    EXPECT_EQ(edited("# idea", "# another idea"), h);
    EXPECT_EQ(edited("move 1 1 2 1", "move 1 1 3 1"), h);
    EXPECT_NE(edited("..3..", "..4.."), h);
    EXPECT_NE(edited("BETXB", "BEEXB"), h);
    EXPECT_NE(edited("1 1 RIGHT", "1 1 NONE"), h);
    EXPECT_NE(edited("tutorial: -1", "tutorial: 2"), h);

    const std::string lessons = "<data><tutorial><step trigger=\"DEFAULT\" completeAction=\"DEFAULT\"/></tutorial>"
                                "<tutorial><step trigger=\"DEFAULT\" completeAction=\"TILE_PLACE\" completeX=\"2\"/></tutorial></data>";
    std::string second = source;
    second.replace(second.find("tutorial: -1"), 12, "tutorial: 1");
    const std::string withLesson = game_test::puzzleHash(second, lessons);
    std::string moved = lessons;
    moved.replace(moved.find("completeX=\"2\""), 13, "completeX=\"3\"");
    EXPECT_NE(game_test::puzzleHash(second, moved), withLesson) << "the lesson's step ends elsewhere";
    EXPECT_EQ(game_test::puzzleHash(second, lessons + "<!-- words -->"), withLesson);
}


// The star targets are what the results give: the fewest moves (one spare in groups 1-2) and the
// best time rounded up, plus a second (SolverResults.h).
TEST(SolverResults, TargetsAreTheOnesTheResultsGive) {
    const auto stored = results();
    for (const std::string& name : levelNames()) {
        const auto it = stored.find(name);
        if (it == stored.end()) continue;  // reported above
        const std::string source = readText(kLevels / "src" / (name + ".lvl"));
        const std::size_t at = source.find("\ntargets:");
        ASSERT_NE(at, std::string::npos) << name;
        std::istringstream line(source.substr(at + 9, source.find('\n', at + 1) - at - 9));
        int moves = -1, seconds = -1;
        line >> moves >> seconds;
        const auto [wantMoves, wantSeconds] = game_test::targetsFor(it->second);
        EXPECT_EQ(moves, wantMoves) << name << ": run level_solver --targets (art/levels/README.md)";
        EXPECT_EQ(seconds, wantSeconds) << name << ": run level_solver --targets (art/levels/README.md)";
    }
}

TEST(SolverResults, CurvePictureIsDrawnFromTheResults) {
    if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const std::string command = "python3 '" + (kLevels / "curve.py").string() + "' --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << command << ": run art/levels/curve.py";
}

// Both plans a result keeps clear the level with its moves in the time it says, through the
// runner: the one with fast forward within both targets; from 1-10 on the one without it misses
// the time target, but on the levels the levels README names (the hand's pace, not the walk, takes
// their time); before fast forward is taught it meets it.
TEST(SolverResults, KeptPlansClearAsTheResultsSayAndTheThirdStarNeedsFastForward) {
    // The glub runs most of the way on these, the hands take the time (art/levels/README.md).
    const std::set<std::string> thirdStarWithoutFastForward = {"4-01", "5-05", "5-09", "6-01", "6-05", "6-06",
                                                               "6-08", "6-10", "7-06", "7-07", "7-10", "8-06"};
    const std::string levelsXml = readText(kRoot / "assets" / "level" / "Levels.xml");
    const auto stored = results();
    const std::vector<std::string> names = levelNames();
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        const auto it = stored.find(names[i]);
        if (it == stored.end()) continue;  // reported above
        const game_test::LevelResult& r = it->second;
        SCOPED_TRACE(r.name);
        const auto [moves, seconds] = game_test::targetsFor(r);
        for (const bool fast : {true, false}) {
            std::string script = fast ? r.plan : r.steadyPlan;
            std::replace(script.begin(), script.end(), ';', '\n');
            game::CurrentLevel::set_index(i);
            game_test::LevelRunner runner(levelsXml, i, game_test::FRAME_STEP, game_test::LevelRunner::SOLUTION_FIRST_INPUT_STEP);
            const game_test::RunOutcome out = runner.run(script);
            game::CurrentLevel::set_index(0);
            ASSERT_EQ(out.result, game_test::RunOutcome::Cleared) << script;
            EXPECT_EQ(game_test::paceFault(script, game_test::LevelRunner::SOLUTION_FIRST_INPUT_STEP), "") << script;
            EXPECT_EQ(out.moves, r.planMoves);
            EXPECT_NEAR(out.time, fast ? r.time : r.steadyTime, 1e-3);
            if (!fast) {
                EXPECT_EQ(script.find("ff"), std::string::npos) << script;
            }
        }
        const bool steadyMeetsTarget = static_cast<int>(std::floor(r.steadyTime)) <= seconds;
        EXPECT_LE(static_cast<int>(std::floor(r.time)), seconds);
        if (r.name <= game_test::LAST_LEVEL_BEFORE_FAST_FORWARD) {
            EXPECT_TRUE(steadyMeetsTarget) << "the third star before fast forward is taught";
        } else if (r.name >= "1-10") {
            EXPECT_EQ(steadyMeetsTarget, thirdStarWithoutFastForward.count(r.name) == 1)
                << "without fast forward, " << r.steadyTime << " s against " << seconds << " s";
        }
    }
}
