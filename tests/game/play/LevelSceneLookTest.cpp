// A level in play drawn headless and compared with a committed image; with MURKWIGGLE_SCENE_DIR
// set, the full-size pictures are kept there for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/game/GameSystem.h"
#include "game/game/Random01.h"
#include "game/play/LevelScene.h"
#include "platform/BitmapData.h"
#include "support/GoldenImage.h"

using game_test::LevelScene;

namespace {

constexpr int kTolerance = 8;  // per channel, 0..255, after reduction

void keep(LevelScene& scene, const std::string& name) {
    const char* dir = std::getenv("MURKWIGGLE_SCENE_DIR");
    if (dir == nullptr || *dir == '\0') return;
    scene.image()->savePng((std::filesystem::path(dir) / (name + ".png")).string());
}

}  // namespace

TEST(LevelSceneLook, ALevelInPlayMatchesItsGoldenImage) {
    // Outside the scene's own working directory, which goes with it.
    const std::string actualPath = std::filesystem::absolute("level_in_play_actual.png").string();
    game::Random01::seed(7);
    LevelScene scene(LevelScene::fixture("levels.xml"), 0);
    scene.build();
    scene.setUp();
    scene.frames(45);
    // One call per layer (background, holes, ground, pieces, the interface and its font) and one
    // per text of the targets panel.
    EXPECT_EQ(scene.draw(), 8);
    keep(scene, "level-in-play");
    const auto actual = scene.reduced(256);
    testutil::expectMatchesGolden(*actual, MURKWIGGLE_FIXTURES "/play/level_in_play.png", actualPath, kTolerance);
}
