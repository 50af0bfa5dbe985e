/*
 * Turns one level element and its save entry into a finished record. The save is read first,
 * because the stars for time and moves come from comparing its best results with the level's
 * targets. A number that cannot be read becomes 0, while a missing target or an empty level text
 * throws, so no half-filled record reaches the caller.
 */
#include "game/screens/levelselect/LevelInfo.h"

#include <limits>
#include <stdexcept>
#include <vector>

#include "framework/utils/NumberText.h"
#include "platform/Trace.h"

namespace game {

namespace {

// Text without a readable number and values outside the range of int both give 0, so the cast
// below cannot overflow.
int readInt(const char* text) {
    const auto value = qw::NumberText::readInt(text);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(*value);
}

// Only the presence of the attribute is enforced: one that is there but unreadable still gives 0
// through readInt.
int requiredInt(const pugi::xml_node& node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) throw std::runtime_error(std::string(node.name()) + " is missing attribute " + name);
    return readInt(attribute.value());
}

// A damaged save entry must not lock the player out of the menus: the attribute reads as the
// default the start-up repair writes.
const char* savedText(const pugi::xml_node& entry, const char* name, const char* fallback) {
    // An attribute that is present but empty returns its empty text, not the fallback. The
    // returned pointer is borrowed from the document or from the caller's fallback, so both must
    // outlive its use.
    const pugi::xml_attribute attribute = entry.attribute(name);
    if (attribute) return attribute.value();
    platform::trace(std::string("save: ") + entry.name() + " is missing attribute " + name + ", read as \"" + fallback + "\"");
    return fallback;
}

// Keeps empty pieces and returns at least one: "a,,b" gives "a", "" and "b". The constructor may
// therefore read pieces[0] unchecked.
std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return pieces;
}

}  // namespace

LevelInfo::LevelInfo(const pugi::xml_node& level, const pugi::xml_node& saveEntry) {
    if (saveEntry) {
        if (std::string(savedText(saveEntry, "cleared", "false")) == "true") {
            cleared = true;
            ++starCount;
        }
        const std::string missing = std::to_string(MISSING_RESULT);
        bestTime = readInt(savedText(saveEntry, "bestTime", missing.c_str()));
        bestMoves = readInt(savedText(saveEntry, "bestMoves", missing.c_str()));
    }
    targetTime = requiredInt(level, "targetTime");
    targetMoves = requiredInt(level, "targetMoves");
    // Equality earns the star too: a target of 30 is met by a best time of 30.
    if (bestTime <= targetTime) {
        beatenTime = true;
        ++starCount;
    }
    if (bestMoves <= targetMoves) {
        beatenMoves = true;
        ++starCount;
    }
    const std::string text = level.text().get();
    if (text.empty()) throw std::runtime_error(std::string(level.name()) + " has no level text");
    const std::vector<std::string> pieces = splitAtCommas(text);
    // Piece 0 is the layout, piece 3 the width and piece 4 the height, so "X,a,b,6,5" gives 6 by
    // 5. A text with fewer pieces leaves the size at 0, which the thumbnail takes as nothing to
    // draw.
    layout = pieces[0];
    width = pieces.size() > 3 ? readInt(pieces[3].c_str()) : 0;
    height = pieces.size() > 4 ? readInt(pieces[4].c_str()) : 0;
}

}  // namespace game
