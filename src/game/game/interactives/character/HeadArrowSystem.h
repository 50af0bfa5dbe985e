#pragma once
#include "game/game/interactives/character/TileCheckOrder.h"

namespace game {

class CharacterData;
class LevelData;

// Looks ahead along the heading and writes the turn the character will take next into
// CharacterData::arrowDirection. It knows only walls and arrows.
class HeadArrowSystem {
public:
    HeadArrowSystem(CharacterData& characterData, LevelData& levelData);
    virtual ~HeadArrowSystem() = default;

    virtual void update();
    // One probe: true when the character's heading changes one step beyond (x, y).
    virtual bool checkTile(int x, int y);
    virtual void destroy();
    virtual void restart(LevelData& levelData);

private:
    bool passable(int x, int y) const;

    CharacterData* _characterData;
    LevelData* _levelData;
    TileCheckOrder _tileCheckOrder;
};

}  // namespace game
