// The play loop of a level on screen: setup frames, steps per frame, the end of a level, restart
// and the codes the level reports to its screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/input/QWUserInput.h"
#include "framework/user/QWUserData.h"
#include "game/ContentScreenName.h"
#include "game/game/GameSystem.h"
#include "game/game/LevelCore.h"
#include "game/game/PauseData.h"
#include "game/game/SignalBox.h"
#include "game/game/fastforward/FastForwardData.h"
#include "game/game/input/CursorData.h"
#include "game/game/input/InputSystem.h"
#include "game/game/interactives/InteractivesView.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/hole/HoleView.h"
#include "game/game/ui/PauseButton.h"
#include "game/game/ui/UIView.h"
#include "game/game/ui/pause/PausePanel.h"
#include "game/play/LevelScene.h"
#include "game/screens/GameScreen.h"
#include "game/support/LevelText.h"
#include "platform/Event.h"
#include "platform/Stage.h"

using game::GameSystem;
using game_test::LevelScene;

namespace {

// Plays whole levels through key and mouse events on the stage and checks the counters, signals
// and panels that result. A typical test builds the scene, attaches its listeners, lays the level
// out with setUp(), gives the first input through startPlaying() and then runs frames until a flag
// or signal shows the event it waits for. The loops have frame limits, so a level that stalls
// fails instead of hanging. The last test works one level higher: it hands end-of-level codes to a
// GameScreen and checks which level or screen follows.
const std::string kLevels = LevelScene::fixture("levels.xml");
constexpr int KEY_ACTION = 32, KEY_LEFT = 37;

void key(LevelScene& scene, int code, bool down) {
    platform::KeyboardEvent e(down ? platform::EventType::KEY_DOWN : platform::EventType::KEY_UP, code);
    scene.stage().dispatchEvent(e);
}

// One press and release, a frame each.
void press(LevelScene& scene, int code) {
    // The frame between press and release lets the level run once with the key held down.
    key(scene, code, true);
    scene.frames(1);
    key(scene, code, false);
    scene.frames(1);
}

// Plays until the character's entrance has ended, then gives the player's first input.
void startPlaying(LevelScene& scene) {
    game::LevelCore& core = scene.game().core();
    // At most 600 frames, ten seconds of level time. The first input is held back until the
    // entrance is over, when it can end the pre-game pause.
    for (int i = 0; i < 600 && !core.characterData().spriteReady; ++i) scene.frames(1);
    ASSERT_TRUE(core.characterData().spriteReady);
    key(scene, KEY_ACTION, true);
    scene.frames(1);
    key(scene, KEY_ACTION, false);
    scene.frames(1);
    ASSERT_FALSE(core.pauseData().isPreGamePaused);
}

}  // namespace

TEST(PlayLoop, ThreeQuietFramesThenLayoutAndSetupCompleteOnce) {
    LevelScene scene(kLevels, 0);
    GameSystem& game = scene.build();
    int completions = 0;
    game.setupCompleted.add([&] { ++completions; });
    scene.frames(3);
    EXPECT_EQ(completions, 0);
    // The value the grid start has before the layout, which shows that the quiet frames place
    // nothing.
    EXPECT_EQ(game.gridStartY(), -500);
    EXPECT_EQ(game.core().stepCount(), 0);
    scene.frames(1);
    EXPECT_EQ(completions, 1);
    // 9 x 7 cells centred on a logical screen of 2457.6 x 1536 design units.
    EXPECT_DOUBLE_EQ(game.gridStartX(), (2457.6 - 9 * 150) / 2);
    // The height of 640 pixels stands for 1536 units, a scale of 2.4, so the width of 1024 becomes
    // 2457.6. The grid then starts at x = (2457.6 - 1350) / 2 = 553.8 and y = (1536 - 1050) / 2 =
    // 243.
    EXPECT_DOUBLE_EQ(game.gridStartY(), (1536 - 7 * 150) / 2);
    scene.frames(5);
    // Five frames give exactly five steps, so the layout frame before them ran none.
    EXPECT_EQ(game.core().stepCount(), 5);
    game.restart(false);
    scene.frames(5);
    EXPECT_EQ(completions, 1);  // a restart has no setup phase
}

TEST(PlayLoop, GridIsCentredOnTheLogicalScreen) {
    struct Case {
        std::vector<std::string> rows;
        double x, y;
    };
    // With cells of 150 units, the 3 x 3 grid starts at (2048 - 450) / 2 = 799 and (1536 - 450) /
    // 2 = 543. The 13 x 9 grid nearly fills the screen: (2048 - 1950) / 2 = 49 and (1536 - 1350) /
    // 2 = 93.
    const Case cases[] = {
        {{"BBB", "BXB", "BBB"}, 799, 543},
        {{"BBBBBBBBBBBBB", "BEEEEEEEEEEXB", "BBBBBBBBBBBBB", "BBBBBBBBBBBBB", "BBBBBBBBBBBBB", "BBBBBBBBBBBBB",
          "BBBBBBBBBBBBB", "BBBBBBBBBBBBB", "BBBBBBBBBBBBB"},
         49, 93},
    };
    for (const Case& c : cases) {
        // At 2048 x 1536 one pixel is one design unit, so the expected positions are whole
        // numbers.
        LevelScene scene("<data>" + game_test::levelElement(c.rows, 1, 1, "NONE") + "</data>", 0, 2048, 1536);
        scene.build();
        scene.setUp();
        EXPECT_DOUBLE_EQ(scene.game().gridStartX(), c.x);
        EXPECT_DOUBLE_EQ(scene.game().gridStartY(), c.y);
    }
}

TEST(PlayLoop, StepsPerFrame) {
    struct Case {
        const char* what;
        void (*set)(game::LevelCore&);
        long long steps;
    };
    const Case cases[] = {
        {"running", [](game::LevelCore&) {}, 1},
        {"fast forward", [](game::LevelCore& c) { c.fastForwardData().isActive = c.fastForwardData().activatedByMouse = true; }, 5},
        {"paused", [](game::LevelCore& c) { c.pauseData().isPaused = true; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelScene scene(kLevels, 1);
        scene.build();
        scene.setUp();
        game::LevelCore& core = scene.game().core();
        c.set(core);
        // The difference is compared, since setUp() may already have run steps. The player has
        // given no input yet, so the level steps before the first input too; isPaused is what
        // stops it.
        const long long before = core.stepCount();
        scene.frames(1);
        EXPECT_EQ(core.stepCount() - before, c.steps);
        EXPECT_GT(scene.draw(), 0);  // drawn paused or not
    }
}

TEST(PlayLoop, DeathPausesPlaysItsCutSceneThenThePanelRestartsOrLeaves) {
    // The death panel's key grid starts on restart; one step left is the menu button.
    struct Case {
        std::vector<int> keys;
        int code;
    };
    // The left key alone must report nothing: the whole list of codes is compared below, so an
    // extra code or a repeated one fails.
    const Case cases[] = {{{KEY_ACTION}, GameSystem::RESTART}, {{KEY_LEFT, KEY_ACTION}, GameSystem::LEVEL_SELECT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        LevelScene scene(kLevels, 2);
        GameSystem& game = scene.build();
        int deathEnds = 0;
        std::vector<int> codes;
        game.core().signalBox().deathAnimationComplete.add([&] { ++deathEnds; });
        // Listeners are attached before the first frame, so no signal of the level can be missed.
        game.gameOver.add([&](int code) { codes.push_back(code); });
        scene.setUp();
        startPlaying(scene);
        // Nothing is pressed here; the level runs until the death sets the pause. The pause key is
        // then disabled, so the player cannot lift this pause or open the panel during the cut
        // scene.
        for (int i = 0; i < 600 && !game.core().pauseData().isPaused; ++i) scene.frames(1);
        ASSERT_TRUE(game.core().pauseData().isPaused);
        EXPECT_TRUE(game.core().inputSystem().isPauseDisabled());
        game::PausePanel& panel = game.interfaceView().pausePanel();
        EXPECT_FALSE(panel.visible);  // the panel waits for the cut scene
        // The cut scene has to go on while the level is paused, or this loop would run out after
        // 1200 frames with deathEnds still 0.
        for (int i = 0; i < 1200 && deathEnds == 0; ++i) scene.frames(1);
        EXPECT_EQ(deathEnds, 1);
        EXPECT_TRUE(panel.visible);
        EXPECT_FALSE(panel.endOfLevel());
        EXPECT_EQ(game.interfaceView().pauseButton().local().alpha, 0);
        for (int code : c.keys) press(scene, code);
        EXPECT_EQ(codes, std::vector<int>{c.code});
    }
}

TEST(PlayLoop, ClearWritesTheResultHidesTheCursorAndTheResultsPanelGoesOn) {
    LevelScene scene(kLevels, 1);
    GameSystem& game = scene.build();
    int clearEnds = 0;
    std::vector<int> codes;
    game.core().signalBox().clearAnimationComplete.add([&] { ++clearEnds; });
    game.gameOver.add([&](int code) { codes.push_back(code); });
    scene.setUp();
    startPlaying(scene);
    for (int i = 0; i < 1200 && !game.core().pauseData().isPaused; ++i) scene.frames(1);
    EXPECT_TRUE(game.core().cursorData().isGameOverHidden);
    // The save keeps its levels as sibling elements in index order, so the level at index 1 is the
    // second one.
    const pugi::xml_node saved = qw::QWUserData::getXml().child("data").child("levels").child("level").next_sibling();
    EXPECT_STREQ(saved.attribute("cleared").value(), "true");
    game::PausePanel& panel = game.interfaceView().pausePanel();
    EXPECT_FALSE(panel.visible);
    for (int i = 0; i < 1200 && clearEnds == 0; ++i) scene.frames(1);
    EXPECT_EQ(clearEnds, 1);
    EXPECT_TRUE(panel.visible);
    EXPECT_TRUE(panel.endOfLevel());
    // The results panel opens with the next-level button highlighted, which is why the action key
    // alone gives NEXT_LEVEL below.
    EXPECT_EQ(panel.rolloverAnimation(), "ROLLOVER_next");
    EXPECT_EQ(game.interfaceView().pauseButton().local().alpha, 0);
    // A click beside the panel's buttons does nothing; the action key takes the highlighted one.
    platform::MouseEvent click(platform::EventType::CLICK, 10, 10);
    scene.stage().dispatchEvent(click);
    scene.frames(1);
    EXPECT_TRUE(codes.empty());
    press(scene, KEY_ACTION);
    EXPECT_EQ(codes, std::vector<int>{GameSystem::NEXT_LEVEL});
}

TEST(PlayLoop, RestartRebuildsTheLevelFromTheFile) {
    LevelScene scene(kLevels, 1);
    GameSystem& game = scene.build();
    scene.setUp();
    startPlaying(scene);
    scene.frames(90);
    // Makes sure the character has left its start column; otherwise finding it in column 1 after
    // the restart would prove nothing.
    EXPECT_NE(game.core().characterData().gridX, 1);
    // The level file changes under the game: the next restart reads it.
    std::string changed = kLevels;
    const std::string corridor = "B0E0E0E0E0X0B0";
    // Each cell takes two characters, so the third pair, column 2, turns from E0 to U0. The length
    // stays the same and the row keeps its width. If the fixture no longer holds this corridor,
    // find() returns npos and replace() throws, so the test cannot pass by accident.
    changed.replace(changed.find(corridor), corridor.size(), "B0E0U0E0E0X0B0");
    scene.writeLevels(changed);
    game.restart(false);
    EXPECT_EQ(game.core().characterData().gridX, 1);
    EXPECT_EQ(game.core().levelData().getTile(2, 1)->tileName, "U");
    // The level data and the view are checked apart, since the restart has to rebuild both from
    // the new file.
    ASSERT_NE(game.interactivesView().getTile(2, 1), nullptr);
    EXPECT_TRUE(game.core().pauseData().isPreGamePaused);
    EXPECT_FALSE(game.core().inputSystem().isPauseDisabled());
}

TEST(PlayLoop, OnlyAnotherLevelRebuildsTheMouths) {
    LevelScene scene(kLevels, 0);
    GameSystem& game = scene.build();
    scene.setUp();
    // Kept as a plain address for comparison: the same address after restart(false) shows that the
    // mouth was reused.
    const auto* mouth = game.holeView().mouths().at(0).get();
    game.restart(false);
    EXPECT_EQ(game.holeView().mouths().at(0).get(), mouth);
    // The index has to change before the restart, which loads whichever level is current. The
    // level at index 1 has no holes, so an empty list shows that the old mouths are gone.
    game::CurrentLevel::set_index(1);
    game.restart(true);
    EXPECT_TRUE(game.holeView().mouths().empty());
}

TEST(GameScreenCodes, RestartNextLevelAndLevelSelect) {
    struct Case {
        int index, code;
        int expectedIndex;
        bool toLevelSelect;
    };
    // Level 1 with NEXT_LEVEL moves to 2 and stays on the game screen, while level 3 keeps its
    // index and leaves for level select. The unknown code 7 must change nothing.
    const Case cases[] = {
        {1, GameSystem::RESTART, 1, false},
        {1, GameSystem::NEXT_LEVEL, 2, false},
        {3, GameSystem::NEXT_LEVEL, 3, true},  // the last level has no next one
        {1, GameSystem::LEVEL_SELECT, 1, true},
        {1, 7, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.index) + ", code " + std::to_string(c.code));
        // Supplies the save, stage and assets; its build() is not called, because the screen makes
        // a GameSystem of its own.
        LevelScene scene(kLevels, c.index);
        game::GameScreen screen(scene.library());
        // Checked before makeContent(), so the constructor alone must already have recorded the
        // level as last played.
        EXPECT_STREQ(qw::QWUserData::getXml().child("data").child("levels").attribute("lastplayed").value(),
                     std::to_string(c.index).c_str());
        screen.makeContent();
        int ready = 0;
        std::vector<std::string> next;
        screen.setupCompleted.add([&] { ++ready; });
        screen.nextScreenChosen.add([&](std::string name, qw::QWContentScreen::Options) { next.push_back(name); });
        for (int i = 0; i < GameSystem::SETUP_FRAMES; ++i) screen.update();
        EXPECT_EQ(ready, 1);
        screen.gameSystem()->gameOver.dispatch(c.code);
        EXPECT_EQ(game::CurrentLevel::get_index(), c.expectedIndex);
        EXPECT_EQ(next.size(), c.toLevelSelect ? 1u : 0u);
        if (c.toLevelSelect) {
            EXPECT_EQ(next[0], game::ContentScreenName::LEVEL_SELECT);
        }
        // Whatever the code led to, one more update must not report the setup a second time.
        screen.update();
        EXPECT_EQ(ready, 1);
        screen.destroy();
    }
}
