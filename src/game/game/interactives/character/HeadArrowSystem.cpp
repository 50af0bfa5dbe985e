/*
 * Predicts the character's next turn. The walk in update starts at the character's cell and
 * follows its heading, calling checkTile to judge the cell one step beyond each position; the
 * first true result ends it, with the turn left in arrowDirection. Turn preferences come from
 * TileCheckOrder. Character and level are borrowed pointers: destroy clears both, after which
 * update does nothing, and restart swaps in another level.
 */
#include "game/game/interactives/character/HeadArrowSystem.h"

#include "game/game/interactives/character/CharacterData.h"
#include "game/game/interactives/character/Direction.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/TileLetters.h"

namespace game {

HeadArrowSystem::HeadArrowSystem(CharacterData& characterData, LevelData& levelData)
    : _characterData(&characterData), _levelData(&levelData) {
    characterData.arrowDirection = levelData.startDirection;
}

bool HeadArrowSystem::passable(int x, int y) const {
    // getTile gives null outside the grid, so the edge blocks like a wall.
    const TileInfo* t = _levelData->getTile(x, y);
    return t != nullptr && t->tileType->isPassable;
}

void HeadArrowSystem::update() {
    if (_characterData == nullptr || _levelData == nullptr) return;
    const CharacterData& c = *_characterData;
    const std::string& d = c.get_direction();
    if (d == Direction::RIGHT) {
        for (int x = c.gridX; x <= _levelData->gridWidth; ++x)
            if (checkTile(x, c.gridY)) return;
    } else if (d == Direction::LEFT) {
        for (int x = c.gridX; x >= 0; --x)
            if (checkTile(x, c.gridY)) return;
    } else if (d == Direction::DOWN) {
        for (int y = c.gridY; y <= _levelData->gridHeight; ++y)
            if (checkTile(c.gridX, y)) return;
    } else if (d == Direction::UP) {
        for (int y = c.gridY; y >= 0; --y)
            if (checkTile(c.gridX, y)) return;
    }
}

bool HeadArrowSystem::checkTile(int x, int y) {
    CharacterData& c = *_characterData;
    const TileCheckInfo* info = _tileCheckOrder.getOrder(c.get_direction());
    if (info == nullptr) return true;
    const int bx = x + c.directionX, by = y + c.directionY;
    if (!passable(bx, by)) {
        // Heading RIGHT into a wall tries (x, y + 1) for DOWN, then (x, y - 1) for UP, and falls
        // back to LEFT.
        if (passable(x + info->directionX1, y + info->directionY1)) c.arrowDirection = info->directionName1;
        else if (passable(x + info->directionX2, y + info->directionY2)) c.arrowDirection = info->directionName2;
        else c.arrowDirection = info->reverseDirectionName;
        return true;
    }
    // Not null here, because passable has just accepted this cell.
    const TileInfo* b = _levelData->getTile(bx, by);
    if (b->tileType->isArrow) {
        const TileLetters::Heading* h = TileLetters::arrowHeading(b->tileName);
        // An arrow that points into a blocked cell is ignored, and the walk goes on past it.
        if (h != nullptr && passable(bx + h->dx, by + h->dy)) {
            c.arrowDirection = h->direction;
            return true;
        }
    }
    c.arrowDirection = c.get_direction();
    return false;
}

void HeadArrowSystem::destroy() {
    _characterData = nullptr;
    _levelData = nullptr;
}

void HeadArrowSystem::restart(LevelData& levelData) { _levelData = &levelData; }

}  // namespace game
