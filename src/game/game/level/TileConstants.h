#pragma once

namespace game {

// Size of one grid cell.
class TileConstants {
public:
    static constexpr int WIDTH = 150;               // design pixels
    static constexpr int HEIGHT = 150;              // design pixels
    static constexpr double GRAPHIC_Y_ADJUST = 0.5;  // vertical adjustment factor of cell graphics
};

}  // namespace game
