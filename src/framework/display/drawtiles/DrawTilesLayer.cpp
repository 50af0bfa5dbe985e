/*
 * Keeps a back-to-front list of tiles and packs the visible ones into a single float batch for the
 * sheet to draw. Each render walks the list, asks each visible tile for its record and copies it
 * at once, because the tile reuses its buffer. The tiles fill their records by the layer's flags,
 * and the record length worked out from the same flags in the constructor is the stride of the
 * batch. The list holds plain pointers, which tiles withdraw in their destructor.
 */
#include "framework/display/drawtiles/DrawTilesLayer.h"

#include <algorithm>
#include <stdexcept>

#include "framework/display/drawtiles/DrawTilesDisplayable.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "platform/Graphics.h"
#include "platform/Sprite.h"

namespace qw {

namespace {
DrawTilesDisplayable& asTile(IDisplayable& displayable) {
    auto* tile = dynamic_cast<DrawTilesDisplayable*>(&displayable);
    if (tile == nullptr) throw std::invalid_argument("DrawTilesLayer: the displayable is not a DrawTilesDisplayable");
    return *tile;
}
}  // namespace

DrawTilesLayer::DrawTilesLayer(platform::Sprite& host, QWTilesheet& tileSheet, bool useSmoothing_, int flags_)
    : flags(flags_),
      useSmoothing(useSmoothing_),
      useFlashBitmapDisplay(tileSheet.useFlashBitmapDisplay),
      _tileSheet(&tileSheet),
      _graphics(&host.graphics()),
      _tileDataLength(platform::Graphics::recordLength(flags_)) {}

DrawTilesLayer::~DrawTilesLayer() = default;

void DrawTilesLayer::render(double posScale, double sizeScale) {
    const std::size_t length = static_cast<std::size_t>(_tileDataLength);
    std::size_t k = 0;
    for (DrawTilesDisplayable* tile : _displayables) {
        if (!tile->getVisble()) continue;
        const std::vector<float>& record = tile->getTileData(posScale, sizeScale);
        const std::size_t start = k * length;
        // The batch only grows inside the loop, so the storage of the last render is reused.
        if (_tileData.size() < start + length) _tileData.resize(start + length);
        // Copying at most one stride and zeroing the rest keeps the next record on its boundary,
        // whatever length the tile returned.
        const std::size_t n = std::min(length, record.size());
        std::copy_n(record.begin(), n, _tileData.begin() + static_cast<std::ptrdiff_t>(start));
        std::fill(_tileData.begin() + static_cast<std::ptrdiff_t>(start + n),
                  _tileData.begin() + static_cast<std::ptrdiff_t>(start + length), 0.0f);
        // Counts visible tiles only, so hidden ones leave no gap: with a stride of 8 and the
        // middle one of three tiles hidden, the third starts at 8 and the batch ends at 16.
        ++k;
    }
    // Cuts off records left from a render that showed more tiles.
    _tileData.resize(k * length);
    _tileSheet->drawTiles(*_graphics, _tileData, useSmoothing, flags);
}

void DrawTilesLayer::clearGraphics() { _graphics->clear(); }

void DrawTilesLayer::insertAt(DrawTilesDisplayable* tile, int depth) {
    const int n = static_cast<int>(_displayables.size());
    int index;
    if (depth == -1) {
        index = n;
    } else if (depth < -1) {
        // With five tiles, -2 gives index 3 and -9 is held at 0; on the branch below, 7 is held at
        // 5, the top.
        index = std::max(0, n + depth);
    } else {
        index = std::min(depth, n);
    }
    _displayables.insert(_displayables.begin() + index, tile);
}

void DrawTilesLayer::addDistplayable(IDisplayable& displayable, int depth) { insertAt(&asTile(displayable), depth); }

void DrawTilesLayer::setDepth(IDisplayable& displayable, int depth) {
    const int n = static_cast<int>(_displayables.size());
    // The tile is taken out before it goes back in, so the highest index is one less than the
    // present count: with four tiles, 9 becomes 3. Negative depths pass through and are counted
    // without the tile itself.
    const int target = depth < n ? depth : n - 1;
    const auto it = std::find(_displayables.begin(), _displayables.end(), &displayable);
    if (it == _displayables.end()) return;
    DrawTilesDisplayable* tile = *it;
    _displayables.erase(it);
    insertAt(tile, target);
}

void DrawTilesLayer::removeDisplayable(IDisplayable& displayable) {
    const auto it = std::find(_displayables.begin(), _displayables.end(), &displayable);
    // Takes out the first entry only; a tile added twice stays on the layer once.
    if (it != _displayables.end()) _displayables.erase(it);
}

void DrawTilesLayer::removeAllEntriesOf(const IDisplayable& displayable) {
    std::erase(_displayables, &displayable);
}

int DrawTilesLayer::getImageIndexFromName(const std::string& name) const {
    return _tileSheet->getImageIndexFromName(name);
}

void DrawTilesLayer::destroy() { _displayables.clear(); }

int DrawTilesLayer::getDepth(const IDisplayable& displayable) const {
    const auto it = std::find(_displayables.begin(), _displayables.end(), &displayable);
    // Here -1 means not on this layer, while as an argument to insertAt it means on top.
    return it == _displayables.end() ? -1 : static_cast<int>(it - _displayables.begin());
}

}  // namespace qw
