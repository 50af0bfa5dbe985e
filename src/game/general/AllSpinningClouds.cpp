/*
 * Creates the cloud sprites on a given layer, lays them out over the content band and turns them a
 * little each frame. The constructor adds the sprites and then runs the same layout as a later
 * resize. update changes only the sprites' own state; whoever owns the layer draws it.
 */
#include "game/general/AllSpinningClouds.h"

#include "framework/application/QWApplicationInfo.h"
#include "framework/display/QWSprite.h"
#include "framework/time/UpdateTime.h"
#include "game/ContentOffset.h"

namespace game {

namespace {
constexpr double COLUMNS = 5;                                         // equal columns of the band
constexpr double COLUMN_OF[AllSpinningClouds::CLOUD_COUNT] = {0.5, 4.5, 1.5, 3.5, 2.5, 4.5, 1.5};
constexpr double ROW_HEIGHT = 0.125;                                 // of the design height
constexpr double MIN_SCALE = 1.25;
constexpr double SCALE_SPREAD = 0.5;
}  // namespace

AllSpinningClouds::AllSpinningClouds(qw::IDisplayLayer& layer) {
    addClouds(layer);
    onResize();
}

AllSpinningClouds::~AllSpinningClouds() { destroy(); }

void AllSpinningClouds::addClouds(qw::IDisplayLayer& layer) {
    _clouds.clear();
    for (int i = 0; i < CLOUD_COUNT; ++i) {
        // Indices 0, 3 and 6 come out red, the other four green.
        const bool green = i % 3 != 0;
        _clouds.push_back(std::make_unique<qw::QWSprite>(green ? "cloud_green" : "cloud_red", layer));
    }
}

void AllSpinningClouds::onResize() {
    const ContentOffset& band = *ContentOffset::access();
    const double designHeight = qw::QWApplicationInfo::access()->baseHeight;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (std::size_t i = 0; i < _clouds.size(); ++i) {
        qw::PositionInfo& local = _clouds[i]->local();
        local.x = band.offsetX + band.contentWidth / COLUMNS * COLUMN_OF[i % CLOUD_COUNT];
        // Half steps centre each cloud in its row: at a design height of 1536 a row is 192, so
        // cloud 0 sits at 96 and cloud 6 at 1248.
        local.y = (static_cast<double>(i) + 0.5) * designHeight * ROW_HEIGHT;
        // unit stays below 1, so the scale runs from 1.25 up to just under 1.75; scaleY copies it
        // instead of drawing again, which keeps the cloud's proportions.
        local.scaleX = MIN_SCALE + SCALE_SPREAD * unit(_random);
        local.scaleY = local.scaleX;
    }
}

void AllSpinningClouds::update() {
    // The angle drawn is the one reached in the frame before.
    for (auto& cloud : _clouds) {
        cloud->updatePosition();
        cloud->local().rotation += SPIN_SPEED * qw::UpdateTime::seconds();
    }
}

void AllSpinningClouds::destroy() {
    for (auto& cloud : _clouds) cloud->destroy();
    // With the vector empty, the destructor's call after an explicit destroy loops over nothing.
    _clouds.clear();
}

}  // namespace game
