/*
 * Maps tile letters to headings and answers which letters can be carried or are drawn as arrow
 * sprites. Movable and fixed arrows of one direction share a heading record, which callers receive
 * as a pointer to a constant and must not free.
 */
#include "game/game/level/TileLetters.h"

#include "game/game/interactives/character/Direction.h"

namespace game {

namespace {
// Rows count downwards, so up is -1 in y.
const TileLetters::Heading UP{Direction::UP, 0, -1};
const TileLetters::Heading DOWN{Direction::DOWN, 0, 1};
const TileLetters::Heading LEFT{Direction::LEFT, -1, 0};
const TileLetters::Heading RIGHT{Direction::RIGHT, 1, 0};
}  // namespace

const TileLetters::Heading* TileLetters::arrowHeading(const std::string& letter) {
    // Without this check a longer text such as "UX" would pass for the arrow U.
    if (letter.size() != 1) return nullptr;
    switch (letter[0]) {
        case 'U': case 'P': return &UP;
        case 'D': case 'Q': return &DOWN;
        case 'L': case 'O': return &LEFT;
        case 'R': case 'N': return &RIGHT;
        default: return nullptr;
    }
}

bool TileLetters::isMovablePiece(const std::string& letter) {
    return letter == "U" || letter == "D" || letter == "L" || letter == "R" || letter == "S";
}

bool TileLetters::isArrowSprite(const std::string& letter) { return arrowHeading(letter) != nullptr || letter == "S"; }

}  // namespace game
