// One whole frame of a 13 x 9 level in play: every gameplay system and view updated and every
// layer's batch recorded (GameSystem::update), without and with the clearing cut scene; the
// draw calls of a frame; and the frame rasterised by the software renderer at 1920 x 1080.
#include <benchmark/benchmark.h>

#include <chrono>

#define MURKWIGGLE_FIXTURES ""
#include "game/play/LevelScene.h"
#include "game/support/LevelText.h"
// Each benchmark is one source file; the test-side helpers are compiled in with it.
#include "game/play/LevelScene.cpp"
#include "game/support/LevelText.cpp"

#include "game/game/GameSystem.h"
#include "game/game/LevelCore.h"
#include "game/game/PauseData.h"
#include "game/game/Random01.h"
#include "game/game/cutScene/view/CutSceneView.h"
#include "game/game/fastforward/FastForwardData.h"
#include "game/game/interactives/character/CharacterData.h"
#include "framework/spine/animation/SpineAnimationController.h"
#include "framework/spine/animation/SpineAnimationData.h"
#include "framework/utils/SafeRelease.h"

namespace {

// Every kind of piece; the character walks round the outer corridor for ever.
const std::vector<std::string> kLevel = {
    "BBBBBBBBBBBBB",
    "BEEEEEIEEEEEB",
    "BEBBBBT1BBBBEB",
    "BEBKT2JBGUHBEB",
    "BEBBIBBBBBBEB",
    "BEBT3KBT1JSDBEB",
    "BEBIBBNOPQBEB",
    "BEEMEEEEEEEEB",
    "BBBBBBBBBBBBB",
};

std::string levels() {
    std::string element = game_test::levelElement(kLevel, 1, 1, "RIGHT");
    // Ground under the corridor, and two decorations.
    std::string ground(13 * 9, '0');
    for (int x = 1; x < 12; ++x) ground[13 + x] = '3', ground[7 * 13 + x] = '5';
    for (int y = 1; y < 8; ++y) ground[y * 13 + 1] = '2', ground[y * 13 + 11] = '2';
    element.insert(element.find("</level>"), "," + ground + ",bitSpore_-1150_-400_0:bitFin_1150_420_20");
    return "<data>" + element + "</data>";
}

struct Playing {
    explicit Playing(bool cutScene, int width = 1024, int height = 640) : scene(levels(), 0, width, height) {
        game::Random01::seed(3);
        scene.build();
        scene.setUp();
        game::LevelCore& core = scene.game().core();
        core.characterData().spriteReady = true;
        scene.frames(1);
        if (cutScene) scene.game().cutSceneView().makeSkeleton(game::CutSceneView::CLEAR);
        // The sheets' textures are made by the first draw, once per run: not part of a frame.
        scene.draw();
    }
    game_test::LevelScene scene;
};

// Starts the clearing cut scene again just before it ends, so that every timed frame of a run
// with it has it on screen (its babies included), never the level's end that follows it.
void keepCutScene(game::GameSystem& game, benchmark::State& state) {
    game::CutSceneView& view = game.cutSceneView();
    const qw::SpineAnimationController* controller = view.animationController();
    if (controller == nullptr || controller->animation() == nullptr ||
        controller->elapsedTime() + 2.0 / 60 < controller->animation()->animationLength)
        return;
    state.PauseTiming();
    view.makeSkeleton(game::CutSceneView::CLEAR);
    qw::SafeRelease::drain();
    state.ResumeTiming();
}

void Frame(benchmark::State& state) {
    const bool cutScene = state.range(0) != 0;
    Playing playing(cutScene);
    game::GameSystem& game = playing.scene.game();
    game::LevelCore& core = game.core();
    core.pauseData().isPreGamePaused = false;
    for (auto _ : state) {
        game.update(1.0 / 60);
        if (cutScene) keepCutScene(game, state);
        if (core.pauseData().isPaused) state.SkipWithError("the level ended");
    }
    state.counters["drawCalls"] = playing.scene.draw();
}
BENCHMARK(Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void FastForwardFrame(benchmark::State& state) {
    Playing playing(false);
    game::GameSystem& game = playing.scene.game();
    game::LevelCore& core = game.core();
    core.pauseData().isPreGamePaused = false;
    core.fastForwardData().isActive = core.fastForwardData().activatedByMouse = true;
    for (auto _ : state) game.update(1.0 / 60);
}
BENCHMARK(FastForwardFrame)->Unit(benchmark::kMicrosecond);

void SoftwareRaster(benchmark::State& state) {
    const bool cutScene = state.range(0) != 0;
    Playing playing(cutScene, 1920, 1080);
    game::GameSystem& game = playing.scene.game();
    game.core().pauseData().isPreGamePaused = false;
    int calls = 0;
    for (auto _ : state) {
        game.update(1.0 / 60);
        if (cutScene) keepCutScene(game, state);
        calls = playing.scene.draw();
    }
    state.counters["drawCalls"] = calls;
}
BENCHMARK(SoftwareRaster)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
