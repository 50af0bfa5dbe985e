/*
 * Drives TutorialSystem on a running level to check when steps become active, which events clear
 * them, how they hold the character and the clock, and where the bubble's anchor stands. play
 * builds a fresh runner, data and system from step markup; after it a test lets time pass with
 * frame and sends events through the runner's signals with press and place. Progress shows up in
 * the shared TutorialData and the hold in the runner's pause state, and the tests read both. The
 * system listens on the runner's hub, so it has to go before the runner does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "game/game/level/LevelFile.h"
#include "game/game/ui/tutorial/TutorialData.h"
#include "game/game/ui/tutorial/TutorialSystem.h"
#include "game/support/LevelRunner.h"
#include "game/support/LevelText.h"
#include "platform/Event.h"

using namespace game;
using game_test::LevelRunner;

namespace {

// A corridor walked to the right from (1, 1); the exit at (6, 1).
std::string corridor(int tutorial) {
    // Cells count from the top left corner with the border included, so (1, 1) is the first cell
    // inside the wall. The open rows below the walk give the tests cells to press and place on
    // that the character does not cross.
    std::string element =
        game_test::levelElement({"BBBBBBBB", "BEEEEEXB", "BEEEEEEB", "BEEEEEEB", "BBBBBBBB"}, 1, 1, "RIGHT");
    const std::string from = "tutorial=\"-1\"";
    element.replace(element.find(from), from.size(), "tutorial=\"" + std::to_string(tutorial) + "\"");
    return "<data>" + element + "</data>";
}

class TutorialRules : public ::testing::Test {
public:
    // Plays the corridor with one tutorial made of the given steps (one text each).
    void play(const std::string& steps) {
        system.reset();  // its listeners go before the hub they are on
        // The system works on this object without owning it, so data goes after the system.
        data.reset();
        std::string texts;
        // Writes one text per opening step tag, since a step without a text is refused. Going on
        // from at + 1 leaves the tag just found behind; a closing tag does not match, because of
        // its slash.
        for (std::size_t at = steps.find("<step"); at != std::string::npos; at = steps.find("<step", at + 1))
            texts += "<tutorialText>text</tutorialText>";
        ASSERT_TRUE(_tutorials.load_string(("<data><tutorial>" + steps + "</tutorial></data>").c_str()));
        ASSERT_TRUE(_texts.load_string(
            ("<data><text><tutorials><tutorial>" + texts + "</tutorial></tutorials></text></data>").c_str()));
        // The level in play has no tutorial of the game's own; these steps stand on a copy of it
        // that names tutorial 0.
        runner = std::make_unique<LevelRunner>(corridor(-1));
        // Document and level are members because the restart test hands the level to the data
        // again after play has returned.
        _tutorialLevelFile = LevelFile::parse(corridor(0));
        _tutorialLevel = LevelFile::load(*_tutorialLevelFile, 0);
        data = std::make_unique<TutorialData>(*_tutorialLevel, _tutorials, _texts);
        // Built last, as it needs the data and the runner's character, signals and pause state,
        // and all of them have to outlive it.
        system = std::make_unique<TutorialSystem>(*data, runner->character(), runner->signals(), runner->pause());
        completions = 0;
        // Every play has a new runner, so this listener is not added twice to one hub, and the
        // count starts from 0 for each case.
        runner->signals().tutorialComplete.add([this] { ++completions; });
    }
    // One frame of the play loop with the tutorial stepped after every gameplay step.
    void frame(int steps = 1) {
        // More than one step stands for fast forward: several gameplay steps in a frame, with the
        // tutorial looked at after each. The clock gets its 0.1 s once per frame, whatever the
        // number of steps, and nothing while the tutorial holds.
        for (int i = 0; i < steps; ++i) {
            runner->step();
            system->update();
        }
        if (!runner->pause().isTutorialPaused) runner->score().addToTimeTaken(0.1);
    }
    // Goes straight to the hub, so no pointer or cursor has to be on the cell.
    void press(int x, int y) { runner->signals().tutorialActionPressed.dispatch(x, y); }
    void place(int x, int y, bool ok) {
        runner->signals().placedTile.dispatch(platform::Point(x, y), TilePlacedInfo(ok, false));
    }

    std::unique_ptr<LevelRunner> runner;
    std::unique_ptr<TutorialData> data;
    std::unique_ptr<TutorialSystem> system;
    int completions = 0;

    std::unique_ptr<LevelData> _tutorialLevel;

private:
    pugi::xml_document _tutorials, _texts;
    std::unique_ptr<pugi::xml_document> _tutorialLevelFile;
};

}  // namespace

// Every step is tried twice: active at once, and waiting for (9, 9), which lies outside the 8 by 5
// grid and so is never reached. The table says whether the event clears an active step. The
// tutorial has one step, so clearing it ends the tutorial and must report completion exactly once.
TEST_F(TutorialRules, EachCompletionIsClearedOnlyByItsOwnEvent) {
    struct Case {
        const char* step;
        std::function<void(TutorialRules&)> event;
        bool cleared;
    };
    const std::string active = R"(<step trigger="DEFAULT" )";
    const std::string waiting = R"(<step trigger="REACHED_SQUARE" triggerX="9" triggerY="9" )";
    // Cells with x and y swapped, (3, 4) against (4, 3), catch the two being mixed up. A placement
    // reported as failed still clears TILE_PLACE when the cell matches. A lower-case default and
    // an absent action are cleared by no press.
    const Case cases[] = {
        {R"(completeAction="DEFAULT"/>)", [](TutorialRules& t) { t.press(6, 3); }, true},
        {R"(completeAction="DEFAULT"/>)", [](TutorialRules& t) { t.place(6, 3, true); }, false},
        {R"(completeAction="CLICK_GRID" completeX="4" completeY="3"/>)", [](TutorialRules& t) { t.press(3, 4); }, false},
        {R"(completeAction="CLICK_GRID" completeX="4" completeY="3"/>)", [](TutorialRules& t) { t.press(4, 3); }, true},
        {R"(completeAction="TILE_PLACE" completeX="5" completeY="3"/>)", [](TutorialRules& t) { t.place(5, 3, false); }, true},
        {R"(completeAction="TILE_PLACE" completeX="5" completeY="3"/>)", [](TutorialRules& t) { t.place(3, 5, true); }, false},
        {R"(completeAction="TIMER_ACTIVATE"/>)", [](TutorialRules& t) { t.runner->signals().timerActivated.dispatch(1, 1); }, true},
        {R"(completeAction="default"/>)", [](TutorialRules& t) { t.press(1, 1); }, false},
        {R"(/>)", [](TutorialRules& t) { t.press(1, 1); }, false},
    };
    for (const Case& c : cases) {
        for (bool isActive : {true, false}) {
            const std::string step = (isActive ? active : waiting) + c.step;
            SCOPED_TRACE(step);
            play(step);
            c.event(*this);
            // A waiting step is cleared only by the completions that need no activity.
            const bool needsNoActivity = std::string(c.step).find("TILE_PLACE") != std::string::npos ||
                                         std::string(c.step).find("TIMER_ACTIVATE") != std::string::npos;
            const bool expected = c.cleared && (isActive || needsNoActivity);
            EXPECT_EQ(!data->inProgress, expected);
            EXPECT_EQ(completions, expected ? 1 : 0);
        }
    }
}

// A press that comes while spriteReady is false is dropped, not kept for later: the step is still
// open afterwards and takes a second press.
TEST_F(TutorialRules, PressesWaitForTheCharacterToBeReady) {
    play(R"(<step trigger="DEFAULT" completeAction="DEFAULT"/>)");
    runner->character().spriteReady = false;
    press(1, 1);
    EXPECT_TRUE(data->inProgress);
    runner->character().spriteReady = true;
    press(1, 1);
    EXPECT_FALSE(data->inProgress);
}

TEST_F(TutorialRules, StepsHoldTheCharacterAndTheClockUntilCleared) {
    play(R"(<step trigger="DEFAULT" completeAction="DEFAULT"/>
            <step trigger="REACHED_SQUARE" triggerX="3" triggerY="1" completeAction="CLICK_GRID" completeX="2" completeY="2"/>
            <step trigger="DEFAULT" completeAction="DEFAULT" pausePlayer="false"/>)");
    // Twenty frames would put 2 s on the clock if it ran.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(runner->character().gridX, 1);  // held by the first step
    EXPECT_EQ(runner->score().timeTakenSeconds, 0);
    EXPECT_TRUE(runner->pause().isTutorialPaused);

    press(1, 1);
    EXPECT_EQ(data->stepIndex, 1);
    // The bound of 200 frames ends the loop if the trigger never fires; the next check then fails.
    for (int i = 0; i < 200 && !data->currentStep->active; ++i) frame();
    EXPECT_TRUE(data->currentStep->active);  // the character reached (3, 1)
    // The clock ran while the second step was still waiting, so it is an active step that holds,
    // not a tutorial merely in progress.
    const double heldAt = runner->score().timeTakenSeconds;
    EXPECT_GT(heldAt, 0);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(runner->character().gridX, 3);
    EXPECT_EQ(runner->character().gridY, 1);
    EXPECT_EQ(runner->score().timeTakenSeconds, heldAt);

    // Only the pressed cell has to match the step's (2, 2); the character itself stands on (3, 1).
    press(2, 2);
    // The last step does not hold by itself but keeps the hold of the step before it.
    frame();
    EXPECT_TRUE(runner->pause().isTutorialPaused);
    press(5, 5);
    EXPECT_FALSE(data->inProgress);
    // Past the last step stepIndex is one beyond the end, 3 for three steps, while currentStep
    // stays on the last step instead of becoming null. Code that reads them has to ask inProgress
    // first and must not index stepInfo with stepIndex.
    EXPECT_EQ(data->stepIndex, 3);
    EXPECT_EQ(data->currentStep, data->stepInfo[2].get());
    EXPECT_TRUE(data->currentStep->completed);
    EXPECT_FALSE(runner->pause().isTutorialPaused);
    EXPECT_EQ(completions, 1);
    // A late press finds no open step, so completion is not reported again, and with the hold gone
    // the next frame moves the clock.
    press(5, 5);
    frame();
    EXPECT_EQ(completions, 1);
    EXPECT_GT(runner->score().timeTakenSeconds, heldAt);
}

// With five gameplay steps in a frame, a check made once per frame could come too late. The first
// step lets the character walk and the second holds by default, so it stays on x 4 only if the
// arrival is seen between two gameplay steps and acted on before the next.
TEST_F(TutorialRules, ReachedSquareIsCaughtUnderFastForward) {
    play(R"(<step trigger="DEFAULT" completeAction="REACHED_SQUARE" completeX="4" completeY="1" pausePlayer="false"/>
            <step trigger="DEFAULT" completeAction="DEFAULT"/>)");
    for (int i = 0; i < 100 && data->stepIndex == 0; ++i) frame(5);
    EXPECT_EQ(data->stepIndex, 1);
    EXPECT_EQ(runner->character().gridX, 4);  // held by the next step the moment it was reached
    // Fifty more gameplay steps tell a real hold from a lucky moment.
    for (int i = 0; i < 10; ++i) frame(5);
    EXPECT_EQ(runner->character().gridX, 4);
}

// Five completions clear a step; any other value never does, whatever the player does: here
// fast forward held and every other event on the step's cell, while the character walks.
TEST_F(TutorialRules, ACompletionOutsideTheFiveIsNeverCleared) {
    play(R"(<step trigger="DEFAULT" completeAction="FAST_FORWARD" completeX="4" completeY="1" pausePlayer="false"/>)");
    // The first press only starts the level; the second is fast forward.
    for (const char* type : {platform::EventType::RIGHT_MOUSE_DOWN, platform::EventType::RIGHT_MOUSE_UP,
                             platform::EventType::RIGHT_MOUSE_DOWN}) {
        runner->mouse(type);
        frame();
    }
    // Makes sure fast forward really came on; without it the rest would say nothing about that
    // completion.
    EXPECT_TRUE(runner->fastForward().isActive);
    // x 5 is one past the step's cell, so the loop ends once the character has walked through it.
    // The press, the placement and the timer all name (4, 1), the cell a completion would ask for.
    for (int i = 0; i < 200 && runner->character().gridX < 5; ++i) {
        frame(5);
        press(4, 1);
        place(4, 1, true);
        runner->signals().timerActivated.dispatch(4, 1);
    }
    runner->mouse(platform::EventType::RIGHT_MOUSE_UP);
    EXPECT_EQ(runner->character().gridX, 5) << "the step let the character walk past its cell";
    EXPECT_TRUE(data->inProgress);
    EXPECT_EQ(data->stepIndex, 0);
    EXPECT_EQ(completions, 0);
}

TEST_F(TutorialRules, BubbleAnchorFollowsTheCharacterOrStaysFixed) {
    play(R"(<step trigger="DEFAULT" completeAction="DEFAULT" targetPlayer="true"/>
            <step trigger="DEFAULT" completeAction="DEFAULT" bubbleX="300" bubbleY="-50"/>)");
    CharacterData& c = runner->character();
    // Puts the character halfway out of cell (3, 4). A cell is 150 units and the anchor sits 100
    // above the cell's top: walking right, x is 3.5 * 150 = 525 and y is 600 - 100 = 500. Walking
    // down, the half cell goes to y instead, giving 450 and 675 - 100 = 575.
    c.gridX = 3, c.gridY = 4, c.squareChangeRatio = 0.5;
    c.set_direction("RIGHT");
    system->update();
    EXPECT_DOUBLE_EQ(data->bubbleX, 525);
    EXPECT_DOUBLE_EQ(data->bubbleY, 500);
    c.set_direction("DOWN");
    system->update();
    EXPECT_DOUBLE_EQ(data->bubbleX, 450);
    EXPECT_DOUBLE_EQ(data->bubbleY, 575);

    press(1, 1);
    // The press has moved on to the second step, and this update writes its fixed bubbleX and
    // bubbleY, with nothing of the character's cell in them.
    system->update();
    EXPECT_DOUBLE_EQ(data->bubbleX, 300);
    EXPECT_DOUBLE_EQ(data->bubbleY, -50);
}

TEST_F(TutorialRules, RestartPlaysTheTutorialFromItsFirstStep) {
    play(R"(<step trigger="DEFAULT" completeAction="DEFAULT"/><step trigger="DEFAULT" completeAction="DEFAULT"/>)");
    press(1, 1);
    press(1, 1);
    EXPECT_FALSE(data->inProgress);
    // The data is rewound before the system is given it, and the pause state is cleared in between
    // so that no hold is left over from the first run.
    data->restart(*_tutorialLevel);
    runner->pause().restart();
    system->restart(*data);
    EXPECT_TRUE(data->inProgress);
    press(1, 1);
    EXPECT_EQ(data->stepIndex, 1);
    // Still 1, from the first run: the second has cleared one step of two.
    EXPECT_EQ(completions, 1);
}

TEST_F(TutorialRules, ASystemDestroyedBeforeItsHubHearsNothing) {
    play(R"(<step trigger="DEFAULT" completeAction="DEFAULT"/>)");
    // The runner and its hub stay alive, so the press below really reaches whatever listeners are
    // left.
    system.reset();
    press(1, 1);  // would reach a freed object if the listener stayed
    EXPECT_TRUE(data->inProgress);
}
