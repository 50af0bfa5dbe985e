/*
 * Runs whole frames of LevelCore and checks how pause, holds, fast forward, death, clear and
 * restart act together. LevelRunner builds the core, feeds it scripted actions and gathers the
 * outcome; the tests reach through core() to set a state and then call step() for one frame. A
 * frame runs the input rules first and gameplay steps only when the level is not paused. The
 * restart tests parse the level again, because a restart rebuilds it from the document.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/input/QWUserInput.h"
#include "game/game/LevelCore.h"
#include "game/game/level/LevelFile.h"
#include "game/game/input/CursorData.h"
#include "game/game/input/InputSystem.h"
#include "game/game/ui/tutorial/TutorialData.h"
#include "game/support/LevelRunner.h"
#include "game/support/LevelText.h"
#include "platform/Event.h"
#include "platform/Stage.h"

using game_test::levelElement;
using game_test::levelText;
using game_test::LevelRunner;
using game_test::RunOutcome;

namespace {

// The exit is seven cells from the start and a step moves at most one cell, so the six steps of
// the frame test cannot end the level.
const std::vector<std::string> kCorridor = {"BBBBBBBBBB", "BEEEEEEEXB", "BBBBBBBBBB"};

// A room with a movable arrow at (1, 1) and room for it at (2, 2) and (5, 3).
const std::vector<std::string> kRoom = {"BBBBBBBB", "BUEEEEEB", "BEEEEEEB", "BEEEEEEB", "BEEEEEXB", "BBBBBBBB"};

std::string twoLevelFile(const std::vector<std::string>& rows) {
    // Both levels are the same, so a difference in behaviour can come only from the level index.
    // The heading NONE keeps the character still while pieces are moved.
    const std::string level = "<level targetMoves=\"3\" targetTime=\"20\" tutorial=\"-1\">" +
                              levelText(rows, 1, 4, "NONE") + "</level>";
    return "<data>" + level + level + "</data>";
}

// Fast forward held with the right mouse button.
void holdFastForward(game::LevelCore& core) {
    core.fastForwardData().isActive = true;
    core.fastForwardData().activatedByMouse = true;
}

}  // namespace

TEST(LevelCore, OneFrameFollowsPauseHoldsAndFastForward) {
    struct Case {
        const char* what;
        void (*set)(game::LevelCore&);
        long long steps;  // gameplay steps the frame runs
        bool timed;       // the frame step is added to the level time
    };
    // Only isPaused stops the gameplay steps. The other three holds let the step run but keep the
    // level time still. Fast forward runs five steps and adds the frame's 0.25 s once, not 1.25 s.
    const Case cases[] = {
        {"running", [](game::LevelCore&) {}, 1, true},
        {"fast forward: five steps, time once", [](game::LevelCore& c) { holdFastForward(c); }, 5, true},
        {"paused: input only", [](game::LevelCore& c) { c.pauseData().isPaused = true; }, 0, false},
        {"before the first input", [](game::LevelCore& c) { c.pauseData().isPreGamePaused = true; }, 1, false},
        {"a tutorial step holds", [](game::LevelCore& c) { c.pauseData().isTutorialPaused = true; }, 1, false},
        {"entrance still playing", [](game::LevelCore& c) { c.characterData().spriteReady = false; }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRunner r(levelElement(kCorridor, 1, 1, "RIGHT"), 0, 0.25);
        r.step();  // the first input
        game::LevelCore& core = r.core();
        // The runner's hook is removed so that it cannot change the state set on the next line
        // before the frame uses it.
        core.beforeGameplayStep = nullptr;
        c.set(core);
        const long long before = core.stepCount();
        core.step(0.25);
        EXPECT_EQ(core.stepCount() - before, c.steps);
        // The total can be compared directly, because the first step, which ends the pre-game
        // hold, adds no time.
        EXPECT_DOUBLE_EQ(r.score().timeTakenSeconds, c.timed ? 0.25 : 0);
    }
}

TEST(LevelCore, PausedFrameStillRunsTheInputRules) {
    LevelRunner r(levelElement(kCorridor, 1, 1, "RIGHT"));
    r.step();
    int toggles = 0;
    r.signals().pauseClicked.add([&] { ++toggles; });
    r.core().pauseData().isPaused = true;
    platform::KeyboardEvent down(platform::EventType::KEY_DOWN, 27);  // the menu key
    platform::Stage::current()->dispatchEvent(down);
    // The event only reaches the input object; this update makes it the current input, which the
    // frame below then reads. The order of these three calls matters.
    qw::QWUserInput::instance()->update();
    r.core().step(0.1);
    EXPECT_EQ(toggles, 1);
    // The input rules must run in a paused frame, or the menu key could never end the pause.
    EXPECT_FALSE(r.core().pauseData().isPaused);
}

TEST(LevelCore, DeathInTheFirstStepStillCountsTheFrameAndItsFastForwardSteps) {
    LevelRunner r(levelElement({"BBBBBB", "BEHEEB", "BBBBBB"}, 1, 1, "RIGHT"), 0, 0.5);
    r.step();  // the first input; half way to the hole
    game::LevelCore& core = r.core();
    holdFastForward(core);
    const long long before = core.stepCount();
    core.step(0.5);  // the first step reaches the hole
    EXPECT_EQ(r.outcome().result, RunOutcome::Died);
    // The pause set by the death does not cut the frame short: all five steps are counted, though
    // the first one already ended the level.
    EXPECT_EQ(core.stepCount() - before, 5);
    EXPECT_DOUBLE_EQ(r.score().timeTakenSeconds, 0.5);
    EXPECT_TRUE(core.pauseData().isPaused);
    EXPECT_TRUE(core.inputSystem().isPauseDisabled());
    core.step(0.5);  // from now on only the input runs
    // The pause is seen at the start of this frame, so the count stays at 5.
    EXPECT_EQ(core.stepCount() - before, 5);
}

TEST(LevelCore, ClearPausesLocksThePauseAndHidesTheCursor) {
    LevelRunner r(levelElement({"BBBBB", "BEEXB", "BBBBB"}, 1, 1, "RIGHT"));
    ASSERT_EQ(r.run("").result, RunOutcome::Cleared);
    EXPECT_TRUE(r.pause().isPaused);
    // The lock goes with the pause: input still runs in a paused frame, where the menu key could
    // otherwise lift it.
    EXPECT_TRUE(r.core().inputSystem().isPauseDisabled());
    EXPECT_TRUE(r.core().cursorData().isGameOverHidden);
}

TEST(LevelCore, FirstLevelTakesAPieceOnlyAtItsOneCell) {
    struct Case {
        int index;
        const char* script;
        bool accepted;
    };
    // The same piece and target are refused at index 0 and accepted at index 1; at index 0 only
    // (5, 3) will do.
    const Case cases[] = {
        {0, "0 pick 1 1; 0 put 2 2", false},
        {0, "0 pick 1 1; 0 put 5 3", true},
        {1, "0 pick 1 1; 0 put 2 2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + ": " + c.script);
        LevelRunner r(twoLevelFile(kRoom), c.index);
        if (c.accepted) {
            EXPECT_NO_THROW(r.run(c.script, 3));
        } else {
            // A refused action is reported by the runner as an exception instead of being passed
            // over silently.
            EXPECT_THROW(r.run(c.script, 3), std::logic_error);
            EXPECT_EQ(r.level().getTile(1, 1)->tileName, "U");  // the refused piece went home
        }
    }
}

TEST(LevelCore, TutorialStepWithoutTheMouseRefusesGridActions) {
    LevelRunner r(levelElement(kRoom, 1, 4, "NONE"));
    game::TutorialStepInfo step;
    step.mouseAllowed = false;
    r.core().tutorialData().inProgress = true;
    // The core gets a pointer to the local step, so changing mouseAllowed below takes effect
    // without setting it again.
    r.core().tutorialData().currentStep = &step;
    EXPECT_THROW(r.run("0 pick 1 1", 2), std::logic_error);
    step.mouseAllowed = true;
    EXPECT_NO_THROW(r.run("2 pick 1 1; 2 put 2 2", 4));
}

TEST(LevelCore, RestartReadsTheLevelAgainAndKeepsTheOldOneUntilTheNextFrame) {
    const std::string file = twoLevelFile(kRoom);
    LevelRunner r(file, 1);
    r.run("0 pick 1 1; 0 put 2 2", 3);
    game::LevelCore& core = r.core();
    // A bare pointer into the level that the restart replaces; it is good until the next frame.
    const game::TileInfo* oldCell = core.levelData().getTile(2, 2);
    ASSERT_EQ(oldCell->tileName, "U");

    // The document is parsed from the same text, so the piece moved to (2, 2) is back at (1, 1)
    // and its old target is floor again.
    auto doc = game::LevelFile::parse(file);
    core.restart(*doc, 1);
    EXPECT_EQ(oldCell->tileName, "U");  // still alive within the frame (ASan checks the read)
    EXPECT_EQ(core.levelData().getTile(1, 1)->tileName, "U");
    EXPECT_EQ(core.levelData().getTile(2, 2)->tileName, "E");
    EXPECT_EQ(core.scoreData().movesTaken, 0);
    EXPECT_TRUE(core.pauseData().isPreGamePaused);
    // A level that ended in death or a clear has the pause locked, so a restart must leave it
    // unlocked.
    EXPECT_FALSE(core.inputSystem().isPauseDisabled());
}

TEST(LevelCore, RestartDuringATeleportDropsThePendingTeleportSteps) {
    // Teleport "W" at (2, 1), partner "Y" at (4, 3).
    LevelRunner r(levelElement({"BBBBBBB", "BEWEEEB", "BEEEEEB", "BEEEYEB", "BBBBBBB"}, 1, 1, "RIGHT"));
    // The runner's hook answers the teleport signals in place of a view, so without it the loop
    // below stops in the middle of a trip.
    r.core().afterGameplayStep = nullptr;  // no view: the teleport stays half way
    while (!r.character().isTeleporting) r.step();
    auto doc = game::LevelFile::parse("<data>" + levelElement({"BBBBBBB", "BEWEEEB", "BEEEEEB", "BEEEYEB", "BBBBBBB"},
                                                              1, 1, "RIGHT") +
                                      "</data>");
    r.core().restart(*doc, 0);
    // These are the answers a view would send late. A handler left from before the restart would
    // carry the character to the partner at (4, 3).
    r.signals().characterExitingTeleport.dispatch();
    r.signals().characterTeleportExitComplete.dispatch();
    EXPECT_EQ(r.character().gridX, 1);
    EXPECT_EQ(r.character().gridY, 1);
    EXPECT_FALSE(r.character().isTeleporting);
}
