/*
 * Checks how the character moves and what the cells do to it, on small levels drawn as rows of
 * letters. levelElement turns the rows into level XML, LevelRunner plays it in fixed time steps,
 * and the tests then read the character, the recorded signals or the RunOutcome. In a drawing the
 * row is y and the column is x, both counted from 0. Signal handlers are added before the run,
 * since they record only what is sent afterwards. Some tests step by hand to catch one moment,
 * others call run for the whole course.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game/interactives/character/CharacterConstants.h"
#include "game/game/interactives/character/Direction.h"
#include "game/support/LevelRunner.h"
#include "game/support/LevelText.h"

using namespace game;
using game_test::LevelRunner;
using game_test::levelElement;
using game_test::RunOutcome;

namespace {

// Steps until the character stands on another cell.
int stepsToNextCell(LevelRunner& r) {
    const int x = r.character().gridX, y = r.character().gridY;
    int steps = 0;
    // The cap turns a stuck character into a result of 100, which fails the comparison instead of
    // looping forever.
    while (r.character().gridX == x && r.character().gridY == y && steps < 100) {
        r.step();
        ++steps;
    }
    return steps;
}

std::vector<std::string> corridor(const std::string& middle) {
    // Two more than the middle, for the wall at each end, so the first letter of the middle lands
    // on (1, 1). This holds for one-character cells only: a timer such as T2 takes two characters
    // for one cell.
    const std::string wall(middle.size() + 2, 'B');
    return {wall, "B" + middle + "B", wall};
}

}  // namespace

TEST(Character, StepsPerCellFollowTheSpeed) {
    struct Case { double speed; int steps; };
    // Seven steps of 0.1 s per cell put START_SPEED between 1/0.7 and 1/0.6 cells per second. At
    // POWER_UP_SPEED the ratio goes 0.6, then 1.2, so the second step changes the cell.
    for (const Case& c : std::vector<Case>{{CharacterConstants::START_SPEED, 7}, {CharacterConstants::POWER_UP_SPEED, 2}}) {
        LevelRunner r(levelElement(corridor("EEEEEX"), 1, 1, "RIGHT"), 0, 0.1);
        r.character().speedMultiplier = c.speed;
        EXPECT_EQ(stepsToNextCell(r), c.steps) << c.speed;
        EXPECT_EQ(r.character().squareChangeRatio, 0);  // the excess over 1 is dropped
        // The second cell must take as many steps as the first, which shows that the step ending
        // the pre-game hold already moves the character.
        EXPECT_EQ(stepsToNextCell(r), c.steps) << c.speed;
    }
}

TEST(Character, NothingMovesWhileHeld) {
    LevelRunner r(levelElement(corridor("EEEEEX"), 1, 1, "RIGHT"), 0, 0.1);
    r.step();  // the first input ends the pre-game hold
    // Progress is above zero here, so the checks below notice a hold that resets the ratio as well
    // as one that lets it grow.
    const double progress = r.character().squareChangeRatio;
    // Each lambda has a type of its own; the unary plus turns them into plain function pointers,
    // so that the list has one element type to loop over.
    for (auto hold : {+[](LevelRunner& l) { l.character().spriteReady = false; },
                      +[](LevelRunner& l) { l.pause().isPreGamePaused = true; },
                      +[](LevelRunner& l) { l.pause().isTutorialPaused = true; },
                      +[](LevelRunner& l) { l.character().isTeleporting = true; }}) {
        hold(r);
        // Only the character system is updated. A full step would also bring the runner's input,
        // which ends the pre-game hold.
        r.characterSystem().update(0.1);
        EXPECT_EQ(r.character().squareChangeRatio, progress);
        // All four flags go back after each round, so that the next hold is tested alone.
        r.character().spriteReady = true;
        r.pause().isPreGamePaused = r.pause().isTutorialPaused = r.character().isTeleporting = false;
    }
}

TEST(Character, BlockedHeadingTurnsClockwiseThenCounterClockwiseThenBack) {
    // The character stands in the middle of a 5 x 5 room; `blocked` names the walled neighbours.
    struct Case { std::string heading, blocked, expected; };
    // Clockwise from UP is RIGHT, then LEFT is tried, then DOWN. With "URLD" all four neighbours
    // are walls and the answer is still DOWN: turning back is the last resort and needs no open
    // cell.
    const std::vector<Case> cases = {
        {"UP", "U", "RIGHT"},     {"UP", "UR", "LEFT"},      {"UP", "URLD", "DOWN"},
        {"DOWN", "D", "LEFT"},    {"DOWN", "DL", "RIGHT"},   {"DOWN", "DLR", "UP"},
        {"RIGHT", "R", "DOWN"},   {"RIGHT", "RD", "UP"},     {"RIGHT", "RDU", "LEFT"},
        {"LEFT", "L", "UP"},      {"LEFT", "LU", "DOWN"},    {"LEFT", "LUD", "RIGHT"},
        {"UP", "", "UP"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = {"BBBBB", "BEEEB", "BEEEB", "BEEEB", "BBBBB"};
        // The character is at (2, 2), so row 1 is above it and column 1 is to its left.
        for (char b : c.blocked) {
            if (b == 'U') rows[1][2] = 'B';
            if (b == 'D') rows[3][2] = 'B';
            if (b == 'L') rows[2][1] = 'B';
            if (b == 'R') rows[2][3] = 'B';
        }
        // The level starts with NONE and gets its heading afterwards, because LevelFile::load
        // refuses a start heading that leads into a wall, as the blocked cases here have.
        LevelRunner r(levelElement(rows, 2, 2, "NONE"));
        r.character().set_direction(c.heading);
        r.characterSystem().findNextTile();
        EXPECT_EQ(r.character().get_direction(), c.expected) << c.heading << " blocked " << c.blocked;
    }
}

TEST(Character, ArrowsTurnOnlyTowardAPassableCell) {
    // The character sets off right and meets the arrow on column 3.
    struct Case { std::vector<std::string> rows; int startY; std::string heading; };
    // In the first case the arrow at (3, 2) points to (3, 1), which is open, so the heading
    // becomes UP. The second case differs only in that cell being a wall, and RIGHT stays.
    const std::vector<Case> cases = {
        {{"BBBBBB", "BBBEBB", "BEEUXB", "BBBBBB"}, 2, "UP"},     // open cell above
        {{"BBBBBB", "BBBBBB", "BEEUXB", "BBBBBB"}, 2, "RIGHT"},  // wall above: unchanged
        {{"BBBBBB", "BEEQXB", "BBBEBB", "BBBBBB"}, 1, "DOWN"},   // a fixed arrow
        {{"BBBBBB", "BEELXB", "BBBBBB"}, 1, "LEFT"},             // back the way it came
    };
    for (const Case& c : cases) {
        // The stepping below stops on arrival at column 3, so the heading is read before the
        // character leaves the arrow. It has no step limit: a new case must be able to reach that
        // column.
        LevelRunner r(levelElement(c.rows, 1, c.startY, "RIGHT"));
        while (r.character().gridX < 3) r.step();
        EXPECT_EQ(r.character().get_direction(), c.heading) << c.rows[c.startY];
    }
}

TEST(Character, PowerRunEndsAtTheFirstBlockedCellAfterTheTurn) {
    LevelRunner r(levelElement({"BBBBBB", "BESEEB", "BBBBXB", "BBBBBB"}, 1, 1, "RIGHT"));
    std::vector<std::string> events;
    r.signals().characterPowerUpStarted.add([&] { events.push_back("start"); });
    // The handler reads the heading at the moment of the signal, so "finish DOWN" proves that the
    // turn at (4, 1) is made before the power run is ended.
    r.signals().characterPowerUpFinished.add([&] {
        events.push_back("finish " + r.character().get_direction());
    });
    const RunOutcome out = r.run(std::vector<game_test::RunnerAction>{});
    EXPECT_EQ(out.result, RunOutcome::Cleared);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "finish DOWN"}));
    EXPECT_EQ(r.character().speedMultiplier, CharacterConstants::START_SPEED);
}

TEST(Character, HolesKillUnlessJumpedAtFullSpeedOntoFloor) {
    struct Case { std::string corridor; bool run; RunOutcome::Result result; };
    // The third letter of each corridor is cell (3, 1), the hole, and the fourth is the cell a
    // jump would land on. In "ESHEX" the pill at (2, 1) gives the speed for the jump and (4, 1) is
    // floor, so the level is cleared.
    const std::vector<Case> cases = {
        {"EEHEX", false, RunOutcome::Died},  // walking speed
        {"ESHEX", true, RunOutcome::Cleared},  // lands on floor
        {"ESHBX", true, RunOutcome::Died},   // lands on a wall
        {"ESHHX", true, RunOutcome::Died},   // lands in another hole
    };
    for (const Case& c : cases) {
        LevelRunner r(levelElement(corridor(c.corridor), 1, 1, "RIGHT"));
        const RunOutcome out = r.run(std::vector<game_test::RunnerAction>{});
        EXPECT_EQ(out.result, c.result) << c.corridor;
        if (c.result == RunOutcome::Died) {
            EXPECT_EQ(out.deathLetter, "H");
            // A failed jump also ends at the hole: with "ESHBX" the last visited cell is (3, 1),
            // not the wall at (4, 1).
            EXPECT_EQ(out.visited.back(), platform::Point(3, 1)) << c.corridor;
        }
    }
}

TEST(Character, ActiveTentaclesKillWithTheirOwnLetter) {
    struct Case { std::string corridor; bool flip; RunOutcome::Result result; std::string letter; };
    // J starts awake and K asleep, so unflipped only J kills; flipping the cell swaps the two
    // results.
    const std::vector<Case> cases = {
        {"EEJEX", false, RunOutcome::Died, "J"},
        {"EEKEX", false, RunOutcome::Cleared, ""},
        {"EEJEX", true, RunOutcome::Cleared, ""},
        {"EEKEX", true, RunOutcome::Died, "K"},
        {"ESJEX", false, RunOutcome::Died, "J"},  // speed does not help
    };
    for (const Case& c : cases) {
        LevelRunner r(levelElement(corridor(c.corridor), 1, 1, "RIGHT"));
        // This must come before the run, as the tentacle is judged when the character gets there.
        if (c.flip) r.level().getTile(3, 1)->isActive = !r.level().getTile(3, 1)->isActive;
        const RunOutcome out = r.run(std::vector<game_test::RunnerAction>{});
        EXPECT_EQ(out.result, c.result) << c.corridor << c.flip;
        EXPECT_EQ(out.deathLetter, c.letter);
    }
}

TEST(Character, ActiveCageHoldsUntilFlipped) {
    LevelRunner r(levelElement({"BBBBBB", "BEIEXB", "BBGBBB", "BBBBBB"}, 1, 1, "RIGHT"));
    int depthSignals = 0;
    r.signals().characterDepthChanged.add([&](int) { ++depthSignals; });
    // Nothing ends this level while the cage is shut, so the run stops at its limit of 200 steps
    // and reports Running.
    EXPECT_EQ(r.run("", 200).result, RunOutcome::Running);
    EXPECT_TRUE(r.character().isWaiting);
    EXPECT_EQ(r.character().gridX, 2);
    EXPECT_EQ(r.character().squareChangeRatio, 0);
    EXPECT_EQ(depthSignals, 0);

    // Step numbers in a script count from the start of the runner, not of this run, so the click
    // is placed at the step reached so far.
    const int clickAt = r.outcome().steps;
    // The switch at (2, 2) lies right below the cage at (2, 1) and opens it; the waiting character
    // then walks on to the exit.
    const RunOutcome out = r.run(std::to_string(clickAt) + " click 2 2");
    EXPECT_EQ(out.result, RunOutcome::Cleared);
    EXPECT_EQ(out.moves, 1);
}

TEST(Character, TeleportsBothWaysWithoutBouncingBack) {
    // W at (2, 1), Y at (2, 3): going right into W comes out on Y, still heading right.
    struct Case { std::vector<std::string> rows; int startY; platform::Point exitAt; };
    const std::vector<Case> cases = {
        {{"BBBBBB", "BEWBBB", "BBBBBB", "BBYEXB", "BBBBBB"}, 1, {2, 3}},
        {{"BBBBBB", "BBWEXB", "BBBBBB", "BEYBBB", "BBBBBB"}, 3, {2, 1}},
    };
    for (const Case& c : cases) {
        LevelRunner r(levelElement(c.rows, 1, c.startY, "RIGHT"));
        int entering = 0;
        r.signals().characterEnteringTeleport.add([&] { ++entering; });
        const RunOutcome out = r.run(std::vector<game_test::RunnerAction>{});
        EXPECT_EQ(out.result, RunOutcome::Cleared);
        // One signal for the whole run: arriving on the partner cell does not start a trip back.
        EXPECT_EQ(entering, 1);
        // ASSERT rather than EXPECT, because index 2 is read next. The visited cells begin with
        // the start, the teleport entered and its partner.
        ASSERT_GE(out.visited.size(), 3u);
        EXPECT_EQ(out.visited[2], c.exitAt);
    }
}

TEST(Character, FloorSwitchFlipsItsNeighbours) {
    // The floor switch at (2, 2) opens the cage above it and wakes the tentacle below it.
    LevelRunner r(levelElement({"BBBBBB", "BBIBBB", "BEMEXB", "BBKBBB", "BBBBBB"}, 1, 2, "RIGHT"));
    std::vector<platform::Point> presses;
    r.signals().activatedAFloorSwitch.add([&](int x, int y) { presses.emplace_back(x, y); });
    const RunOutcome out = r.run(std::vector<game_test::RunnerAction>{});
    EXPECT_EQ(out.result, RunOutcome::Cleared);
    EXPECT_EQ(presses, (std::vector<platform::Point>{{2, 2}}));
    // Inactive means open for a cage, while active means awake for a tentacle; one press inverts
    // both neighbours.
    EXPECT_FALSE(r.level().getTile(2, 1)->isActive);
    EXPECT_TRUE(r.level().getTile(2, 3)->isActive);
    // A floor switch is pressed by the character, so it does not count as a move of the player,
    // unlike the click on a switch in the cage test.
    EXPECT_EQ(out.moves, 0);
}

TEST(Character, StandingCharacterAppliesItsCellEveryStep) {
    // With NONE no turn is chosen, so the character stays put for all 50 steps although the cell
    // beside it is open.
    LevelRunner still(levelElement(corridor("EEX"), 1, 1, "NONE"));
    EXPECT_EQ(still.run("", 50).result, RunOutcome::Running);
    EXPECT_EQ(still.character().gridX, 1);
    // Standing on an arrow: the arrow's rule sends it off.
    LevelRunner onArrow(levelElement(corridor("REX"), 1, 1, "NONE"));
    EXPECT_EQ(onArrow.run("", 50).result, RunOutcome::Cleared);
}

TEST(Character, NoStepAfterTheExitInTheSameFastForwardFrame) {
    // Five steps of 0.1 s per frame: the pill is reached on step 7, the exit (4, 1) on
    // step 11, the first of a frame; running at 6 cells/s the character would reach the
    // tentacle behind the exit on step 13 of the same frame.
    LevelRunner r(levelElement(corridor("ESEXJE"), 1, 1, "RIGHT"), 0, 0.1);
    const RunOutcome out = r.run("0 ff on");
    EXPECT_EQ(out.result, RunOutcome::Cleared);
    // Three frames of five steps. Steps 12 to 15 are still counted after the exit on step 11, but
    // they no longer move the character.
    EXPECT_EQ(out.steps, 15);
    EXPECT_EQ(out.clears, 1);
    EXPECT_EQ(out.deaths, 0);
    EXPECT_EQ(r.character().gridX, 4);
}

TEST(Character, LookAheadShowsTheNextTurn) {
    LevelRunner r(levelElement({"BBBBBBB", "BEEEEEB", "BBBBBEB", "BBBBBBB"}, 1, 1, "RIGHT"));
    r.step();
    // The turn is known from the first step on, four cells ahead: the corridor ends at (5, 1) and
    // only (5, 2) below it is open.
    EXPECT_EQ(r.character().arrowDirection, "DOWN");
    LevelRunner arrow(levelElement({"BBBBBBB", "BEEUEEB", "BBBBBBB"}, 1, 1, "RIGHT"));
    arrow.step();
    EXPECT_EQ(arrow.character().arrowDirection, "LEFT");  // arrow points at a wall: looked through
    // The cell above the arrow is open here, so the look-ahead stops at the arrow and takes its
    // direction.
    LevelRunner up(levelElement({"BBBBBBB", "BBBEBBB", "BEEUEEB", "BBBBBBB"}, 1, 2, "RIGHT"));
    up.step();
    EXPECT_EQ(up.character().arrowDirection, "UP");
}

TEST(Character, DepthSignalsFollowRowChanges) {
    struct Case { std::vector<std::string> rows; int startX, startY; std::string heading; std::vector<int> depth; };
    // The signal carries 1 for setting off down, -1 for setting off up and 0 for arriving on the
    // new row. The starting heading adds nothing to the list, which is why the first two cases
    // begin with 0.
    const std::vector<Case> cases = {
        // Down one row, then along it: only the arrival on the new row.
        {{"BBBBB", "BEBBB", "BEEXB", "BBBBB"}, 1, 1, "DOWN", {0}},
        // Up two rows: arrival, setting off up again, arrival, then a turn left.
        {{"BBBBB", "BXEEB", "BBBEB", "BBBEB", "BBBBB"}, 3, 3, "UP", {0, -1, 0}},
        // A turn down at the wall; on the exit the heading is still chosen (dead end: back up).
        {{"BBBBB", "BEEEB", "BBBXB", "BBBBB"}, 1, 1, "RIGHT", {1, 0, -1}},
    };
    for (const Case& c : cases) {
        LevelRunner r(levelElement(c.rows, c.startX, c.startY, c.heading));
        std::vector<int> depth;
        r.signals().characterDepthChanged.add([&](int d) { depth.push_back(d); });
        EXPECT_EQ(r.run("").result, RunOutcome::Cleared);
        EXPECT_EQ(depth, c.depth) << c.rows[1];
    }
}

TEST(Character, RestartPutsTheCharacterBackToWalkAgain) {
    LevelRunner r(levelElement(corridor("ESHHX"), 1, 1, "RIGHT"));
    // The character dies while running, so the restart has both a position and a raised speed to
    // undo.
    ASSERT_EQ(r.run("").result, RunOutcome::Died);
    r.pause().restart();
    r.character().restart(r.level());
    r.characterSystem().restart(r.level());
    EXPECT_EQ(r.character().gridX, 1);
    EXPECT_EQ(r.character().get_direction(), "RIGHT");
    EXPECT_EQ(r.character().speedMultiplier, CharacterConstants::START_SPEED);
    EXPECT_FALSE(r.character().spriteReady);
    // Without this the character would be held and the step below would leave the ratio at 0.
    r.character().spriteReady = true;  // the view's entrance again
    r.step();
    // Exactly one walking step from zero: no progress or speed of the last run is left over.
    EXPECT_DOUBLE_EQ(r.character().squareChangeRatio, 0.15);
}
