#pragma once

namespace game {

class CharacterConstants {
public:
    CharacterConstants() = delete;
    static constexpr double START_SPEED = 1.5;    // cells per second
    static constexpr double POWER_UP_SPEED = 6;   // cells per second; the only speed that jumps a hole
};

}  // namespace game
