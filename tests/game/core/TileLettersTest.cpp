/*
 * Holds the letter rules in TileLetters and the tile kinds in TileTypeLibrary against one table of
 * expectations. Each letter from A to Z is looked up in the table and then in both classes, so a
 * letter changed in one place but not the others fails under its own trace.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/game/interactives/character/Direction.h"
#include "game/game/level/TileLetters.h"
#include "game/game/level/TileTypeLibrary.h"

namespace {

using game::Direction;
using game::TileLetters;

TEST(TileLetters, EveryLetterHasTheMeaningTheRulesExpect) {
    struct Case {
        char letter;
        const std::string* heading;  // null: not an arrow
        bool movable;
    };
    // P, Q, O and N point the same ways as U, D, L and R but can't be moved. S is movable and has
    // an arrow sprite yet no heading, hence its null.
    const Case arrows[] = {
        {'U', &Direction::UP, true},     {'D', &Direction::DOWN, true},  {'L', &Direction::LEFT, true},
        {'R', &Direction::RIGHT, true},  {'P', &Direction::UP, false},   {'Q', &Direction::DOWN, false},
        {'O', &Direction::LEFT, false},  {'N', &Direction::RIGHT, false}, {'S', nullptr, true},
    };
    game::TileTypeLibrary kinds;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string l(1, letter);
        SCOPED_TRACE(l);
        // Stays null for the 17 letters outside the table, which must then have no heading, no
        // arrow sprite and no movable piece.
        const Case* expected = nullptr;
        for (const Case& c : arrows)
            if (c.letter == letter) expected = &c;
        const TileLetters::Heading* h = TileLetters::arrowHeading(l);
        if (expected != nullptr && expected->heading != nullptr) {
            ASSERT_NE(h, nullptr);
            EXPECT_EQ(h->direction, *expected->heading);
            // The step agrees with the heading's name.
            const int dx = *expected->heading == Direction::RIGHT ? 1 : *expected->heading == Direction::LEFT ? -1 : 0;
            // Rows grow downwards, so DOWN is +1 and UP is -1.
            const int dy = *expected->heading == Direction::DOWN ? 1 : *expected->heading == Direction::UP ? -1 : 0;
            EXPECT_EQ(h->dx, dx);
            EXPECT_EQ(h->dy, dy);
        } else {
            EXPECT_EQ(h, nullptr);
        }
        EXPECT_EQ(TileLetters::isMovablePiece(l), expected != nullptr && expected->movable);
        EXPECT_EQ(TileLetters::isArrowSprite(l), expected != nullptr);

        // The tile kinds agree: arrows are arrow kinds, and every movable piece is a passable kind.
        const auto kind = game::TileTypeLibrary::getType(l);
        if (h != nullptr) {
            ASSERT_NE(kind, nullptr);
            EXPECT_TRUE(kind->isArrow);
        }
        if (TileLetters::isMovablePiece(l)) {
            ASSERT_NE(kind, nullptr);
            EXPECT_TRUE(kind->isPassable);
        }
    }
    for (const char* odd : {"", "UU", "u", "E"}) EXPECT_EQ(TileLetters::arrowHeading(odd), nullptr) << odd;
}

}  // namespace
