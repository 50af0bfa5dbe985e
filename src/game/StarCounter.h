#pragma once
// Star totals kept in memory and the thresholds that open the level groups.
#include <array>

namespace game {

class StarCounter {
public:
    StarCounter() = delete;

    static constexpr int STARS_PER_LEVEL = 3;

    // Stars collected over all levels; recounted by the level select, raised by level results.
    static int collectedStarCount;
    // Entry i: stars needed to move on from group i (0-based) to group i + 1.
    static constexpr std::array<int, 7> unlockTargets{15, 30, 45, 60, 75, 90, 105};
    // Stars obtainable over all levels (three per level).
    static int totalAvailableStarCount;

    // The first target above collectedStarCount, or 0 when every target is reached.
    static int nextGroupUnlockStarCount();
    // Whether the stars collected allow leaving that group; a group outside the table is open.
    static bool checkGroupChangeAllowed(int groupIndex);
};

}  // namespace game
