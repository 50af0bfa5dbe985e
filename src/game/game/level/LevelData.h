#pragma once
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "game/game/level/TileInfo.h"
#include "platform/Geometry.h"

namespace game {

// The level in play: the grid read from the level file, the piece the player carries,
// the targets and what the save says about the level.
class LevelData {
public:
    // The largest grid the screen shows: the widest content band (2950 design units) and the
    // design height (1536) in whole 150-unit cells. Larger sizes are refused before anything is
    // allocated for them.
    static constexpr int MAX_GRID_WIDTH = 19;
    static constexpr int MAX_GRID_HEIGHT = 10;

    // Reads level `index` (0-based) of the parsed level file. The saved results are taken
    // from the save document's data/levels/level entry at the same index and the title
    // from the localisation's data/text/levelTitles/levelTitle entry; a document without
    // that entry leaves the flags false and the title empty. A document not given is the
    // game's own: the save of QWUserData (none while no QWUserData exists) and
    // Localisation::localisationXml. Throws LevelFileError when
    // the level is missing, field 0 is shorter than two characters per cell or a letter
    // has no tile kind. The shared tile-kind table must exist.
    LevelData(const pugi::xml_node& document, int index, const pugi::xml_node& saveDocument = pugi::xml_node(),
              const pugi::xml_node& localisationDocument = pugi::xml_node());
    virtual ~LevelData() = default;
    LevelData(const LevelData&) = delete;
    LevelData& operator=(const LevelData&) = delete;

    virtual void parseLevel(const std::string& cellCodes, const std::string* bgCodes);
    static bool isArrow(const std::string& letter);
    // The cell at column x, row y; null outside the grid. A read-only level gives read-only cells.
    virtual TileInfo* getTile(int x, int y);
    const TileInfo* getTile(int x, int y) const;
    virtual void pickUpTile(int x, int y);
    // Puts the carried piece down; nothing happens when nothing is carried.
    virtual void placeTile(int x, int y);
    // Point (column, row) of the cell holding the letter, (-1, -1) when none does; with
    // several, the topmost one of the rightmost column that has one.
    virtual platform::Point findGridPositionOfTile(const std::string& letter) const;
    virtual int getPlayerDepth(int row) const;
    virtual void replaceCarriedTile();

    // Refuses a level the rules cannot play safely: an empty grid, a start off the grid or
    // on an impassable cell, an unknown heading or one
    // that leads straight into an impassable cell, an open border, a switch, timer or movable
    // piece on the outer ring, more than one "W" or "Y", a teleport without its partner, a
    // timer whose period is not a positive number. Throws LevelFileError.
    void checkLayout() const;

    int index() const { return _index; }
    int arrowCount() const { return _arrowCount; }
    const std::vector<int>& depthPerRow() const { return _depthPerRow; }

    std::vector<TileInfo*> timerTiles;
    std::unique_ptr<TileInfo> carriedTile;
    int gridWidth = 0;
    int gridHeight = 0;
    int startX = 0;
    int startY = 0;
    std::string startDirection;
    int targetMoves = 0;
    int targetTime = 0;
    bool hasBeenCleared = false;
    bool hasBeatenMoves = false;
    bool hasBeatenTime = false;
    int carriedOldGridX = 0;
    int carriedOldGridY = 0;
    std::vector<std::string> monsterBitInfo;
    std::string title;
    int tutorialIndex = 0;

private:
    [[noreturn]] void refuse(const std::string& what) const;

    std::vector<std::vector<std::unique_ptr<TileInfo>>> _tiles;  // [column][row]
    int _arrowCount = 0;
    std::vector<int> _depthPerRow;
    int _index;
};

}  // namespace game
