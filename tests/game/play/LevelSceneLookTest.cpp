// Scenes of a level in play drawn headless: the golden image, and pictures for a person to look
// at when MURKWIGGLE_SCENE_DIR names a folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game/game/GameSystem.h"
#include "game/game/LevelCore.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/play/LevelScene.h"
#include "platform/BitmapData.h"

using game_test::LevelScene;

namespace {
void keep(LevelScene& scene, const std::string& name) {
    const char* dir = std::getenv("MURKWIGGLE_SCENE_DIR");
    if (dir == nullptr || *dir == '\0') return;
    scene.image()->savePng((std::filesystem::path(dir) / (name + ".png")).string());
}
}  // namespace

TEST(LevelSceneLook, ALevelInPlay) {
    LevelScene scene(LevelScene::fixture("levels.xml"), 0);
    scene.build();
    scene.setUp();
    scene.frames(120);
    scene.draw();
    keep(scene, "level-start");
    scene.frames(300);
    scene.draw();
    keep(scene, "level-later");
}
