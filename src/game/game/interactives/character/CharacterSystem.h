#pragma once
#include <memory>
#include <string>

#include "game/game/interactives/character/HeadArrowSystem.h"
#include "game/game/interactives/character/TileCheckOrder.h"

namespace game {

class CharacterData;
class LevelData;
class PauseData;
class SignalBox;
class TileInfo;

// Moves the character once per gameplay step, applies the rule of each cell it reaches and
// chooses its heading for the next cell.
class CharacterSystem {
public:
    CharacterSystem(SignalBox& signalBox, LevelData& levelData, CharacterData& characterData, PauseData& pauseData);
    virtual ~CharacterSystem() = default;
    CharacterSystem(const CharacterSystem&) = delete;
    CharacterSystem& operator=(const CharacterSystem&) = delete;

    virtual void addEventHandling();
    virtual void removeEventHandling();
    virtual void destroy();
    // One gameplay step of `seconds` (the frame step). After a death or the exit the
    // character takes no further step until restart, also in the rest of the frame.
    virtual void update(double seconds);
    // One gameplay step of the measured frame step.
    void update();
    virtual void restart(LevelData& levelData);
    virtual void reachedNewSquare();
    // The cell at (gridX + dx, gridY + dy); null outside the grid.
    virtual TileInfo* getTileInfo(int dx, int dy) const;
    virtual void onFatalTile(const std::string& letter);
    virtual void findNextTile();
    virtual void checkCurrentTile();
    virtual void onExitTile();
    virtual void teleportCharacterFrom(const std::string& letter);
    virtual void onTeleportExit();
    virtual void onTeleportExitComplete();
    virtual void activateAFloorSwitch(int x, int y);
    virtual void hitWallWhenSpedUp();

private:
    bool passable(int dx, int dy) const;

    LevelData* _levelData;
    CharacterData& _characterData;
    TileCheckOrder _tileCheckOrder;
    SignalBox& _signalBox;
    std::unique_ptr<HeadArrowSystem> _headArrowSystem;
    PauseData& _pauseData;
    bool _levelEnded = false;  // died or reached the exit in this attempt
};

}  // namespace game
