/*
 * Turns a 0-based level index into the text people read: index 23 gives group 2, place 3, hence
 * "3-4". A negative index has no group, so it is described by its bare number.
 */
#include "game/game/level/LevelName.h"

namespace game {

std::string LevelName::label(int index) {
    const int group = index / LEVELS_PER_GROUP;
    return std::to_string(group + 1) + "-" + std::to_string(index - LEVELS_PER_GROUP * group + 1);
}

std::string LevelName::describe(int index) {
    if (index < 0) return "level index " + std::to_string(index);
    return "level " + label(index) + " (index " + std::to_string(index) + ")";
}

}  // namespace game
