#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/game/level/TileType.h"

namespace game {

// One cell of the grid. startX/startY stay those of the cell the record was made for,
// also when the record is carried to another cell.
class TileInfo {
public:
    // `code` is the cell code: the tile letter, then the variant character.
    TileInfo(const std::string& code, int x, int y, std::string bgTile);

    std::optional<std::string> tileVariant;
    std::string tileName;
    std::shared_ptr<const TileType> tileType;  // null for a letter with no kind
    bool isActive = true;
    int startX;
    int startY;
    double duration;  // the variant as a number (timer period in seconds); NaN when not numeric
    double timer = 0;  // seconds a timer switch has accumulated
    std::string bgTile;
};

}  // namespace game
