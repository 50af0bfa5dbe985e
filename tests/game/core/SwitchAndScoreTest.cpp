#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framework/time/UpdateTime.h"
#include "platform/Clock.h"

#include "game/game/SignalBox.h"
#include "game/game/level/LevelSystem.h"
#include "game/game/score/ScoreData.h"
#include "game/game/score/ScoreSystem.h"
#include "game/support/LevelRunner.h"
#include "game/support/LevelText.h"
#include "game/game/level/LevelFile.h"
#include "game/game/level/TileTypeLibrary.h"

using namespace game;
using game_test::LevelRunner;
using game_test::levelElement;
using game_test::RunOutcome;

namespace {

// A click switch at (2, 2) with a cage above, a wall right, an inactive tentacle below and
// floor to its left; the character stands still far away.
const std::vector<std::string> kSwitchRoom = {"BBBBBB", "BBIBBB", "BEGBEB", "BBKBBB", "BBBBBB"};

}  // namespace

TEST(Switches, ClickFlipsNeighboursUpRightDownLeftAndCountsAMove) {
    LevelRunner r(levelElement(kSwitchRoom, 4, 2, "NONE"));
    std::vector<std::string> events;
    r.signals().switchedATile.add([&](int x, int y) {
        events.push_back(std::to_string(x) + "," + std::to_string(y) + "=" + (r.level().getTile(x, y)->isActive ? "on" : "off"));
    });
    r.run("0 click 2 2", 1);
    EXPECT_EQ(events, (std::vector<std::string>{"2,1=off", "2,3=on"}));
    EXPECT_EQ(r.score().movesTaken, 1);
    r.run("1 click 2 2", 2);
    EXPECT_TRUE(r.level().getTile(2, 1)->isActive);
    EXPECT_FALSE(r.level().getTile(2, 3)->isActive);
    EXPECT_EQ(r.score().movesTaken, 2);
}

TEST(Switches, TwoSwitchesSharingANeighbourCancelOut) {
    LevelRunner r(levelElement({"BBBBBBB", "BGIGBEB", "BBBBBBB"}, 5, 1, "NONE"));
    r.run("0 click 1 1; 0 click 3 1", 1);
    EXPECT_TRUE(r.level().getTile(2, 1)->isActive);
}

TEST(Switches, TimerFiresWhenItsTotalExceedsThePeriod) {
    // Period 2 with a step of 0.0625: after 32 steps the total is exactly 2, not above it.
    LevelRunner r(levelElement({"BBBBB", "BKT2EB", "BBBBB"}, 3, 1, "NONE"), 0, 0.0625);
    int step = 0;
    std::vector<int> firedAt;
    r.signals().timerActivated.add([&](int x, int y) {
        EXPECT_EQ(platform::Point(x, y), platform::Point(2, 1));
        firedAt.push_back(step);
    });
    ASSERT_TRUE(r.pause().isPreGamePaused);  // timers run before the first action too
    for (step = 1; step <= 66; ++step) r.levelSystem().update(0.0625);
    EXPECT_EQ(firedAt, (std::vector<int>{33, 66}));
    EXPECT_FALSE(r.level().getTile(1, 1)->isActive);  // "K" flipped twice
}

// The two beats the timing check plays a level's timers at. The game measures its step on a clock
// of whole milliseconds: at a steady 60 frames a second (frame k begins at k * 1000 / 60 ms,
// whatever the clock read when play began) a timer of 1 s fires every 61 frames, since 60 steps
// add up to exactly 1000 ms; when a reading falls late, every 60. The runner's clocks give a timer
// of every period, 1 to 9 s, each beat: 60 d and 60 d + 1 frames.
TEST(Switches, TimersFireOnTheBeatOfTheGamesClock) {
    const std::string level = levelElement({"BBBBB", "BKT1EB", "BBBBB"}, 3, 1, "NONE");
    // The frames a 1 s timer fires in, each frame a gameplay step of the game's own measure...
    const auto byGame = [&](double startMs) {
        long long frame = 0;
        platform::setTimerOverride([&] { return static_cast<int>(std::floor(startMs + static_cast<double>(frame) * 1000.0 / 60.0)); });
        qw::UpdateTime::resetForTests();
        std::vector<int> at;
        {
            qw::UpdateTime clock;
            LevelRunner r(level);
            r.signals().timerActivated.add([&](int, int) { at.push_back(static_cast<int>(frame)); });
            while (++frame <= 250) {
                clock.update();
                r.levelSystem().update(qw::UpdateTime::seconds());
            }
        }
        qw::UpdateTime::resetForTests();
        platform::setTimerOverride({});
        return at;
    };
    const std::vector<int> steady{61, 122, 183, 244};
    for (const double startMs : {0.0, 5.2, 11.9, 16.6}) EXPECT_EQ(byGame(startMs), steady) << startMs;

    // ...and as the runner plays the level's frames, for a timer of each period.
    const auto byRunner = [&](game_test::FrameClock clock, int seconds) {
        LevelRunner r(levelElement({"BBBBB", "BKT" + std::to_string(seconds) + "EB", "BBBBB"}, 3, 1, "NONE"), 0, clock, 0);
        std::vector<int> at;
        r.signals().timerActivated.add([&](int, int) { at.push_back(r.outcome().frames + 1); });
        while (r.outcome().frames < 3 * 60 * seconds + 10) r.frame();
        return at;
    };
    const auto every = [](int frames) { return std::vector<int>{frames, 2 * frames, 3 * frames}; };
    for (int d = 1; d <= 9; ++d) {
        SCOPED_TRACE(std::to_string(d) + " s");
        EXPECT_EQ(byRunner(game_test::FrameClock::TimersOnTheSecond, d), every(60 * d));
        EXPECT_EQ(byRunner(game_test::FrameClock::TimersAFrameLate, d), every(60 * d + 1));
    }
    EXPECT_EQ(byRunner(game_test::FrameClock::Even, 1), every(60));
}

TEST(Switches, FastForwardFiresTimersFiveTimesAsOftenPerFrame) {
    LevelRunner r(levelElement({"BBBBB", "BKT1EB", "BBBBB"}, 3, 1, "NONE"), 0, 0.1);
    int fired = 0;
    r.signals().timerActivated.add([&](int, int) { ++fired; });
    r.run("0 ff on", 55);  // 11 frames of 5 steps
    EXPECT_EQ(r.outcome().frames, 11);
    EXPECT_EQ(fired, 5);  // every 11th step
}

TEST(Score, MovesAreCountedOnPickUpAndClickOnlyAndStopAt99) {
    LevelRunner r(levelElement({"BBBBBBB", "BUEEGEB", "BBBBKBB", "BBBBBBB"}, 5, 1, "NONE"));
    r.run("0 pick 1 1; 0 put 2 1; 1 pick 2 1; 1 put 3 1; 2 click 4 1", 3);
    EXPECT_EQ(r.score().movesTaken, 3);  // two pick-ups, one click; put-downs count nothing

    ScoreData score;
    for (int i = 0; i < 120; ++i) score.addAMoveTaken(), score.addToTimeTaken(1.5);
    EXPECT_EQ(score.movesTaken, 99);
    EXPECT_EQ(score.timeTakenSeconds, 99);
    score.restart();
    EXPECT_EQ(score.movesTaken, 0);
    EXPECT_EQ(score.timeTakenSeconds, 0);
}

TEST(Score, LevelTimeGrowsOncePerFrameOnlyWhileTheCharacterMayMove) {
    LevelRunner r(levelElement({"BBBBBBBBBBBBBBBBBBB", "BEEEEEEEEEEEEEEEEXB", "BBBBBBBBBBBBBBBBBBB"}, 1, 1, "RIGHT"), 0, 0.1);
    r.run("0 ff on", 50);  // 10 frames
    EXPECT_NEAR(r.score().timeTakenSeconds, 1.0, 1e-9);
    r.pause().isTutorialPaused = true;
    r.frame();
    EXPECT_NEAR(r.score().timeTakenSeconds, 1.0, 1e-9);
}

TEST(Signals, ListenersRunNewestFirstInTheOrderTheLevelIsBuilt) {
    SignalBox box;
    std::vector<std::string> order;
    // The level builds its listeners in this order; only these four hear a death.
    for (const char* owner : {"GameSoundSystem", "UIView", "CutSceneView", "GameSystem"})
        box.characterDied.add([&order, owner](std::string letter) { order.push_back(std::string(owner) + ":" + letter); });
    box.characterDied.dispatch("H");
    EXPECT_EQ(order, (std::vector<std::string>{"GameSystem:H", "CutSceneView:H", "UIView:H", "GameSoundSystem:H"}));
}

TEST(Signals, SwitchClickIsCountedBeforeTheLevelRulesFlip) {
    TileTypeLibrary library;
    SignalBox box;
    auto doc = LevelFile::parse("<data>" + levelElement(kSwitchRoom, 4, 2, "NONE") + "</data>");
    auto level = LevelFile::load(*doc, 0);
    LevelSystem levelSystem(*level, box);
    ScoreData score;
    ScoreSystem scoreSystem(score, box);
    std::vector<std::string> seen;
    box.activatedASwitch.add([&](int, int) {  // a later listener, like the sound system
        seen.push_back("sound moves=" + std::to_string(int(score.movesTaken)) + " cage=" + (level->getTile(2, 1)->isActive ? "on" : "off"));
    });
    box.switchedATile.add([&](int, int) { seen.push_back("flip moves=" + std::to_string(int(score.movesTaken))); });
    box.activatedASwitch.dispatch(2, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"sound moves=0 cage=on", "flip moves=1", "flip moves=1"}));
}

TEST(Signals, DestroyRemovesEveryListenerPendingOnesIncluded) {
    SignalBox box;
    int calls = 0;
    box.characterDepthChanged.add([&](int) { ++calls; });
    box.characterExitingTeleport.addOnce([&] { ++calls; });
    box.placedTile.add([&](platform::Point, TilePlacedInfo) { ++calls; });
    box.destroy();
    box.characterDepthChanged.dispatch(0);
    box.characterExitingTeleport.dispatch();
    box.placedTile.dispatch(platform::Point(1, 1), TilePlacedInfo(true, false));
    EXPECT_EQ(calls, 0);
}
