// A level-sized tile scene: 4 layers, 2000 sprites in nested containers, half of them animating.
// One frame = edit a few local records, updatePosition parents first, advance the animations,
// clear the host and render every layer. "Record" stops at the batched drawTiles recording;
// "Rasterize" also draws the recorded batches with the software renderer at 1024x640.
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/display/DisplayTestSupport.h"
#include "framework/display/QWAnimatedSprite.h"
#include "framework/display/QWContainer.h"
#include "framework/display/animation/TileSheetAnimation.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "platform/Sprite.h"
#include "platform/render/RenderTarget.h"

namespace {

// Two benchmarks share Scene, whose constructor builds the whole tree once and whose frame() then
// repeats one step of work on it, so building stays outside the timed loops. Changes to local()
// values reach the sprites through updatePosition, and the layers then record into the graphics of
// one shared host sprite. The record benchmark stops there, while the raster one renders that host
// into a RenderTarget after each frame(). Both take their start time once the scene exists and
// pass it to reportBudget.
constexpr int kLayers = 4;
constexpr int kGroupsPerLayer = 10;
constexpr int kClustersPerGroup = 5;
constexpr int kSpritesPerCluster = 10;  // 4 * 10 * 5 * 10 = 2000 sprites
constexpr double kFrameStep = 1.0 / 60;  // seconds
constexpr double kPosScale = 0.5;        // design units to the 1024x640 window
constexpr double kSizeScale = 0.5 / 0.66;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 640;

std::vector<std::string> tileNames() {
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) names.push_back("tile_000" + std::to_string(i));
    return names;
}

class Scene {
public:
    Scene() : _sheet(displaytest::sheetOf(tileNames())), _walk(*_sheet, "tile_") {
        for (int l = 0; l < kLayers; ++l) {
            _layers.push_back(std::make_unique<qw::DrawTilesLayer>(_host, *_sheet, true, 24));
            auto& root = make<qw::QWContainer>(true);
            _roots.push_back(&root);
            for (int g = 0; g < kGroupsPerLayer; ++g) {
                auto& group = make<qw::QWContainer>(true);
                root.addChild(group);
                // Groups start at x 200 to 1820 and y 150 to 900, which kPosScale turns into 100
                // to 910 and 75 to 450, inside the 1024x640 window.
                group.local().x = 200 + 180 * g;
                group.local().y = 150 + 250 * l;
                group.local().rotation = 0.1 * g;
                for (int c = 0; c < kClustersPerGroup; ++c) {
                    auto& cluster = make<qw::QWContainer>(true);
                    group.addChild(cluster);
                    cluster.local().y = 40 * c;
                    for (int s = 0; s < kSpritesPerCluster; ++s) {
                        qw::QWSprite* sprite;
                        // Even s gives an animated sprite, so each cluster holds five of them and
                        // the scene 1000. Both kinds are tied to the layer pushed last, the one
                        // for the current l.
                        if (s % 2 == 0) {
                            auto& animated = make<qw::QWAnimatedSprite>(_walk, *_layers.back());
                            _animated.push_back(&animated);
                            sprite = &animated;
                        } else {
                            sprite = &make<qw::QWSprite>("tile_0003", *_layers.back());
                        }
                        cluster.addChild(*sprite);
                        sprite->local().x = 15 * s;
                        sprite->local().alpha = 0.9;
                    }
                }
            }
        }
    }

    void frame() {
        _time += kFrameStep;
        // Every group hangs under a root, so this one edit per layer shifts all the sprites, by at
        // most 20 units or 10 pixels.
        for (qw::QWContainer* root : _roots) root->local().x = 20 * std::sin(_time);
        for (auto& object : _objects) object->updatePosition();  // made parents first
        for (qw::QWAnimatedSprite* a : _animated) a->updateAnimation(kFrameStep);
        // All layers share this host, so it is cleared once before the loop; a clear between
        // layers would drop what the earlier ones recorded.
        _host.graphics().clear();
        for (auto& layer : _layers) layer->render(kPosScale, kSizeScale);
    }

    platform::Sprite& host() { return _host; }
    // Containers are subtracted from all the objects: 4 * (1 + 10 * (1 + 5)) = 244, and 2244 - 244
    // = 2000.
    int spriteCount() const { return static_cast<int>(_objects.size()) - kLayers * (1 + kGroupsPerLayer * (1 + kClustersPerGroup)); }

private:
    template <typename T, typename... Args>
    T& make(Args&&... args) {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        // The reference is taken before the move, which leaves object null. It stays valid as
        // _objects grows, because the vector moves only the owning pointers.
        T& ref = *object;
        _objects.push_back(std::move(object));
        return ref;
    }

    platform::Sprite _host;
    // The constructor makes _walk from *_sheet, and members are initialised in declaration order,
    // so the sheet has to stay above it.
    std::unique_ptr<qw::QWTilesheet> _sheet;
    qw::TileSheetAnimation _walk;
    std::vector<std::unique_ptr<qw::DrawTilesLayer>> _layers;
    std::vector<std::unique_ptr<qw::QWObject>> _objects;  // sprites are deleted before their layers
    // These pointers and those in _animated own nothing; they refer to objects held by _objects.
    std::vector<qw::QWContainer*> _roots;
    std::vector<qw::QWAnimatedSprite*> _animated;
    double _time = 0;
};

constexpr double kFrameBudgetUs = 1e6 / 60;  // microseconds per 60 Hz frame

// The share of a 60 Hz frame that one frame of this work takes.
void reportBudget(benchmark::State& state, std::chrono::steady_clock::time_point started) {
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
    // With 1000 iterations in 2 seconds a frame takes 2000 us, and 2000 / 16667 gives a share of
    // 0.12. The test avoids dividing by zero when no iteration ran.
    if (state.iterations() > 0) state.counters["budget_share"] = us / static_cast<double>(state.iterations()) / kFrameBudgetUs;
}

void BM_SceneRecord(benchmark::State& state) {
    Scene scene;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) scene.frame();
    state.counters["sprites"] = scene.spriteCount();
    state.counters["layers"] = kLayers;
    reportBudget(state, started);
}
BENCHMARK(BM_SceneRecord)->Unit(benchmark::kMicrosecond);

void BM_SceneRasterize(benchmark::State& state) {
    Scene scene;
    testutil::RenderTarget target(kScreenWidth, kScreenHeight);
    int batches = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.frame();
        target.clear();
        // The context is made anew for each frame, so batches ends up as the count of the last
        // frame and not a running total.
        platform::RenderContext ctx(target.renderer());
        scene.host().render(ctx, platform::Matrix(), 1.0);
        target.pixel(0, 0);  // flush the renderer
        batches = ctx.batches();
    }
    state.counters["sprites"] = scene.spriteCount();
    state.counters["batches"] = batches;
    reportBudget(state, started);
}
BENCHMARK(BM_SceneRasterize)->Unit(benchmark::kMicrosecond);

}  // namespace
