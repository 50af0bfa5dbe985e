#pragma once
// The ground and wall tiles of a level, row by row from the top.
#include <memory>
#include <vector>

#include "game/game/background/BGSprite.h"

namespace game {

class LevelData;

class GroundTileView {
public:
    GroundTileView(qw::IDisplayLayer& layer, const LevelData& levelData);
    virtual ~GroundTileView();

    virtual void addTiles(qw::IDisplayLayer& layer, const LevelData& levelData);
    virtual void update(double gridStartX, double gridStartY);
    virtual void destroy();

    const std::vector<std::unique_ptr<BGSprite>>& tiles() const { return _tiles; }

private:
    std::vector<std::unique_ptr<BGSprite>> _tiles;
};

}  // namespace game
