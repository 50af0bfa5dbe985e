/*
 * Builds one background sprite for each grid cell that needs ground drawn, then passes moves and
 * teardown on to the whole set. The scan runs row by row, so the sprites are created from the top
 * row down.
 */
#include "game/game/background/GroundTileView.h"

#include "game/game/level/LevelData.h"
#include "game/game/level/TileInfo.h"

namespace game {

GroundTileView::GroundTileView(qw::IDisplayLayer& layer, const LevelData& levelData) { addTiles(layer, levelData); }

GroundTileView::~GroundTileView() { destroy(); }

void GroundTileView::addTiles(qw::IDisplayLayer& layer, const LevelData& levelData) {
    _tiles.clear();
    for (int y = 0; y < levelData.gridHeight; ++y)
        for (int x = 0; x < levelData.gridWidth; ++x) {
            const TileInfo* tile = levelData.getTile(x, y);
            // A "B" tile gets a sprite whatever its bgTile says; other tiles need a bgTile other
            // than "0", and empty cells get none.
            if (tile != nullptr && (tile->tileName == "B" || tile->bgTile != "0"))
                _tiles.push_back(std::make_unique<BGSprite>(layer, *tile, x, y));
        }
}

void GroundTileView::update(double gridStartX, double gridStartY) {
    for (auto& tile : _tiles) tile->update(gridStartX, gridStartY);
}

void GroundTileView::destroy() {
    for (auto& tile : _tiles) tile->destroy();
    _tiles.clear();
}

}  // namespace game
