#pragma once
#include <optional>
#include <string>

#include "platform/Geometry.h"

namespace game {

class LevelData;

// The character's cell, heading, progress and state flags.
class CharacterData {
public:
    explicit CharacterData(const LevelData& levelData);
    virtual ~CharacterData() = default;

    virtual void restart(const LevelData& levelData);
    virtual const std::string& get_direction() const { return _direction; }
    // Stores the heading and sets directionX/directionY from it; any unknown value stands still.
    virtual const std::string& set_direction(const std::string& value);

    int gridX = 0;
    int gridY = 0;
    double squareChangeRatio = 0;  // 0 on the cell, 1 on the next one
    int directionX = 0;
    int directionY = 0;
    bool spriteReady = false;  // set by the view once its entrance animation has finished
    double speedMultiplier;    // cells per second
    bool isWaiting = false;    // held by an active cage
    std::string arrowDirection = "UP";
    bool isTeleporting = false;
    std::optional<platform::Point> teleportExitPoint;
    bool isSleeping = false;  // written only by the view

private:
    std::string _direction;
};

}  // namespace game
