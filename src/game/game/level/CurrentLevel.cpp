/*
 * Keeps the level counters; index 23 in group 2 gives 3.
 */
#include "game/game/level/CurrentLevel.h"

namespace game {

int CurrentLevel::_index = 0;
int CurrentLevel::levelGroup = 0;

int CurrentLevel::getLevelIndexInGroup() { return _index - levelGroup * 10; }

}  // namespace game
