#pragma once
// The menus' list of levels, in level-file order, with the level-select selection: a group of
// ten levels and a level within it. Building one recounts the stars from the save.
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "game/screens/levelselect/LevelInfo.h"

namespace game {

class LevelSelectData {
public:
    static constexpr const char* LEVEL_FILE = "level/Levels.xml";

    // Reads the level file and the game's save document.
    explicit LevelSelectData(int startLevel);
    // Reads the given documents (their first `data` elements); for tools and tests.
    LevelSelectData(int startLevel, const pugi::xml_node& levelDocument, const pugi::xml_node& saveDocument);
    virtual ~LevelSelectData() = default;

    // The record of that level (0-based over the whole list); null outside the list.
    virtual const LevelInfo* getLevelInfo(int index) const;
    int levelCount() const { return static_cast<int>(_levelInfos.size()); }
    // Whether a level of that index exists.
    bool hasLevel(int index) const { return getLevelInfo(index) != nullptr; }
    // The selected level's index over the whole list.
    int selectedLevelIndex() const;

    int displayLevelIndex = 0;        // 0 to 9
    int currentLevelGroupIndex = 0;   // 0 to 7

protected:
    virtual void getStarCount();
    virtual void parseLevelInfos(const pugi::xml_node& levelDocument, const pugi::xml_node& saveDocument);

private:
    void build(int startLevel, const pugi::xml_node& levelDocument, const pugi::xml_node& saveDocument);

    std::vector<std::unique_ptr<LevelInfo>> _levelInfos;
};

}  // namespace game
