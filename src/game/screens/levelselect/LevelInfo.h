#pragma once
// One level as the menus see it: cleared, stars, targets, best results and the tile layout for
// the thumbnail. Built once from a level element and its save entry, then only read.
#include <string>

#include <pugixml.hpp>

namespace game {

class LevelInfo {
public:
    // Best results of a level the save knows nothing about.
    static constexpr int NO_RESULT = 999;
    // What a save entry's missing best result reads as: the start-up default, which earns no star.
    static constexpr int MISSING_RESULT = 99999;

    // `saveEntry` may be empty (no entry). Throws std::runtime_error "level is missing attribute
    // <name>" for a level without a target, and "level has no level text" for one without text.
    // A save entry missing an attribute reads that attribute as its default, with a trace line.
    LevelInfo(const pugi::xml_node& level, const pugi::xml_node& saveEntry);

    bool cleared = false;
    int starCount = 0;
    int bestTime = NO_RESULT;
    int bestMoves = NO_RESULT;
    bool beatenMoves = false;
    int targetTime = 0;
    int targetMoves = 0;
    bool beatenTime = false;
    std::string layout;
    int width = 0;
    int height = 0;
};

}  // namespace game
