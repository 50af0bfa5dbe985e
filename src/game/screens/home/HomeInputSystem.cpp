/*
 * Fetches four input states once and polls them in update(), dispatching a signal for each one
 * pressed. The settings panel's open flag decides whether action 1 goes to the menu or to play.
 */
#include "game/screens/home/HomeInputSystem.h"

#include "framework/input/QWInput.h"
#include "framework/input/QWInputState.h"
#include "framework/input/QWUserInput.h"
#include "game/screens/SettingsPanelView.h"
#include "game/screens/home/HomeSignalBox.h"

namespace game {

namespace {
bool pressed(const qw::QWInputState* state) { return state != nullptr && state->pressed(); }
}  // namespace

HomeInputSystem::HomeInputSystem(HomeSignalBox& signalBox) : _signalBox(&signalBox) {
    addEventHandling();
    setUpKeyAndButtonInput();
}

void HomeInputSystem::setUpKeyAndButtonInput() {
    using qw::QWInput;
    using qw::QWUserInput;
    _upState = QWUserInput::getInputState(QWInput::UP, 0);
    _downState = QWUserInput::getInputState(QWInput::DOWN, 0);
    _action1State = QWUserInput::getInputState(QWInput::ACTION1, 0);
    _menuState = QWUserInput::getInputState(QWInput::MENU, 0);
}

void HomeInputSystem::destroy() {
    _signalBox = nullptr;
    _upState = _downState = _action1State = _menuState = nullptr;
}

void HomeInputSystem::update() {
    // A listener may call destroy() during a dispatch: the states are then null, so pressed()
    // answers false for the rest and nothing more is sent.
    HomeSignalBox* box = _signalBox;
    if (box == nullptr) return;
    if (pressed(_upState)) box->pressedDirection.dispatch(-1);
    if (pressed(_downState)) box->pressedDirection.dispatch(1);
    if (SettingsPanelView::isPanelOpen && pressed(_action1State)) box->menuActionPressed.dispatch();
    if (!SettingsPanelView::isPanelOpen && pressed(_action1State)) box->pressedPlay.dispatch("NONE");
    // Sent last, so an action press in the same frame is routed by the panel's state before this
    // signal.
    if (pressed(_menuState)) box->pressedMenu.dispatch();
}

}  // namespace game
