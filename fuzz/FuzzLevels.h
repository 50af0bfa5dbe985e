#pragma once
// What the file-reading fuzz targets share besides the scratch folder: the shipped level file,
// the tile-kind table and the English texts, read once from the game's own assets, and the
// levels that open a tutorial.
#include <memory>
#include <set>
#include <vector>

#include <pugixml.hpp>

#include "game/Localisation.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/LevelFile.h"
#include "game/game/level/TileTypeLibrary.h"
#include "game/game/ui/tutorial/TutorialData.h"

namespace fuzzsupport {

struct ShippedLevels {
    ShippedLevels() : document(game::LevelFile::read()), count(game::LevelFile::levelCount(*document)) {
        game::Localisation::loadLocalisation("en");
        std::set<int> seen;
        for (int i = 0; i < count; ++i) {
            const game::LevelData level(*document, i);
            if (game::TutorialData::hasTutorial(level.tutorialIndex) && seen.insert(level.tutorialIndex).second)
                withTutorial.push_back(i);
        }
    }

    game::TileTypeLibrary tiles;  // built first: reading a level needs it
    std::unique_ptr<pugi::xml_document> document;
    int count;
    std::vector<int> withTutorial;  // the first level of each tutorial
};

// Reads every tutorial a shipped level opens, through the game's own reader.
inline void readTutorials(const ShippedLevels& levels) {
    for (int index : levels.withTutorial) {
        const game::LevelData level(*levels.document, index);
        const game::TutorialData tutorial(level);
        for (const auto& step : tutorial.stepInfo) (void)game::TutorialData::fixNewLines(step->text);
    }
}

}  // namespace fuzzsupport
