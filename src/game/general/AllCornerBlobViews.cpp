#include "game/general/AllCornerBlobViews.h"

#include "framework/device/screen/QWScreenInfo.h"
#include "game/ContentOffset.h"
#include "game/general/CornerBlobView.h"

namespace game {

namespace {
constexpr int BLOB_COUNT = 6;

// Rest place of each blob: x from the band's left (L) or right (R) edge and y up from the
// screen's bottom, all design units; rotation radians; phase radians; speed radians per second.
struct BlobPlace {
    bool fromRight;
    double dx, up, rotation, scale, timer, range, speed;
};
constexpr BlobPlace PLACES[BLOB_COUNT] = {
    {false, 50, 130, -0.25, 0.8, 0, 0.05, 0.5},   {false, 500, 40, 0.5, 0.4, 0.66, 0.02, 1},
    {false, 320, 20, -0.5, 0.7, 0.33, 0.05, 1},   {true, -130, 350, -1, 0.8, 0, 0.05, 0.5},
    {true, -240, 50, -0.75, 0.4, 0.66, 0.02, 1},  {true, -20, 50, -0.5, 0.7, 0.33, 0.05, 1},
};
}  // namespace

AllCornerBlobViews::AllCornerBlobViews(qw::IDisplayLayer& layer) : _displayLayer(&layer) {
    for (int i = 0; i < BLOB_COUNT; ++i) addBlob();
    setPositions();
}

AllCornerBlobViews::~AllCornerBlobViews() { destroy(); }

void AllCornerBlobViews::addBlob() { _blobs.push_back(std::make_unique<CornerBlobView>(*_displayLayer)); }

void AllCornerBlobViews::setPositions() {
    const double bottom = qw::QWScreenInfo::access()->localScreenRect.bottom();
    const ContentOffset& band = *ContentOffset::access();
    const double left = band.offsetX;
    const double right = band.offsetX + band.contentWidth;
    for (std::size_t i = 0; i < _blobs.size() && i < BLOB_COUNT; ++i) {
        const BlobPlace& p = PLACES[i];
        _blobs[i]->setPosition((p.fromRight ? right : left) + p.dx, bottom - p.up, p.rotation, p.scale, p.timer,
                               p.range, p.speed);
    }
}

void AllCornerBlobViews::update() {
    for (auto& blob : _blobs) blob->updatePosition();
}

void AllCornerBlobViews::destroy() {
    _displayLayer = nullptr;
    while (!_blobs.empty()) {
        _blobs.front()->destroy();
        _blobs.erase(_blobs.begin());
    }
}

}  // namespace game
