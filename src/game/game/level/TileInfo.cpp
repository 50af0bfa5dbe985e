/*
 * Splits a cell code into tile letter and variant, then looks up the letter's kind to decide
 * whether the cell starts active. The kind table must exist beforehand, or tileType stays null and
 * the cell inactive.
 */
#include "game/game/level/TileInfo.h"

#include <limits>
#include <utility>

#include "framework/utils/NumberText.h"
#include "game/game/level/TileTypeLibrary.h"

namespace game {

TileInfo::TileInfo(const std::string& code, int x, int y, std::string bgTile_)
    : startX(x), startY(y), duration(std::numeric_limits<double>::quiet_NaN()), bgTile(std::move(bgTile_)) {
    if (!code.empty()) tileName = code.substr(0, 1);
    if (code.size() >= 2) {
        tileVariant = code.substr(1, 1);
        // A variant of "3" gives a duration of 3; one that yields no number gives NaN.
        duration = qw::NumberText::readFloat(*tileVariant).value_or(std::numeric_limits<double>::quiet_NaN());
    }
    tileType = TileTypeLibrary::getType(tileName);
    isActive = tileType ? tileType->startsActive : false;
}

}  // namespace game
