#pragma once
#include <stdexcept>
#include <string>

#include "game/game/level/LevelName.h"

namespace game {

// A level the game cannot play: "level/Levels.xml: level 1-1 (index 0): <what>".
class LevelFileError : public std::runtime_error {
public:
    LevelFileError(int index, const std::string& what)
        : std::runtime_error("level/Levels.xml: " + LevelName::describe(index) + ": " + what) {}
    explicit LevelFileError(const std::string& what) : std::runtime_error("level/Levels.xml: " + what) {}
};

}  // namespace game
