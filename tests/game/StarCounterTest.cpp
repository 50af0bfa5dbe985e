/*
 * Compares the group gates and the next star goal with a table of star totals, set through the
 * static counter.
 */
#include "game/StarCounter.h"

#include <gtest/gtest.h>

using game::StarCounter;

TEST(StarCounter, GroupGatesAndNextTarget) {
    struct Case {
        int stars;
        int group;
        bool allowed;
        int next;
    };
    // Groups 0 to 6 open at 15 * (group + 1) stars: 44 keeps group 2 shut, 45 opens it. A next
    // goal of 0 means that none is left.
    const Case cases[] = {
        {0, 0, false, 15},  {14, 0, false, 15}, {15, 0, true, 30},  {104, 6, false, 105},
        {105, 6, true, 0},  {200, 6, true, 0},  {0, 7, true, 15},   {0, -1, true, 15},
        {44, 2, false, 45}, {45, 2, true, 60},
    };
    // The counter is static, so its old value goes back after the loop for later tests.
    const int saved = StarCounter::collectedStarCount;
    for (const Case& c : cases) {
        StarCounter::collectedStarCount = c.stars;
        EXPECT_EQ(StarCounter::checkGroupChangeAllowed(c.group), c.allowed) << c.stars << " stars, group " << c.group;
        EXPECT_EQ(StarCounter::nextGroupUnlockStarCount(), c.next) << c.stars << " stars";
    }
    StarCounter::collectedStarCount = saved;
}
