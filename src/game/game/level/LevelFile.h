#pragma once
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "game/game/level/LevelData.h"

namespace game {

// Reading "level/Levels.xml" and making a checked level model from it.
class LevelFile {
public:
    static constexpr const char* PATH = "level/Levels.xml";

    // Parses a level file text; throws LevelFileError when it is not well-formed XML.
    static std::unique_ptr<pugi::xml_document> parse(const std::string& text);
    // Reads and parses the shipped file through the asset root.
    static std::unique_ptr<pugi::xml_document> read();
    // Number of levels the parsed file lists.
    static int levelCount(const pugi::xml_node& document);
    // A level model for `index` that has passed LevelData::checkLayout.
    static std::unique_ptr<LevelData> load(const pugi::xml_node& document, int index,
                                           const pugi::xml_node& saveDocument = pugi::xml_node(),
                                           const pugi::xml_node& localisationDocument = pugi::xml_node());
};

}  // namespace game
