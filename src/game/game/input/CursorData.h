#pragma once
// The grid cursor of a level: the cell keyboard and joypad actions act on. Only the input rules
// write it; the cursor and pieces views read it.
namespace game {

class LevelData;
class TileInfo;

class CursorData {
public:
    explicit CursorData(const LevelData& levelData);
    virtual ~CursorData() = default;

    // Back to the centre cell with both flags cleared and no tile under the cursor.
    virtual void restart(const LevelData& levelData);

    int gridX = 0;
    int gridY = 0;
    const TileInfo* overTile = nullptr;  // the tile at the cursor cell as of the latest input step
    bool isHoldingTile = false;
    bool isGameOverHidden = false;
};

}  // namespace game
