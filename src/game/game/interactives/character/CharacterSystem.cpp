/*
 * Runs the cell-by-cell movement rules on the shared CharacterData. update adds up progress
 * towards the next cell; on arrival reachedNewSquare shifts the grid position, checkCurrentTile
 * applies the cell's rule and findNextTile picks the way on. Results leave as SignalBox signals. A
 * teleport stops the stepping and finishes through two signals sent back by the view. After a
 * death or the exit, _levelEnded keeps update from stepping until restart.
 */
#include "game/game/interactives/character/CharacterSystem.h"

#include "framework/time/UpdateTime.h"
#include "game/game/PauseData.h"
#include "game/game/SignalBox.h"
#include "game/game/interactives/character/CharacterConstants.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/interactives/character/Direction.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/TileLetters.h"

namespace game {

CharacterSystem::CharacterSystem(SignalBox& signalBox, LevelData& levelData, CharacterData& characterData,
                                 PauseData& pauseData)
    : _levelData(&levelData),
      _characterData(characterData),
      _signalBox(signalBox),
      _headArrowSystem(std::make_unique<HeadArrowSystem>(characterData, levelData)),
      _pauseData(pauseData) {
    characterData.speedMultiplier = CharacterConstants::START_SPEED;
    addEventHandling();
}

void CharacterSystem::addEventHandling() {}

// The teleport's once-listeners must not outlive this system.
void CharacterSystem::removeEventHandling() {
    _signalBox.characterExitingTeleport.remove(static_cast<const void*>(this));
    _signalBox.characterTeleportExitComplete.remove(static_cast<const void*>(this));
}

// The destructor removes no listeners, and they capture this, so destroy must run before the
// object goes.
void CharacterSystem::destroy() {
    _headArrowSystem->destroy();
    removeEventHandling();
}

void CharacterSystem::update() { update(qw::UpdateTime::seconds()); }

void CharacterSystem::update(double seconds) {
    CharacterData& c = _characterData;
    if (_levelEnded) return;
    if (c.isTeleporting || !c.spriteReady || _pauseData.isPreGamePaused || _pauseData.isTutorialPaused) return;
    // At 1.5 cells per second a step of 0.1 s adds 0.15, so the seventh reaches 1.05. The surplus
    // 0.05 is dropped below, and one step enters at most one cell.
    c.squareChangeRatio = seconds * c.speedMultiplier + c.squareChangeRatio;
    _headArrowSystem->update();
    // A standing or held character gets through on each step, so its cell is checked again and a
    // cage that has opened is noticed.
    if (c.squareChangeRatio >= 1 || c.get_direction() == Direction::NONE || c.isWaiting) {
        c.squareChangeRatio = 0;
        reachedNewSquare();
    }
}

// Position, speed and flags are not reset here but in CharacterData::restart; an isTeleporting
// left true would keep update from stepping.
void CharacterSystem::restart(LevelData& levelData) {
    // A teleport cut short by the restart must not move the new attempt's character.
    removeEventHandling();
    _levelData = &levelData;
    _levelEnded = false;
    _headArrowSystem->restart(levelData);
}

void CharacterSystem::reachedNewSquare() {
    CharacterData& c = _characterData;
    // A held character has not left its cell, so its position must not shift. On the step that
    // frees it, only the heading is chosen.
    if (!c.isWaiting) {
        c.gridX += c.directionX;
        c.gridY += c.directionY;
        if (c.directionY != 0) _signalBox.characterDepthChanged.dispatch(0);
    }
    checkCurrentTile();
    if (!c.isTeleporting) findNextTile();
}

TileInfo* CharacterSystem::getTileInfo(int dx, int dy) const {
    return _levelData->getTile(_characterData.gridX + dx, _characterData.gridY + dy);
}

// Outside the grid counts as blocked, so the edges turn the character like walls.
bool CharacterSystem::passable(int dx, int dy) const {
    const TileInfo* t = getTileInfo(dx, dy);
    return t != nullptr && t->tileType->isPassable;
}

void CharacterSystem::onFatalTile(const std::string& letter) {
    // Set before the dispatch, so that a listener that calls restart is not overruled by a flag
    // raised afterwards.
    _levelEnded = true;
    _signalBox.characterDied.dispatch(letter);
}

void CharacterSystem::onExitTile() {
    _levelEnded = true;
    _signalBox.levelCompleted.dispatch();
}

void CharacterSystem::checkCurrentTile() {
    CharacterData& c = _characterData;
    const TileInfo* t = getTileInfo(0, 0);
    if (t == nullptr) return;  // off the grid: no rule to apply
    const std::string& l = t->tileName;
    const TileType& kind = *t->tileType;

    if (l == "W" || l == "Y") {
        teleportCharacterFrom(l);
        return;
    }
    if (l == "X") {
        onExitTile();
        return;
    }
    // An arrow that points at a blocked cell is ignored and the heading stays.
    if (const TileLetters::Heading* h = TileLetters::arrowHeading(l); h != nullptr && passable(h->dx, h->dy))
        c.set_direction(h->direction);

    if (kind.isSpeedUp) {
        // The boost has no timer here; it lasts until findNextTile meets a blocked cell.
        c.speedMultiplier = CharacterConstants::POWER_UP_SPEED;
        _signalBox.characterPowerUpStarted.dispatch();
    }
    if (kind.isSwitch) activateAFloorSwitch(c.gridX, c.gridY);
    c.isWaiting = kind.isSticky && t->isActive;

    if (kind.isFatal) {
        if (l == "H") {
            // A boosted character survives if the cell beyond the hole is off the grid, or is
            // passable and not another hole. Heading right from (4, 2) with gridWidth 5, lx = 5 is
            // outside, so it lives.
            bool jumps = false;
            if (c.speedMultiplier == CharacterConstants::POWER_UP_SPEED) {
                const int lx = c.gridX + c.directionX, ly = c.gridY + c.directionY;
                const bool outside = lx < 0 || lx >= _levelData->gridWidth || ly < 0 || ly >= _levelData->gridHeight;
                const TileInfo* landing = _levelData->getTile(lx, ly);
                jumps = outside || (landing != nullptr && landing->tileType->isPassable && landing->tileName != "H");
            }
            if (!jumps) onFatalTile("H");
        } else if ((l == "J" || l == "K") && t->isActive) {
            onFatalTile(l);
        }
    }
}

void CharacterSystem::findNextTile() {
    CharacterData& c = _characterData;
    const TileCheckInfo* info = _tileCheckOrder.getOrder(c.get_direction());
    if (info != nullptr && !passable(c.directionX, c.directionY)) {
        // The two alternatives are tried in order; the reverse is taken without a test.
        if (passable(info->directionX1, info->directionY1)) c.set_direction(info->directionName1);
        else if (passable(info->directionX2, info->directionY2)) c.set_direction(info->directionName2);
        else c.set_direction(info->reverseDirectionName);
        if (c.speedMultiplier == CharacterConstants::POWER_UP_SPEED) hitWallWhenSpedUp();
    }
    if (c.isWaiting) return;
    if (c.directionY < 0) _signalBox.characterDepthChanged.dispatch(-1);
    else if (c.directionY > 0) _signalBox.characterDepthChanged.dispatch(1);
}

void CharacterSystem::teleportCharacterFrom(const std::string& letter) {
    CharacterData& c = _characterData;
    const platform::Point exit = _levelData->findGridPositionOfTile(letter == "W" ? "Y" : "W");
    if (exit.x < 0) return;  // no partner: the cell acts as a plain floor
    c.teleportExitPoint = exit;
    c.isTeleporting = true;
    _signalBox.characterEnteringTeleport.dispatch();
    // The view sends this signal when its animation ends, not within the dispatch above, so the
    // listener is in place in time.
    _signalBox.characterExitingTeleport.addOnce([this] { onTeleportExit(); }, this);
}

void CharacterSystem::onTeleportExit() {
    CharacterData& c = _characterData;
    if (c.teleportExitPoint) {
        c.gridX = static_cast<int>(c.teleportExitPoint->x);
        c.gridY = static_cast<int>(c.teleportExitPoint->y);
    }
    _signalBox.characterTeleportExitComplete.addOnce([this] { onTeleportExitComplete(); }, this);
}

// Goes straight to findNextTile: checkCurrentTile on the exit cell, itself a teleport, would send
// the character back.
void CharacterSystem::onTeleportExitComplete() {
    _characterData.isTeleporting = false;
    findNextTile();
}

void CharacterSystem::activateAFloorSwitch(int x, int y) { _signalBox.activatedAFloorSwitch.dispatch(x, y); }

void CharacterSystem::hitWallWhenSpedUp() {
    _signalBox.characterPowerUpFinished.dispatch();
    _characterData.speedMultiplier = CharacterConstants::START_SPEED;
}

}  // namespace game
