/*
 * Picks the pictures for one cell's ground at construction and, on each update, places them
 * relative to the grid's current origin.
 */
#include "game/game/background/BGSprite.h"

#include <cmath>
#include <cstdio>

#include "game/game/Random01.h"
#include "game/game/level/TileInfo.h"

namespace game {

namespace {
std::string imageFor(const TileInfo& tile) {
    // A ground code of "0" means no ground tile, so the sprite itself becomes a wall stone.
    return tile.bgTile == "0" ? BGSprite::getWallName() : BGSprite::getBgTile(tile.bgTile);
}
}  // namespace

// The stored offsets are cell centres: column 2 gives (2 + 0.5) × 150 = 375.
BGSprite::BGSprite(qw::IDisplayLayer& layer, const TileInfo& tileInfo, int gridX, int gridY)
    : qw::QWSprite(imageFor(tileInfo), layer),
      _gridY(gridY),
      _gridX(gridX),
      _screenX((gridX + 0.5) * CELL),
      _screenY((gridY + 0.5) * CELL) {
    // A cell with code "0" already shows a stone, so only a "B" cell with ground of its own needs
    // the second sprite.
    if (tileInfo.bgTile != "0" && tileInfo.tileName == "B") {
        _wallSprite = std::make_unique<qw::QWSprite>(getWallName(), layer);
        addChild(*_wallSprite);
    }
}

BGSprite::~BGSprite() = default;

std::string BGSprite::getBgTile(const std::string& code) { return "Details/bg_tiles_0" + code; }

std::string BGSprite::wallNameFor(double random) {
    char name[16];
    // Rounds up to a two-digit number: 0.5 gives 5.5, then 6, so "wall_006".
    std::snprintf(name, sizeof name, "wall_0%02d", static_cast<int>(std::ceil(11 * random)));
    return name;
}

std::string BGSprite::getWallName() { return wallNameFor(Random01::next()); }

void BGSprite::update(double gridStartX, double gridStartY) {
    local().x = gridStartX + _screenX;
    local().y = gridStartY + _screenY;
    updatePosition();
    if (_wallSprite) _wallSprite->updatePosition();
}

void BGSprite::destroy() {
    if (_wallSprite) {
        _wallSprite->destroy();
        _wallSprite.reset();
    }
    qw::QWSprite::destroy();
}

}  // namespace game
