/*
 * Applies the navigation rules to the shared selection in LevelSelectData. It listens to the arrow
 * and pip signals, changes the place and group, and reports a successful arrow step through
 * levelChanged or groupChanged. The selection is written before the dispatch, so listeners already
 * read the new level. A refused step sends nothing.
 */
#include "game/screens/levelselect/LevelSelectSystem.h"

#include <algorithm>

#include "game/StarCounter.h"
#include "game/screens/levelselect/LevelSelectConstants.h"
#include "game/screens/levelselect/LevelSelectData.h"
#include "game/screens/levelselect/LevelSelectSignalBox.h"

namespace game {

namespace {
constexpr int PER_GROUP = LevelSelectConstants::LEVELS_PER_GROUP;
}

LevelSelectSystem::LevelSelectSystem(LevelSelectData& levelSelectData, LevelSelectSignalBox& signalBox)
    : _levelSelectData(&levelSelectData), _levelSelectSignalBox(&signalBox) {
    checkPips();
    addEventHandling();
}

// destroy() may have run already; its null check makes the second call harmless. If it has not,
// the signal box must still exist here.
LevelSelectSystem::~LevelSelectSystem() { destroy(); }

void LevelSelectSystem::addEventHandling() {
    // The second argument is the key by which destroy() removes these listeners again.
    _levelSelectSignalBox->changeLevelArrowPressed.add([this](int d) { onChangeLevelArrowPress(d); }, this);
    _levelSelectSignalBox->changeLevelGroupArrowPressed.add([this](int d) { onChangeLevelGroupArrowPress(d); }, this);
    _levelSelectSignalBox->levelPipClicked.add([this](int pip) { onLevelPipClick(pip); }, this);
}

void LevelSelectSystem::destroy() {
    if (_levelSelectSignalBox != nullptr) {
        _levelSelectSignalBox->changeLevelArrowPressed.remove(static_cast<const void*>(this));
        _levelSelectSignalBox->changeLevelGroupArrowPressed.remove(static_cast<const void*>(this));
        _levelSelectSignalBox->levelPipClicked.remove(static_cast<const void*>(this));
    }
    _levelSelectData = nullptr;
    _levelSelectSignalBox = nullptr;
}

bool LevelSelectSystem::exists(int group, int place) const {
    return _levelSelectData->hasLevel(group * PER_GROUP + place);
}

int LevelSelectSystem::lastGroup() const {
    // A shorter level file has fewer groups; the screen never shows more than eight.
    const int groups = (_levelSelectData->levelCount() + PER_GROUP - 1) / PER_GROUP;
    // Rounds up to whole groups: 25 levels in groups of ten make 3 groups, so the last is 2. An
    // empty list still gives group 0.
    return std::clamp(groups, 1, LevelSelectConstants::LEVEL_GROUP_COUNT) - 1;
}

void LevelSelectSystem::onLevelPipClick(int pip) {
    if (_levelSelectData == nullptr || pip < 0 || pip >= PER_GROUP) return;
    // A pip of a level the file lacks shows empty and selects nothing.
    if (!exists(_levelSelectData->currentLevelGroupIndex, pip)) return;
    // No signal is sent for a pip; the view starts its own animation after dispatching the click.
    _levelSelectData->displayLevelIndex = pip;
}

void LevelSelectSystem::onChangeLevelArrowPress(int direction) {
    if (_levelSelectData == nullptr) return;
    // References into the shared data, so each assignment below changes the selection itself.
    int& d = _levelSelectData->displayLevelIndex;
    int& g = _levelSelectData->currentLevelGroupIndex;
    const int last = lastGroup();
    d += direction;
    if (d < 0) {
        if (g > 0) {
            // Stepping back from place 0 of group 2 lands on place 9 of group 1 and counts as a
            // group change, not a level change.
            d = PER_GROUP - 1;
            --g;
            _levelSelectSignalBox->groupChanged.dispatch(direction);
        } else {
            d = 0;
        }
    } else if (d >= PER_GROUP) {
        // Stepping past the tenth place needs the next group to exist and to be allowed by the
        // stars; otherwise the selection stays on the tenth.
        if (g < last && StarCounter::checkGroupChangeAllowed(g)) {
            d = 0;
            ++g;
            _levelSelectSignalBox->groupChanged.dispatch(direction);
        } else {
            d = PER_GROUP - 1;
        }
    } else if (!exists(g, d)) {
        // Past the last level of a short level file: stay where we were.
        d -= direction;
    } else {
        _levelSelectSignalBox->levelChanged.dispatch(direction);
    }
}

void LevelSelectSystem::onChangeLevelGroupArrowPress(int direction) {
    if (_levelSelectData == nullptr) return;
    int& d = _levelSelectData->displayLevelIndex;
    int& g = _levelSelectData->currentLevelGroupIndex;
    if (direction > 0 && (!StarCounter::checkGroupChangeAllowed(g) || g >= lastGroup())) return;
    if (direction < 0 && g <= 0) return;
    // Without this a zero step would fall into the backward case below.
    if (direction == 0) return;
    // A group step starts at the group's first level, which exists for each group up to
    // lastGroup().
    d = 0;
    g += direction > 0 ? 1 : -1;
    _levelSelectSignalBox->groupChanged.dispatch(direction);
}

}  // namespace game
