#pragma once

namespace game {

// The pause flags of a level.
class PauseData {
public:
    PauseData() { restart(); }
    virtual ~PauseData() = default;
    virtual void restart();

    bool isPaused = false;         // pause panel open, character dead or level cleared
    bool isPreGamePaused = true;   // waiting for the player's first input
    bool isTutorialPaused = false; // a tutorial step holds the character and the time
    bool overButton = false;       // pointer over the pause button's corner
};

}  // namespace game
