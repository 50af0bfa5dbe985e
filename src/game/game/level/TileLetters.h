#pragma once
// What a tile letter means to the rules, in one place: the heading an arrow gives and the pieces
// the player may carry. Every rule that asks reads it from here.
#include <string>

namespace game {

class TileLetters {
public:
    struct Heading {
        const std::string& direction;  // one of Direction's names
        int dx;
        int dy;
    };

    // The heading of an arrow letter: the movable arrows U, D, L, R and the fixed ones P, Q, O, N
    // (same order); null for every other letter.
    static const Heading* arrowHeading(const std::string& letter);
    // The pieces the player may pick up and put down: the four movable arrows and the speed-up pill.
    static bool isMovablePiece(const std::string& letter);
    // The letters drawn as arrow sprites: every arrow and the speed-up pill.
    static bool isArrowSprite(const std::string& letter);
};

}  // namespace game
