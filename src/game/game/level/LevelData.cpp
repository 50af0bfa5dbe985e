/*
 * Turns one level of an XML document into a grid of tiles and keeps that grid while pieces are
 * moved. The constructor reads targets, saved results, title and comma-separated fields, then has
 * parseLevel build _tiles; the tile-kind table must exist by then. checkLayout is a separate call
 * that tests the finished grid against the rules of play. After that, pickUpTile, placeTile and
 * replaceCarriedTile pass a single tile between the grid and carriedTile. Bad level data ends in
 * refuse, which throws.
 */
#include "game/game/level/LevelData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "game/game/level/LevelFileError.h"
#include "framework/user/QWUserData.h"
#include "framework/utils/NumberText.h"
#include "game/Localisation.h"
#include "game/game/level/TileLetters.h"
#include "game/game/level/TileTypeLibrary.h"

namespace game {

namespace {

// Text that is not a number counts as 0, and a value beyond the range of int is held at the
// nearest limit instead of wrapping.
int readInt(std::string_view text) {
    const long long v = qw::NumberText::readInt(text).value_or(0);
    return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A node's first child as XML text: plain text comes back with &, < and > escaped.
std::string firstChildText(const pugi::xml_node& node) {
    const pugi::xml_node child = node.first_child();
    if (!child) return "";
    if (child.type() == pugi::node_pcdata) {
        std::string out;
        for (const char* p = child.value(); *p; ++p) {
            switch (*p) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                default: out += *p;
            }
        }
        return out;
    }
    // A child that is not plain text is printed as raw markup, without indentation.
    std::ostringstream s;
    child.print(s, "", pugi::format_raw);
    return s.str();
}

// Empty parts are kept: "a,,b" gives three parts, and empty text gives one empty part, so the
// result has at least one element.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(sep, from);
        if (at == std::string::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

// The element at position `index` among the `name` children of `parent`.
pugi::xml_node nthChild(const pugi::xml_node& parent, const char* name, int index) {
    // Counts from 0. A negative index or one past the last match gives a null node, which pugixml
    // lets callers query further with empty results.
    if (index < 0) return pugi::xml_node();
    pugi::xml_node n = parent.child(name);
    for (int i = 0; n && i < index; ++i) n = n.next_sibling(name);
    return n;
}

bool isOnRingSwitch(const std::string& letter) { return letter == "G" || letter == "M" || letter == "T"; }

std::string cellName(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

LevelData::LevelData(const pugi::xml_node& document, int index, const pugi::xml_node& saveDocument,
                     const pugi::xml_node& localisationDocument)
    : _index(index) {
    // A missing "data" element passes through as a null node, so it is refused here as well.
    const pugi::xml_node level = nthChild(document.child("data"), "level", index);
    if (!level) refuse("no such level in the file");

    targetMoves = readInt(level.attribute("targetMoves").value());
    targetTime = readInt(level.attribute("targetTime").value());

    // Without documents of its own the level reads the game's save and chosen language.
    pugi::xml_node save = saveDocument;
    if (!save && qw::QWUserData::instance != nullptr) save = qw::QWUserData::getXml();
    const pugi::xml_node language = localisationDocument ? localisationDocument : Localisation::localisationXml;

    const pugi::xml_node saved = nthChild(save.child("data").child("levels"), "level", index);
    // Saved results are matched by position, so the save must list its levels in the order of the
    // level file.
    if (saved) {
        hasBeenCleared = std::string(saved.attribute("cleared").value()) == "true";
        const auto bestTime = qw::NumberText::readInt(saved.attribute("bestTime").value());
        // Equalling the target counts as beating it; a result that is missing or unreadable does
        // not.
        hasBeatenTime = bestTime && *bestTime <= targetTime;
        const auto bestMoves = qw::NumberText::readInt(saved.attribute("bestMoves").value());
        hasBeatenMoves = bestMoves && *bestMoves <= targetMoves;
    }
    const pugi::xml_node titleEntry =
        nthChild(language.child("data").child("text").child("levelTitles"), "levelTitle", index);
    // Shown to the player: decoded, like every other localised text ("&", not "&amp;").
    if (titleEntry) title = titleEntry.text().get();

    tutorialIndex = readInt(level.attribute("tutorial").value());

    // Field 0 holds the cell codes, 1 and 2 the start cell, 3 and 4 the grid size, 5 the heading,
    // 6 the background codes and 7 a list split at colons. Missing numbers read as 0.
    const std::vector<std::string> fields = split(firstChildText(level), ',');
    auto field = [&](std::size_t i) -> const std::string* { return i < fields.size() ? &fields[i] : nullptr; };
    auto intField = [&](std::size_t i) { return field(i) ? readInt(*field(i)) : 0; };
    gridWidth = intField(3);
    gridHeight = intField(4);
    startX = intField(1);
    startY = intField(2);
    if (field(5)) startDirection = *field(5);
    if (field(7)) monsterBitInfo = split(*field(7), ':');

    // Tests the table with one letter; otherwise a missing table would be reported as a fault in
    // the level file.
    if (TileTypeLibrary::getType("E") == nullptr) throw std::logic_error("LevelData: the tile-kind table is not built");
    // fields[0] exists even for a level without text, because split returns at least one part.
    parseLevel(fields[0], field(6));
}

// Does not return, so code after a failed check can rely on what was checked.
void LevelData::refuse(const std::string& what) const { throw LevelFileError(_index, what); }

void LevelData::parseLevel(const std::string& cellCodes, const std::string* bgCodes) {
    _arrowCount = 0;
    _tiles.clear();
    timerTiles.clear();
    _depthPerRow.assign(1, 0);
    if (gridWidth > MAX_GRID_WIDTH || gridHeight > MAX_GRID_HEIGHT) {
        refuse("grid size " + std::to_string(gridWidth) + " x " + std::to_string(gridHeight) +
               " is larger than the screen shows (" + std::to_string(MAX_GRID_WIDTH) + " x " +
               std::to_string(MAX_GRID_HEIGHT) + " at most)");
    }
    // An empty grid is accepted here and left for checkLayout to refuse. Its columns hold no
    // cells, so getTile gives null throughout.
    if (gridWidth <= 0 || gridHeight <= 0) {
        _tiles.resize(std::max(gridWidth, 0));
        return;
    }

    const long long cells = static_cast<long long>(gridWidth) * gridHeight;
    // A cell takes two characters, so 10 x 8 cells need 160; extra characters are ignored.
    if (static_cast<long long>(cellCodes.size()) < 2 * cells) {
        refuse("cell codes hold " + std::to_string(cellCodes.size()) + " characters, " + std::to_string(2 * cells) +
               " needed for " + std::to_string(gridWidth) + " x " + std::to_string(gridHeight) + " cells");
    }
    _tiles.resize(gridWidth);
    for (auto& column : _tiles) column.resize(gridHeight);

    for (long long j = 0; j < cells; ++j) {
        // Codes run row by row: with a width of 10, j = 13 is cell (3, 1), whose code starts at
        // character 26.
        const int x = static_cast<int>(j % gridWidth);
        const int y = static_cast<int>(j / gridWidth);
        std::string bg = "0";
        // Without a background field the cells get "0"; a field that is too short leaves the
        // remaining cells with an empty string.
        if (bgCodes) bg = j < static_cast<long long>(bgCodes->size()) ? bgCodes->substr(j, 1) : "";
        auto tile = std::make_unique<TileInfo>(cellCodes.substr(2 * j, 2), x, y, bg);
        if (!tile->tileType) refuse("cell " + cellName(x, y) + ": no tile kind for the letter \"" + tile->tileName + "\"");
        // The plain pointer stays valid when the tile moves into the grid below, since the owner
        // changes and the object does not.
        if (tile->tileName == "T") timerTiles.push_back(tile.get());
        // Arrows are counted for the whole level, and getPlayerDepth adds that count whatever the
        // row. Other tiles add their sprites to their row, except B, H and E.
        if (isArrow(tile->tileName)) {
            ++_arrowCount;
        } else if (tile->tileName != "B" && tile->tileName != "H" && tile->tileName != "E") {
            _depthPerRow[y] += tile->tileType->spriteCount;
        }
        _tiles[x][y] = std::move(tile);
        // The next row starts from this row's total, so the totals add up: rows with 2 and 3
        // sprites give 2, 5 and a final spare 5.
        if (x == gridWidth - 1) _depthPerRow.push_back(_depthPerRow[y]);
    }
}

bool LevelData::isArrow(const std::string& letter) { return TileLetters::isArrowSprite(letter); }

TileInfo* LevelData::getTile(int x, int y) {
    return const_cast<TileInfo*>(static_cast<const LevelData&>(*this).getTile(x, y));
}

const TileInfo* LevelData::getTile(int x, int y) const {
    // The column is checked before its height is read; outside the grid the result is null.
    if (x < 0 || y < 0 || x >= static_cast<int>(_tiles.size())) return nullptr;
    const auto& column = _tiles[x];
    if (y >= static_cast<int>(column.size())) return nullptr;
    return column[y].get();
}

void LevelData::pickUpTile(int x, int y) {
    if (getTile(x, y) == nullptr) return;
    carriedOldGridX = x;
    carriedOldGridY = y;
    // Overwrites any tile already carried, so that one must be placed or put back first.
    carriedTile = std::move(_tiles[x][y]);
    // An "E" tile fills the gap, so the grid keeps a tile in the cell for code that dereferences
    // it.
    _tiles[x][y] = std::make_unique<TileInfo>("E", x, y, "0");
}

void LevelData::placeTile(int x, int y) {
    if (!carriedTile || getTile(x, y) == nullptr) return;
    // Destroys the tile that stood here and empties carriedTile, so a second call does nothing.
    _tiles[x][y] = std::move(carriedTile);
}

void LevelData::replaceCarriedTile() {
    // The origin comes from the last pickUpTile; with nothing carried there is nothing to put
    // back.
    if (!carriedTile || getTile(carriedOldGridX, carriedOldGridY) == nullptr) return;
    _tiles[carriedOldGridX][carriedOldGridY] = std::move(carriedTile);
}

platform::Point LevelData::findGridPositionOfTile(const std::string& letter) const {
    // (-1, -1) reports that the letter is absent.
    platform::Point found(-1, -1);
    for (int x = 0; x < static_cast<int>(_tiles.size()); ++x) {
        for (int y = 0; y < static_cast<int>(_tiles[x].size()); ++y) {
            if (_tiles[x][y] && _tiles[x][y]->tileName == letter) {
                found = platform::Point(x, y);
                // Leaves the inner loop alone, so later columns are still searched: matches at (2,
                // 1) and (5, 3) give (5, 3).
                break;
            }
        }
    }
    return found;
}

int LevelData::getPlayerDepth(int row) const {
    // A row outside the list counts as 0; a row total of 5 with 3 arrows in the level gives 8.
    const int entry = row >= 0 && row < static_cast<int>(_depthPerRow.size()) ? _depthPerRow[row] : 0;
    return entry + _arrowCount;
}

void LevelData::checkLayout() const {
    // Comes first because the later checks need cells to look at; the first broken rule ends the
    // whole check.
    if (gridWidth <= 0 || gridHeight <= 0) {
        refuse("grid size " + std::to_string(gridWidth) + " x " + std::to_string(gridHeight) + " holds no cells");
    }
    const TileInfo* start = getTile(startX, startY);
    if (start == nullptr) refuse("start cell " + cellName(startX, startY) + " lies outside the grid");
    if (!start->tileType->isPassable) refuse("start cell " + cellName(startX, startY) + " is not passable");
    if (startDirection != "UP" && startDirection != "DOWN" && startDirection != "LEFT" && startDirection != "RIGHT" &&
        startDirection != "NONE") {
        refuse("start heading \"" + startDirection + "\" is not UP, DOWN, LEFT, RIGHT or NONE");
    }
    // The comparisons count as 0 or 1: LEFT from (4, 2) looks at (3, 2), and NONE looks at the
    // start cell itself.
    const int aheadX = startX + (startDirection == "RIGHT") - (startDirection == "LEFT");
    const int aheadY = startY + (startDirection == "DOWN") - (startDirection == "UP");
    const TileInfo* ahead = getTile(aheadX, aheadY);
    if (ahead == nullptr || !ahead->tileType->isPassable)
        refuse("start heading " + startDirection + " leads into the impassable cell " + cellName(aheadX, aheadY));
    int teleports1 = 0, teleports2 = 0;
    for (int y = 0; y < gridHeight; ++y) {
        for (int x = 0; x < gridWidth; ++x) {
            // Not null, because parseLevel has filled the cells inside the grid.
            const TileInfo& t = *getTile(x, y);
            const bool ring = x == 0 || y == 0 || x == gridWidth - 1 || y == gridHeight - 1;
            if (ring && isOnRingSwitch(t.tileName)) refuse("switch \"" + t.tileName + "\" on the outer ring at " + cellName(x, y));
            if (ring && TileLetters::isMovablePiece(t.tileName)) refuse("movable piece \"" + t.tileName + "\" on the outer ring at " + cellName(x, y));
            // The border has to be closed, so that the character cannot walk off the grid.
            if (ring && t.tileType->isPassable) refuse("open border: passable cell \"" + t.tileName + "\" at " + cellName(x, y));
            // Written as a negation so that NaN is refused too, which a test for duration <= 0
            // would let through.
            if (t.tileName == "T" && !(t.duration > 0)) {
                refuse("timer at " + cellName(x, y) + ": period \"" + t.tileVariant.value_or("") + "\" is not a positive number");
            }
            if (t.tileName == "W") ++teleports1;
            if (t.tileName == "Y") ++teleports2;
        }
    }
    // A teleport exit with no open side would send the character on into a wall.
    for (const char* letter : {"W", "Y"}) {
        const platform::Point at = findGridPositionOfTile(letter);
        // An absent teleport is fine at this point; the pairing is tested at the end.
        if (at.x < 0) continue;
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        // Sides beyond the grid are null and count as closed.
        const TileInfo* sides[] = {getTile(x + 1, y), getTile(x - 1, y), getTile(x, y + 1), getTile(x, y - 1)};
        if (std::none_of(std::begin(sides), std::end(sides), [](const TileInfo* t) { return t && t->tileType->isPassable; }))
            refuse(std::string("teleport \"") + letter + "\" at " + cellName(x, y) + " is walled in");
    }
    // The counters stop at 99, so a target of 99 or more is met by any clear.
    if (targetMoves < 0 || targetMoves > 98 || targetTime < 0 || targetTime > 98)
        refuse("targets " + std::to_string(targetMoves) + " moves, " + std::to_string(targetTime) + " s: each must lie in 0 to 98");
    if (teleports1 > 1) refuse("more than one \"W\"");
    if (teleports2 > 1) refuse("more than one \"Y\"");
    // Both counts are 0 or 1 by now, so a difference means one partner is missing.
    if (teleports1 != teleports2) refuse(teleports1 ? "\"W\" without \"Y\"" : "\"Y\" without \"W\"");
}

}  // namespace game
