/*
 * Holds the state that CharacterSystem advances and CharacterView draws, and puts it back to the
 * level's start for a new attempt.
 */
#include "game/game/interactives/character/CharacterData.h"

#include "game/game/interactives/character/CharacterConstants.h"
#include "game/game/interactives/character/Direction.h"
#include "game/game/level/LevelData.h"

namespace game {

CharacterData::CharacterData(const LevelData& levelData)
    : gridX(levelData.startX), gridY(levelData.startY), speedMultiplier(CharacterConstants::START_SPEED) {
    set_direction(levelData.startDirection);
}

void CharacterData::restart(const LevelData& levelData) {
    gridX = levelData.startX;
    gridY = levelData.startY;
    set_direction(levelData.startDirection);
    squareChangeRatio = 0;
    speedMultiplier = CharacterConstants::START_SPEED;
    isTeleporting = false;
    // CharacterSystem::update takes no step until the view sets this again at the end of its
    // entrance.
    spriteReady = false;
    isWaiting = false;
}

const std::string& CharacterData::set_direction(const std::string& value) {
    _direction = value;
    // Both are cleared first, so at most one axis is non-zero: UP gives (0, -1), as rows count
    // downward.
    directionX = 0;
    directionY = 0;
    if (value == Direction::UP) directionY = -1;
    else if (value == Direction::DOWN) directionY = 1;
    else if (value == Direction::LEFT) directionX = -1;
    else if (value == Direction::RIGHT) directionX = 1;
    return _direction;
}

}  // namespace game
