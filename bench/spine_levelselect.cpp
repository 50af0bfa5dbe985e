// One frame of the level-select skeleton, the largest the game ships: both controllers (the
// main one on a looping "nextLevel", the rollover one on "ROLLOVER_play"), the pose update, the
// sixteen click areas and nine bone texts following their bones, and the batched submission of
// its tile layer. Target: at most 0.2 ms per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "framework/spine/animation/SpineAnimationController.h"
#include "framework/spine/display/SpineBoneHitArea.h"
#include "framework/spine/display/SpineBoneTextField.h"
#include "framework/spine/display/SpineQWSprite.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"
#include "platform/Assets.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace {

// Builds the whole scene once, outside the timed loop, so that an iteration pays only for moving
// the pose on and drawing it. The sprites made for the skeleton are tied to one tile layer, which
// the loop renders once per iteration after the controllers and followers have run. Pose and
// animation time carry over from one iteration to the next.
void BM_LevelSelectFrame(benchmark::State& state) {
    platform::Assets::setRoot(MURKWIGGLE_ASSET_ROOT);
    platform::Stage stage(1024, 640);
    qw::QWScreenInfo screen(stage);
    // The stage is 640 high, so a layout 1536 high is scaled by about 0.4167: the skeleton's y of
    // 768 comes to 320, half the stage height.
    screen.scaleRatio = 640.0 / 1536;
    auto sheet = qw::QWTilesheet::fromAssets("spritesheets/Menu");
    platform::Sprite host;
    stage.root().addChild(&host);
    qw::DrawTilesLayer layer(host, *sheet, true, qw::DrawTilesLayer::FLAGS_TRANSFORM_ALPHA);
    qw::SkeletonData data(platform::Assets::getText("spine/levelSelect/skeleton.json"), "spine/levelSelect/skeleton.json");
    // The factory holds the layer by reference, so the layer has to be declared before the
    // skeleton and so outlive it.
    qw::Skeleton skeleton(data, [&](const std::string& name) { return std::make_unique<qw::SpineQWSprite>(name, layer); });
    skeleton.local().x = 1024;
    skeleton.local().y = 768;
    qw::SpineAnimationController main(data.getAnimation("nextLevel"), skeleton, true);
    qw::SpineAnimationController rollover(data.getAnimation("ROLLOVER_play"), skeleton, true);

    std::vector<std::unique_ptr<qw::SpineBoneHitArea>> areas;
    for (const char* name : {"play_hitArea", "quit_hitArea", "levelGroupNext_hitArea", "levelGroupBack_hitArea",
                             "levelNext_hitArea", "levelBack_hitArea"}) {
        areas.push_back(std::make_unique<qw::SpineBoneHitArea>(name, skeleton));
    }
    for (int i = 1; i <= 10; ++i) {
        // Numbers below ten are padded to two digits: 9 gives "levelPip09_hitArea", 10 gives
        // "levelPip10_hitArea".
        const std::string n = (i < 10 ? "levelPip0" : "levelPip") + std::to_string(i) + "_hitArea";
        areas.push_back(std::make_unique<qw::SpineBoneHitArea>(n, skeleton));
    }
    std::vector<std::unique_ptr<qw::SpineBoneTextField>> texts;
    // Two placeholder bones are listed twice on purpose of load: nine fields follow seven distinct
    // bones, and each field is updated separately.
    for (const char* bone : {"guide_levelName", "achievement_textPlaceHolder_1", "achievement_textPlaceHolder_2",
                             "achievement_textPlaceHolder_3", "achievement_textPlaceHolder_2",
                             "achievement_textPlaceHolder_3", "play_button", "quit_button", "txtGroupNumber"}) {
        texts.push_back(std::make_unique<qw::SpineBoneTextField>(bone, skeleton));
    }

    // A fixed step keeps the animation time per iteration the same however fast the machine runs.
    const double step = 1.0 / 60;
    for (auto _ : state) {
        skeleton.updatePosition();
        // The texts are placed before the controllers advance, the click areas after.
        for (auto& t : texts) t->updatePosition();
        main.update(step);
        rollover.update(step);
        for (auto& a : areas) a->updatePosition();
        host.graphics().clear();
        layer.render(screen.scaleRatio, screen.scaleRatio);
        // Uses the result, so the compiler cannot discard it as unneeded.
        benchmark::DoNotOptimize(layer.tileDataLength());
    }
    state.counters["tiles"] = layer.displayableCount();
    state.counters["bones"] = static_cast<double>(skeleton.bones().size());
}

}  // namespace

// In this unit the 0.2 ms target reads as 200.
BENCHMARK(BM_LevelSelectFrame)->Unit(benchmark::kMicrosecond);
