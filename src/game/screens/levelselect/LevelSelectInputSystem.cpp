/*
 * Reads the stored input states once per update and dispatches the matching signals on the level
 * select's box. An open settings panel takes over the up, down and first action presses, so they
 * cannot move the level selection behind it. After destroy() the box pointer is null and update()
 * does nothing.
 */
#include "game/screens/levelselect/LevelSelectInputSystem.h"

#include "framework/input/QWInput.h"
#include "framework/input/QWInputState.h"
#include "framework/input/QWUserInput.h"
#include "game/screens/SettingsPanelView.h"
#include "game/screens/levelselect/LevelSelectSignalBox.h"

namespace game {

namespace {
// A state that is null, as all are before set-up and after destroy(), counts as not pressed.
bool pressed(const qw::QWInputState* state) { return state != nullptr && state->pressed(); }
}  // namespace

LevelSelectInputSystem::LevelSelectInputSystem(LevelSelectData&, LevelSelectSignalBox& signalBox)
    : _levelSelectSignalBox(&signalBox) {
    addEventHandling();
    setUpKeyAndButtonInput();
}

void LevelSelectInputSystem::setUpKeyAndButtonInput() {
    using qw::QWInput;
    using qw::QWUserInput;
    _upState = QWUserInput::getInputState(QWInput::UP, 0);
    _downState = QWUserInput::getInputState(QWInput::DOWN, 0);
    _leftState = QWUserInput::getInputState(QWInput::LEFT, 0);
    _rightState = QWUserInput::getInputState(QWInput::RIGHT, 0);
    _action1State = QWUserInput::getInputState(QWInput::ACTION1, 0);
    _action2State = QWUserInput::getInputState(QWInput::ACTION2, 0);
    _menuState = QWUserInput::getInputState(QWInput::MENU, 0);
}

void LevelSelectInputSystem::destroy() {
    _levelSelectSignalBox = nullptr;
    _upState = _downState = _leftState = _rightState = _action1State = _action2State = _menuState = nullptr;
}

void LevelSelectInputSystem::update() {
    LevelSelectSignalBox* box = _levelSelectSignalBox;
    if (box == nullptr) return;
    // Dispatched before the panel flag is read, so a listener that opens or closes the panel
    // already changes where this frame's other presses go.
    if (pressed(_menuState)) box->pressedMenu.dispatch();
    if (SettingsPanelView::isPanelOpen) {
        if (pressed(_upState)) box->pressedDirection.dispatch(-1);
        if (pressed(_downState)) box->pressedDirection.dispatch(1);
        // The flag is read again because a listener of the direction signals above may have closed
        // the panel.
        if (SettingsPanelView::isPanelOpen && pressed(_action1State)) box->menuActionPressed.dispatch();
        return;
    }
    // One signal at most leaves this chain per frame: with play and left pressed together, only
    // play is sent.
    if (pressed(_action1State)) {
        box->playButtonActivated.dispatch();
    } else if (pressed(_action2State)) {
        box->quitButtonActivated.dispatch();
    } else if (pressed(_leftState)) {
        box->changeLevelArrowPressed.dispatch(-1);
    } else if (pressed(_rightState)) {
        box->changeLevelArrowPressed.dispatch(1);
    } else if (pressed(_downState)) {
        // Down means the group below, -1, whereas in the settings panel down is +1.
        box->changeLevelGroupArrowPressed.dispatch(-1);
    } else if (pressed(_upState)) {
        box->changeLevelGroupArrowPressed.dispatch(1);
    }
}

}  // namespace game
