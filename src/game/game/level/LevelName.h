#pragma once
// How a level is named wherever a person reads it: the level select, the in-level label and
// every message about a level.
#include <string>

namespace game {

class LevelName {
public:
    LevelName() = delete;

    // Levels come in groups of this many: level index = group * 10 + place in the group.
    static constexpr int LEVELS_PER_GROUP = 10;

    // "1-1" for the first level: group, then place in the group, both from 1.
    static std::string label(int index);
    // "level 1-1 (index 0)": the label, and the position in level/Levels.xml counted from 0.
    static std::string describe(int index);
};

}  // namespace game
