/*
 * Click switches, floor switches and expired timers arrive as signals and share one handler, which
 * flips the switchable cells around the given position and announces each flip. The frame update
 * only counts timers and dispatches their signal, so a timer takes the same path as a switch.
 */
#include "game/game/level/LevelSystem.h"

#include "framework/time/UpdateTime.h"
#include "game/game/SignalBox.h"
#include "game/game/level/LevelData.h"

namespace game {

LevelSystem::LevelSystem(LevelData& levelData, SignalBox& signalBox) : _levelData(&levelData), _signalBox(signalBox) {
    addEventHandling();
}

void LevelSystem::addEventHandling() {
    _signalBox.activatedASwitch.add([this](int x, int y) { onActivateSwitch(x, y); });
    _signalBox.activatedAFloorSwitch.add([this](int x, int y) { onActivateSwitch(x, y); });
    _signalBox.timerActivated.add([this](int x, int y) { onActivateSwitch(x, y); });
}

void LevelSystem::update() { update(qw::UpdateTime::seconds()); }

void LevelSystem::update(double seconds) {
    for (TileInfo* t : _levelData->timerTiles) {
        t->timer = t->timer + seconds;
        // The comparison is strict, so with period 2 and steps of 0.5 it fires at 2.5, not at 2. A
        // NaN duration compares false and never fires.
        if (t->timer > t->duration) {
            t->timer = 0;
            _signalBox.timerActivated.dispatch(t->startX, t->startY);
        }
    }
}

// The signal handlers look up the level through this pointer on each call, so swapping it is
// enough and they must not be registered again.
void LevelSystem::restart(LevelData& levelData) { _levelData = &levelData; }

void LevelSystem::onActivateSwitch(int x, int y) {
    activateSwitchable(x, y - 1);
    activateSwitchable(x + 1, y);
    activateSwitchable(x, y + 1);
    activateSwitchable(x - 1, y);
}

void LevelSystem::activateSwitchable(int x, int y) {
    TileInfo* t = _levelData->getTile(x, y);
    if (t == nullptr || !t->tileType->isSwitchable) return;
    t->isActive = !t->isActive;
    _signalBox.switchedATile.dispatch(x, y);
}

}  // namespace game
