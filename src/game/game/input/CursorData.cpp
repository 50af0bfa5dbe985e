/*
 * Puts the cursor on the middle cell, rounding half the grid size up: a width of 9 gives column 5,
 * a width of 8 column 4.
 */
#include "game/game/input/CursorData.h"

#include <cmath>

#include "game/game/level/LevelData.h"

namespace game {

CursorData::CursorData(const LevelData& levelData) { restart(levelData); }

void CursorData::restart(const LevelData& levelData) {
    gridX = static_cast<int>(std::ceil(levelData.gridWidth * 0.5));
    gridY = static_cast<int>(std::ceil(levelData.gridHeight * 0.5));
    overTile = nullptr;
    isHoldingTile = false;
    isGameOverHidden = false;
}

}  // namespace game
