#pragma once
#include "game/game/level/LevelName.h"

namespace game {

// Fixed numbers of the level select.
struct LevelSelectConstants {
    static constexpr int LEVELS_PER_GROUP = LevelName::LEVELS_PER_GROUP;
    static constexpr int LEVEL_GROUP_COUNT = 8;     // groups 0 to 7
    static constexpr int MAP_TILE_SIZE = 40;        // design pixels per cell of the level thumbnail
    static constexpr double ARROW_ALPHA = 0.25;     // a navigation arrow that leads nowhere
};

}  // namespace game
