/*
 * Turns polled key states into moves of one highlighted cell and announces the result through the
 * signal hub, so listeners react to cells and not to keys. update() reads the cached states and
 * hands a direction to changeColumn() or changeRow(), which steer around the empty cells, clamp
 * the result and dispatch it. init() picks the starting cell for an opening of the panel; until
 * then the cell is column 0, row 0.
 */
#include "game/game/ui/pause/PausePanelInputSystem.h"

#include <algorithm>

#include "framework/input/QWInput.h"
#include "framework/input/QWInputState.h"
#include "framework/input/QWUserInput.h"
#include "game/game/SignalBox.h"

namespace game {

using qw::QWInput;
using qw::QWUserInput;

// Both calls are virtual, but during construction they reach this class's versions, not an
// override in a derived class.
PausePanelInputSystem::PausePanelInputSystem(SignalBox& signalBox) : _gameSignalBox(&signalBox) {
    addEventHandling();
    setUpKeyAndButtonInput();
}

void PausePanelInputSystem::setUpKeyAndButtonInput() {
    _upState = QWUserInput::getInputState(QWInput::UP);
    _downState = QWUserInput::getInputState(QWInput::DOWN);
    _leftState = QWUserInput::getInputState(QWInput::LEFT);
    _rightState = QWUserInput::getInputState(QWInput::RIGHT);
    _action1State = QWUserInput::getInputState(QWInput::ACTION1);
}

// Dropping the hub, which is not owned, also switches the system off: update() and
// dispatchAnimationSignal() both test it first.
void PausePanelInputSystem::destroy() { _gameSignalBox = nullptr; }

void PausePanelInputSystem::init(bool levelFinished) {
    _levelFinished = levelFinished;
    _buttonColumnIndex = 1;
    _buttonRowIndex = levelFinished ? 3 : 2;
    dispatchAnimationSignal();
}

void PausePanelInputSystem::update() {
    if (_gameSignalBox == nullptr) return;
    auto pressed = [](const qw::QWInputState* s) { return s != nullptr && s->pressed(); };
    if (pressed(_action1State)) {
        _gameSignalBox->pauseMenuButtonPressedByKeys.dispatch(_buttonColumnIndex, _buttonRowIndex);
    } else if (pressed(_leftState)) {
        changeColumn(-1);
    } else if (pressed(_rightState)) {
        changeColumn(1);
    } else if (pressed(_downState)) {
        changeRow(1);
    } else if (pressed(_upState)) {
        changeRow(-1);
    }
}

void PausePanelInputSystem::changeColumn(int delta) {
    if (delta < 0) {
        if (_buttonColumnIndex == 1 && _buttonRowIndex == 3) _buttonRowIndex = 2;  // next level -> menu
        _buttonColumnIndex = 0;
    } else if (delta > 0) {
        if (_buttonColumnIndex == 0 && _buttonRowIndex == 1) _buttonRowIndex = 0;  // sound effects -> full screen
        _buttonColumnIndex = 1;
    }
    _buttonColumnIndex = std::clamp(_buttonColumnIndex, 0, 1);
    // Sent even when the cell stayed put, for example on a left press in column 0.
    dispatchAnimationSignal();
}

// In column 1, down goes 0, 2, 3, and the clamp turns that 3 back into 2 unless the level is
// finished. Column 0 stops at row 2 because nothing lies below it. Up from row 0 gives -1, which
// the clamp returns to 0.
void PausePanelInputSystem::changeRow(int delta) {
    if (delta > 0) {
        if (_buttonColumnIndex == 1)
            _buttonRowIndex = _buttonRowIndex == 0 ? 2 : _buttonRowIndex + 1;  // over the empty cell
        else if (_buttonRowIndex != 2)
            _buttonRowIndex += 1;
    } else if (delta < 0) {
        if (_buttonColumnIndex == 1 && _buttonRowIndex == 2)
            _buttonRowIndex = 0;
        else
            _buttonRowIndex -= 1;
    }
    _buttonRowIndex = std::clamp(_buttonRowIndex, 0, _levelFinished ? 3 : 2);
    dispatchAnimationSignal();
}

void PausePanelInputSystem::dispatchAnimationSignal() {
    if (_gameSignalBox != nullptr)
        _gameSignalBox->changedPauseMenuButtonByKeys.dispatch(_buttonColumnIndex, _buttonRowIndex);
}

}  // namespace game
