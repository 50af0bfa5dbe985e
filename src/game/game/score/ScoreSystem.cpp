/*
 * Turns signals into move counts: picking up a tile or activating a switch each adds one to the
 * shared ScoreData, whose clamp stops the count at 99. The constructor registers the listeners, so
 * counting starts at once.
 */
#include "game/game/score/ScoreSystem.h"

#include "game/game/SignalBox.h"
#include "game/game/score/ScoreData.h"

namespace game {

ScoreSystem::ScoreSystem(ScoreData& scoreData, SignalBox& signalBox) : _scoreData(&scoreData), _signalBox(&signalBox) {
    addEventHandling();
}

void ScoreSystem::addEventHandling() {
    _signalBox->pickedUpTile.add([this](platform::Point cell, bool byMouse) { onMove(cell, byMouse); });
    _signalBox->placedTile.add([this](platform::Point cell, TilePlacedInfo result) { onPlace(cell, result); });
    _signalBox->activatedASwitch.add([this](int x, int y) { onSwitch(x, y); });
}

void ScoreSystem::onSwitch(int, int) {
    if (_scoreData) _scoreData->addAMoveTaken();
}

// Putting a piece down is not a move.
void ScoreSystem::onPlace(platform::Point, TilePlacedInfo) {}

void ScoreSystem::onMove(platform::Point, bool) {
    if (_scoreData) _scoreData->addAMoveTaken();
}

void ScoreSystem::update() {}

void ScoreSystem::destroy() {
    // With this pointer null, onMove and onSwitch fail their checks and count nothing more.
    _scoreData = nullptr;
    _signalBox = nullptr;
}

}  // namespace game
