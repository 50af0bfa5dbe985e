#pragma once
#include <stdexcept>
#include <string>

namespace game {

// A level the game cannot play: "level/Levels.xml: level N: <what>".
class LevelFileError : public std::runtime_error {
public:
    LevelFileError(int index, const std::string& what)
        : std::runtime_error("level/Levels.xml: level " + std::to_string(index) + ": " + what) {}
    explicit LevelFileError(const std::string& what) : std::runtime_error("level/Levels.xml: " + what) {}
};

}  // namespace game
