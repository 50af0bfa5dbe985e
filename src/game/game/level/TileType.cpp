/*
 * Holds the properties of one tile kind. Each setter changes a single property and returns the
 * same object by reference, so calls can be chained on a kind already stored in a table without
 * copying it.
 */
#include "game/game/level/TileType.h"

#include <utility>

namespace game {

TileType::TileType(std::string humanReadableName_, std::string typeLetter_, bool isPassable_)
    : humanReadableName(std::move(humanReadableName_)), typeLetter(std::move(typeLetter_)), isPassable(isPassable_) {}

TileType& TileType::setFatal() { isFatal = true; return *this; }
TileType& TileType::setSwitchable() { isSwitchable = true; return *this; }
TileType& TileType::setSwitch() { isSwitch = true; return *this; }
// Read when a cell is created, as its initial isActive; later flips change the cell, not the kind.
TileType& TileType::setInActive() { startsActive = false; return *this; }
TileType& TileType::setSpriteCount(int count) { spriteCount = count; return *this; }
TileType& TileType::setSpeedUp() { isSpeedUp = true; return *this; }
TileType& TileType::setIsArrow() { isArrow = true; return *this; }
TileType& TileType::setSticky() { isSticky = true; return *this; }

}  // namespace game
