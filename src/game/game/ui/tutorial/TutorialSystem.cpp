/*
 * Moves the tutorial from step to step while TutorialData::inProgress is set. Signals for presses,
 * placed tiles and timers, together with the character's square checked in update(), are matched
 * against the current step's completeAction; a match runs complete() and then clearedStep(), which
 * picks the next step or ends the tutorial. update() also activates steps that wait for a square,
 * sets the pause flag and writes the bubble's place into TutorialData. While inProgress is set,
 * currentStep must point to a step, since it is dereferenced directly.
 */
#include "game/game/ui/tutorial/TutorialSystem.h"

#include "game/game/PauseData.h"
#include "game/game/SignalBox.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/ui/tutorial/TutorialData.h"

namespace game {

TutorialSystem::TutorialSystem(TutorialData& tutorialData, CharacterData& characterData, SignalBox& signalBox,
                               PauseData& pauseData)
    : _characterData(&characterData),
      _tutorialData(&tutorialData),
      _pauseData(&pauseData),
      _signalBox(&signalBox) {
    addEventHandling();
}

TutorialSystem::~TutorialSystem() {
    // The hub outlives the systems of its level; leave nothing behind that points here.
    for (auto& disconnect : _disconnects) disconnect();
}

// Call once per object: a second call would register every handler again, and one signal could
// then clear two steps. Each registration stores a matching removal for the destructor to run.
void TutorialSystem::addEventHandling() {
    auto a = _signalBox->tutorialActionPressed.add([this](int x, int y) { onTutorialActionPress(x, y); });
    auto p = _signalBox->placedTile.add([this](platform::Point cell, TilePlacedInfo r) { onTilePlace(cell, r); });
    auto t = _signalBox->timerActivated.add([this](int x, int y) { onTimerActivate(x, y); });
    SignalBox* box = _signalBox;
    _disconnects.push_back([box, a] { box->tutorialActionPressed.remove(a); });
    _disconnects.push_back([box, p] { box->placedTile.remove(p); });
    _disconnects.push_back([box, t] { box->timerActivated.remove(t); });
}

// The flag is set first because clearedStep() may point currentStep at the next step.
void TutorialSystem::complete() {
    _tutorialData->currentStep->completed = true;
    clearedStep();
}

bool TutorialSystem::characterOn(int x, int y) const {
    return _characterData->gridX == x && _characterData->gridY == y;
}

void TutorialSystem::onTutorialActionPress(int x, int y) {
    if (!_tutorialData->inProgress) return;
    TutorialStepInfo* step = _tutorialData->currentStep;
    if (!step->active || !_characterData->spriteReady) return;
    if (step->completeAction == "DEFAULT") {
        complete();
    } else if (step->completeAction == "CLICK_GRID" && x == step->completeX && y == step->completeY) {
        complete();
    }
}

void TutorialSystem::onTilePlace(platform::Point cell, TilePlacedInfo) {
    if (!_tutorialData->inProgress || !_characterData->spriteReady) return;
    TutorialStepInfo* step = _tutorialData->currentStep;
    // Cleared whether the piece went down or not: the player did what the step asked.
    if (step->completeAction == "TILE_PLACE" && cell.x == step->completeX && cell.y == step->completeY) complete();
}

void TutorialSystem::onTimerActivate(int, int) {
    if (!_tutorialData->inProgress) return;
    if (_tutorialData->currentStep->completeAction == "TIMER_ACTIVATE") complete();
}

void TutorialSystem::clearedStep() {
    ++_tutorialData->stepIndex;
    // With three steps, clearing the last moves the index from 2 to 3 and ends the tutorial.
    // currentStep then still points at the last step, so update() can finish its pass with a valid
    // pointer.
    if (_tutorialData->stepIndex >= static_cast<int>(_tutorialData->stepInfo.size())) {
        _tutorialData->inProgress = false;
        _pauseData->isTutorialPaused = false;
        _signalBox->tutorialComplete.dispatch();
        return;
    }
    _tutorialData->currentStep = _tutorialData->stepInfo[static_cast<std::size_t>(_tutorialData->stepIndex)].get();
}

void TutorialSystem::update() {
    if (!_tutorialData->inProgress) return;
    TutorialStepInfo* step = _tutorialData->currentStep;
    if (step->active && !step->completed) {
        if (step->pausePlayer) _pauseData->isTutorialPaused = true;
        if (step->completeAction == "REACHED_SQUARE" && characterOn(step->completeX, step->completeY)) {
            complete();
            // complete() may have moved on, so the bubble below is placed for the new step in the
            // same pass.
            step = _tutorialData->currentStep;
        }
    } else {
        _pauseData->isTutorialPaused = false;
        if (step->trigger == "REACHED_SQUARE" && !step->completed && characterOn(step->triggerX, step->triggerY)) {
            step->active = true;
            if (step->pausePlayer) _pauseData->isTutorialPaused = true;
        }
    }

    if (!step->targetPlayer) {
        _tutorialData->bubbleX = step->bubbleX;
        _tutorialData->bubbleY = step->bubbleY;
        return;
    }
    const CharacterData& c = *_characterData;
    const double r = c.squareChangeRatio;
    const std::string& direction = c.get_direction();
    // Only the axis of travel gets the fractional part. At column 3, row 2, heading right with a
    // ratio of 0.5, x is (3 + 0.5) * 150 = 525 and y is 2 * 150 - 100 = 200.
    if (direction == "UP" || direction == "DOWN") {
        _tutorialData->bubbleX = c.gridX * CELL_SIZE;
        _tutorialData->bubbleY = (c.gridY + r * c.directionY) * CELL_SIZE - BUBBLE_RAISE;
    } else {
        _tutorialData->bubbleX = (c.gridX + r * c.directionX) * CELL_SIZE;
        _tutorialData->bubbleY = c.gridY * CELL_SIZE - BUBBLE_RAISE;
    }
}

// The signal handlers read this pointer on each call, so they follow the new data without being
// registered again.
void TutorialSystem::restart(TutorialData& tutorialData) { _tutorialData = &tutorialData; }

}  // namespace game
