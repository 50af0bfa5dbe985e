// One whole frame of a 13 x 9 level in play: every gameplay system and view updated and every
// layer's batch recorded (GameSystem::update), without and with the clearing cut scene; the
// batches of a frame (one per layer); and the frame rasterised by the software renderer at 1920 x 1080.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <string>
#include <vector>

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
#include "framework/display/RootLayers.h"
#include "framework/utils/SafeRelease.h"
#include "platform/RenderContext.h"
#include "platform/Stage.h"
#include "platform/render/RenderTarget.h"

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
    state.counters["batches"] = playing.scene.draw();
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
    state.counters["batches"] = calls;
}
BENCHMARK(SoftwareRaster)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Where the software-rasterised frame goes: each child of the root container (a layer, in
// drawing order) drawn and flushed alone at 1920 x 1080, in milliseconds per frame, with the
// slot it stands in and its batches. "clear" is the target's own fill before the layers.
void SoftwareRasterByLayer(benchmark::State& state) {
    Playing playing(state.range(0) != 0, 1920, 1080);
    game::GameSystem& game = playing.scene.game();
    game.core().pauseData().isPreGamePaused = false;
    game.update(1.0 / 60);
    platform::DisplayObjectContainer& root = playing.scene.stage().root();
    testutil::RenderTarget& target = playing.scene.renderTarget();
    std::vector<double> seconds(static_cast<std::size_t>(root.numChildren()) + 1);
    std::vector<int> calls(seconds.size());
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto start = Clock::now();
        target.clear(0xCC0B19);
        SDL_RenderFlush(target.renderer());
        seconds[0] += std::chrono::duration<double>(Clock::now() - start).count();
        for (int i = 0; i < root.numChildren(); ++i) {
            platform::RenderContext ctx(target.renderer());
            start = Clock::now();
            root.getChildAt(i)->render(ctx, root.localMatrix(), 1.0);
            SDL_RenderFlush(target.renderer());
            seconds[static_cast<std::size_t>(i) + 1] += std::chrono::duration<double>(Clock::now() - start).count();
            calls[static_cast<std::size_t>(i) + 1] = ctx.batches();
        }
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["clear_ms"] = seconds[0] * 1000 / frames;
    for (int i = 0; i < root.numChildren(); ++i) {
        const auto slot = qw::RootLayers::slotOf(*root.getChildAt(i));
        const std::string name = std::to_string(i) + "_slot" + (slot ? std::to_string(static_cast<int>(*slot)) : "-");
        state.counters[name + "_ms"] = seconds[static_cast<std::size_t>(i) + 1] * 1000 / frames;
        state.counters[name + "_batches"] = calls[static_cast<std::size_t>(i) + 1];
    }
}
BENCHMARK(SoftwareRasterByLayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
