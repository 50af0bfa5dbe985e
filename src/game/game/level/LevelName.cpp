#include "game/game/level/LevelName.h"

#include "game/screens/levelselect/LevelSelectConstants.h"

namespace game {

std::string LevelName::label(int index) {
    const int perGroup = LevelSelectConstants::LEVELS_PER_GROUP;
    const int group = index / perGroup;
    return std::to_string(group + 1) + "-" + std::to_string(index - perGroup * group + 1);
}

std::string LevelName::describe(int index) {
    if (index < 0) return "level index " + std::to_string(index);
    return "level " + label(index) + " (index " + std::to_string(index) + ")";
}

}  // namespace game
