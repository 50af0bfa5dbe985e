/*
 * Plays one fixture level from a script of timed actions and checks the recorded outcome. The
 * first test moves the arrow and opens the cage; the second only opens the cage, which shows that
 * the arrow is what brings the character round.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "game/support/LevelRunner.h"

using game_test::LevelRunner;
using game_test::RunOutcome;

namespace {

std::string readFixture(const std::string& name) {
    // A file that can't be opened gives an empty string here, not an error.
    std::ifstream in(std::string(MURKWIGGLE_FIXTURES) + "/core/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool visited(const RunOutcome& out, double x, double y) {
    return std::find(out.visited.begin(), out.visited.end(), platform::Point(x, y)) != out.visited.end();
}

}  // namespace

TEST(SampleLevel, SolutionPlaysToTheExit) {
    // Move the down arrow into the corridor, open the cage once the character waits in it.
    LevelRunner r(readFixture("sample_level.xml"));
    // Three actions but two moves: the pick-up and the click count one each, the put-down none.
    const RunOutcome out = r.run("0 pick 2 3; 0 put 5 3; 30 click 4 2");
    EXPECT_EQ(out.result, RunOutcome::Cleared);
    EXPECT_EQ(out.moves, 2);
    EXPECT_EQ(out.clears, 1);
    EXPECT_EQ(out.deaths, 0);
    EXPECT_TRUE(visited(out, 7, 1));   // the teleport
    EXPECT_TRUE(visited(out, 1, 3));   // its partner
    EXPECT_TRUE(visited(out, 3, 5));   // the hole, jumped
    EXPECT_LE(out.time, 20.0);
}

TEST(SampleLevel, WithoutTheArrowTheCharacterNeverArrives) {
    LevelRunner r(readFixture("sample_level.xml"));
    const RunOutcome out = r.run("0 click 4 2", 2000);
    EXPECT_EQ(out.result, RunOutcome::Running);
    EXPECT_FALSE(visited(out, 5, 4));
}
