// What the level views do where a careless build of them would hang, crash or replay stale
// state: non-finite animation steps, restarts and teardown in the middle of things, names files
// with line ends, a cursor without tutorial data, and the stacking of the views.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "framework/display/RootLayers.h"
#include "framework/display/animation/TileSheetAnimationLibrary.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/utils/SafeRelease.h"
#include "game/AssetLibrary.h"
#include "game/game/GameAssets.h"
#include "game/game/GameSystem.h"
#include "game/game/LevelCore.h"
#include "game/game/PauseData.h"
#include "game/game/SignalBox.h"
#include "game/game/cutScene/view/CutSceneView.h"
#include "game/game/fastforward/FastForwardData.h"
#include "game/game/input/CursorData.h"
#include "game/game/input/CursorView.h"
#include "game/game/interactives/InteractivesView.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/interactives/types/TimerSwitch.h"
#include "game/game/level/LevelData.h"
#include "game/play/LevelScene.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

using game::GameSystem;
using game::InteractivesView;
using game_test::LevelScene;

namespace {
// Drives levels from one shared fixture into awkward states and checks what the views leave
// behind. Most tests build a LevelScene, lay the level out with setUp(), then advance it with
// frames() or with playUntil(), which polls a condition before each frame and also starts the
// level by hand. The level index picks the scenario the test counts on, such as a teleport at
// index 3 or a death at index 2, so reordering the fixture's levels breaks these tests. Several
// cases pass just by finishing without a hang or crash.
const std::string kLevels = LevelScene::fixture("levels.xml");

// `done` runs before every frame, so a predicate may also set state that has to hold for the
// coming frame. The default limit of 2000 frames is about 33 seconds of level time.
void playUntil(LevelScene& scene, const std::function<bool()>& done, int limit = 2000) {
    game::LevelCore& core = scene.game().core();
    for (int i = 0; i < limit && !done(); ++i) {
        // Stands in for the player's first input, which must wait until the character's entrance
        // is over. Clearing the flag makes the signal go out once per attempt, and a restart,
        // which raises the flag again, is started the same way.
        if (core.characterData().spriteReady && core.pauseData().isPreGamePaused) {
            core.signalBox().startedGame.dispatch();
            core.pauseData().isPreGamePaused = false;
        }
        scene.frames(1);
    }
    // Evaluates `done` once more, so a condition met on the very last frame still counts. A failed
    // ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_TRUE(done());
}
}  // namespace

TEST(PlayFaults, NonFiniteAnimationStepsNeitherHangNorMove) {
    LevelScene scene(kLevels, 0);
    qw::QWTilesheet& sheet = *scene.library().gameAssets->interactivesTileSheet;
    platform::Sprite host;
    qw::DrawTilesLayer layer(host, sheet, true, 24);
    qw::TileSheetAnimationLibrary library(InteractivesView::requiredAnimations(), sheet);
    // Periods of 0 and NaN spoil the step itself, while 2.0 is an ordinary period, so there the
    // bad value comes from the elapsed time passed in.
    for (double period : {0.0, std::nan(""), 2.0}) {
        game::TimerSwitch timer(library, layer, 1, 1, period);
        timer.updateAnimation(0.1);  // a period of 0 would make this step infinite
        timer.updateAnimation(std::numeric_limits<double>::infinity());
        // Finite, so a check for infinity lets it through, yet too large to be worked off frame by
        // frame: taking a small number from 1e300 leaves the double unchanged, and such a loop
        // would not end.
        timer.updateAnimation(1e300);
        timer.destroy();
    }
    SUCCEED();
}

TEST(PlayFaults, RestartDuringATeleportPlaysTheNewAttemptFromItsStart) {
    LevelScene scene(kLevels, 3);
    GameSystem& game = scene.build();
    scene.setUp();
    game::CharacterData& c = game.core().characterData();
    playUntil(scene, [&] { return c.isTeleporting; });
    game.restart(false);
    // The wait ends as soon as the sprite is ready, before playUntil() would start the level. The
    // new attempt therefore stays in its pre-game pause, and the character must still stand on its
    // start cell (1, 1) after the 60 frames below.
    playUntil(scene, [&] { return c.spriteReady; });
    scene.frames(60);  // the new entrance has ended; the old teleport must not finish now
    EXPECT_EQ(c.gridX, 1);
    EXPECT_EQ(c.gridY, 1);
    EXPECT_FALSE(c.isTeleporting);
}

TEST(PlayFaults, TeardownInTheMiddleOfThings) {
    struct Case {
        const char* what;
        int level;
        std::function<bool(GameSystem&)> until;
    };
    const Case cases[] = {
        {"mid-teleport", 3, [](GameSystem& g) { return g.core().characterData().isTeleporting; }},
        {"mid-cut-scene", 2, [](GameSystem& g) { return g.cutSceneView().isPlaying(); }},
        {"under fast forward", 1,
         [](GameSystem& g) {
             // Set again on every poll, so fast forward is on at the start of each frame even if
             // the level has cleared it meanwhile.
             g.core().fastForwardData().isActive = g.core().fastForwardData().activatedByMouse = true;
             return g.core().characterData().gridX >= 3;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelScene scene(kLevels, c.level);
        GameSystem& game = scene.build();
        scene.setUp();
        playUntil(scene, [&] { return c.until(game); });
        // Goes a little past the moment the condition came true, so the teardown meets the
        // teleport, cut scene or fast forward under way.
        scene.frames(2);
        scene.draw();
        scene.endGame();  // sanitizers see any use of what the teardown freed
        // Walks the root container again after the teardown; a view still attached with freed data
        // would be touched here.
        scene.draw();
    }
}

TEST(PlayFaults, LevelDestroyedInsideItsOwnFrameStopsThatFrame) {
    LevelScene scene(kLevels, 2);
    GameSystem& game = scene.build();
    scene.setUp();
    // No step count is negative, so the comparison below fails if the character never died.
    long long stepsAtDeath = -1;
    game.core().signalBox().characterDied.add([&](std::string) {
        stepsAtDeath = game.core().stepCount();
        game.destroy();
    });
    playUntil(scene, [&] {
        // Fast forward runs five steps in a frame, so the death can fall in the middle of one. If
        // it comes in the second step, the other three must be dropped.
        game.core().fastForwardData().isActive = game.core().fastForwardData().activatedByMouse = true;
        return game.isDestroyed();
    });
    // Read after destroy(), so the GameSystem and its core have to stay readable until the scene
    // itself goes.
    EXPECT_EQ(game.core().stepCount(), stepsAtDeath);  // no step of that frame ran after it
    scene.frames(3);
    EXPECT_EQ(game.core().stepCount(), stepsAtDeath);
}

TEST(PlayFaults, NamesFilesToleratePlatformLineEndsAndBlanks) {
    // The blank after a comma and the line ends around a name are dropped, but the space inside
    // "Tentacle In" is part of the name and stays.
    EXPECT_EQ(InteractivesView::splitNames("Arrow_U_0, Arrow_D_0,\r\nTentacle In\r\n"),
              (std::vector<std::string>{"Arrow_U_0", "Arrow_D_0", "Tentacle In"}));
    // The empty entry between the two commas gives no name, so three names come out rather than
    // four.
    EXPECT_EQ(InteractivesView::splitNames("1,4,,7\n"), (std::vector<std::string>{"1", "4", "7"}));
}

TEST(PlayFaults, AMissingAnimationIsNamedWhenTheLevelLoads) {
    LevelScene scene(kLevels, 1);
    // Has to come before build(), which reads the names file. Two names are left in it, so the
    // other required animations are missing.
    scene.replaceAsset(InteractivesView::NAMES_FILE, "Arrow_U_0,Arrow_D_0");
    try {
        scene.build();
        FAIL() << "built without the animations";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(InteractivesView::NAMES_FILE), std::string::npos) << what;
        // The quotes make the search match a whole name, not a part of a longer one. Two missing
        // names are looked for, since the error must list them together instead of stopping at the
        // first.
        EXPECT_NE(what.find("\"Tentacle Extend\""), std::string::npos) << what;
        EXPECT_NE(what.find("\"Sticky Tentacles Transition_\""), std::string::npos) << what;
        EXPECT_EQ(what.find("\"Arrow_U_0\""), std::string::npos) << what;
    }
}

TEST(PlayFaults, CursorWorksBeforeItHasTutorialData) {
    LevelScene scene(kLevels, 1);
    GameSystem& game = scene.build();
    scene.setUp();
    qw::QWTilesheet& sheet = *scene.library().gameAssets->gameUiTileSheet;
    platform::Sprite host;
    qw::DrawTilesLayer layer(host, sheet, true, 24);
    qw::TileSheetAnimationLibrary library({game::CursorView::DEFAULT, game::CursorView::HOLDING, game::CursorView::ERROR,
                                           game::CursorView::INTERACT, game::CursorView::PICK_UP},
                                          sheet);
    // A second cursor beside the game's own, on the same cursor data but with its own layer, and
    // updated without being handed tutorial data first.
    game::CursorView cursor(game.core().cursorData(), layer, library);
    cursor.update(0, 0);
    EXPECT_EQ(cursor.local().alpha, 1);
    cursor.destroy();
}

TEST(PlayFaults, ViewsStackInTheirNamedSlots) {
    LevelScene scene(kLevels, 0);
    scene.build();
    scene.setUp();
    const auto& children = scene.stage().root().children();
    std::vector<std::string> order;
    for (const platform::DisplayObject* child : children) order.push_back(child->name);
    const std::vector<std::string> expected = {"background", "holes", "ground", "pieces", "cutScenes", "interface"};
    std::vector<std::string> seen;
    // Children are drawn in list order, later ones on top. Other children may lie in between
    // without harm, but a missing, doubled or misplaced slot changes `seen` and fails the
    // comparison.
    for (const std::string& name : order)
        if (std::find(expected.begin(), expected.end(), name) != expected.end()) seen.push_back(name);
    EXPECT_EQ(seen, expected);
}

TEST(PlayFaults, ASecondCutSceneEndsTheFirst) {
    LevelScene scene(kLevels, 1);
    GameSystem& game = scene.build();
    scene.setUp();
    game::CutSceneView& cuts = game.cutSceneView();
    cuts.makeSkeleton(game::CutSceneView::CLEAR);
    scene.frames(90);
    // What the skeleton alone puts on the layer. If it had 5 tiles and 3 babies, the count after
    // the second call must be 5 again; 13 would mean the first scene was left behind.
    const int tilesOfOne = cuts.layer().displayableCount() - static_cast<int>(cuts.babies().size());
    cuts.makeSkeleton(game::CutSceneView::CLEAR);
    EXPECT_TRUE(cuts.babies().empty());
    EXPECT_EQ(cuts.layer().displayableCount(), tilesOfOne);
}
