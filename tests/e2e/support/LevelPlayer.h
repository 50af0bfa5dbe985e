#pragma once
// Plays the level on screen by a stored solution script (the level tests' format), turning each
// action into a player's input at the frame its gameplay step comes round: the pointer reaches a
// cell on the frame before the press, a pick is a press, a put the release after dragging, a
// click a press and release, fast forward a held key or pad button.
#include <string>
#include <vector>

#include "e2e/support/GameDriver.h"
#include "e2e/support/GameLook.h"
#include "game/support/LevelRunner.h"

namespace game {
class GameSystem;
}

namespace e2e {

enum class Device { Mouse, Keyboard, Joypad };
const char* deviceName(Device device);

struct PlayOutcome {
    enum Result { Cleared, Died, Unfinished };
    Result result = Unfinished;
    long long steps = 0;  // gameplay steps since the first input
    std::string detail;   // what went wrong, for the failure message
    std::string describe() const;
};

class LevelPlayer {
public:
    LevelPlayer(GameDriver& driver, GameLook& look) : _driver(driver), _look(look) {}

    // The game system of the level on screen, or null.
    game::GameSystem* game() const;
    // A cell's centre in window coordinates.
    platform::Point cellInWindow(int x, int y) const;

    // Waits for the character's entrance (and for the level's timers to come round to the
    // start of their cycle, as the solutions assume), then plays `script` until the level is
    // cleared or lost, or `maxFrames` frames have gone by.
    PlayOutcome play(const std::string& script, Device device, int maxFrames = 12000);

private:
    void holdFastForward(Device device, bool down);

    GameDriver& _driver;
    GameLook& _look;
};

}  // namespace e2e
