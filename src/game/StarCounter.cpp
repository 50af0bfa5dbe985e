/*
 * Compares the shared star total with the group thresholds.
 */
#include "game/StarCounter.h"

namespace game {

int StarCounter::collectedStarCount = 0;
int StarCounter::totalAvailableStarCount = 0;

// With 30 stars this gives 45, because a target equal to the total counts as reached.
int StarCounter::nextGroupUnlockStarCount() {
    for (int target : unlockTargets)
        if (target > collectedStarCount) return target;
    return 0;
}

bool StarCounter::checkGroupChangeAllowed(int groupIndex) {
    int target = 0;
    if (groupIndex >= 0 && groupIndex < static_cast<int>(unlockTargets.size())) target = unlockTargets[groupIndex];
    return collectedStarCount >= target;
}

}  // namespace game
