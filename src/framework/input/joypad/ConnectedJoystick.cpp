/*
 * Relays the events of one platform joystick to the callbacks given at construction, translating
 * button numbers and passing other values through unchanged. The map is chosen before listening
 * starts, because the button handlers dereference it. Listening ends with detach(), called by the
 * owner or by the destructor.
 */
#include "framework/input/joypad/ConnectedJoystick.h"

#include "framework/input/joypad/maps/Playstation3.h"
#include "framework/input/joypad/maps/Xbox360Win.h"

namespace qw {

ConnectedJoystick::ConnectedJoystick(platform::Joystick& joystick, AxisCallBack axisCallBack,
                                     ButtonCallBack buttonDownCallBack, ButtonCallBack buttonUpCallBack,
                                     HatCallBack hatMoveCallBack, TrackballCallBack trackballMoveCallBack,
                                     DisconnectCallBack disconnectCallBack)
    : _joystick(joystick),
      _axisCallBack(std::move(axisCallBack)),
      _buttonDownCallBack(std::move(buttonDownCallBack)),
      _buttonUpCallBack(std::move(buttonUpCallBack)),
      _hatMoveCallBack(std::move(hatMoveCallBack)),
      _trackballMoveCallBack(std::move(trackballMoveCallBack)),
      _disconnectCallBack(std::move(disconnectCallBack)) {
    getJoystickMapping();
    addEventHandling();
}

ConnectedJoystick::~ConnectedJoystick() { detach(); }

void ConnectedJoystick::detach() {
    // A repeated call must not touch _joystick: the wrapper may be destroyed after the platform
    // joystick has gone.
    if (!_attached) return;
    _attached = false;
    _joystick.onAxisMove.remove(this);
    _joystick.onButtonDown.remove(this);
    _joystick.onButtonUp.remove(this);
    _joystick.onHatMove.remove(this);
    _joystick.onTrackballMove.remove(this);
    _joystick.onDisconnect.remove(this);
}

void ConnectedJoystick::getJoystickMapping() {
    // The name must match exactly; every other joystick gets the Xbox360Win map, so _mapping is
    // set either way.
    if (_joystick.name == PLAYSTATION3_NAME)
        _mapping = std::make_unique<Playstation3>();
    else
        _mapping = std::make_unique<Xbox360Win>();
}

// The `this` passed with each listener is the key detach() removes it by, so a listener added here
// needs its removal there.
void ConnectedJoystick::addEventHandling() {
    _attached = true;
    _joystick.onAxisMove.add([this](int axis, double value) { onAxisMove(axis, value); }, this);
    _joystick.onButtonDown.add([this](int raw) { onButtonDown(raw); }, this);
    _joystick.onButtonUp.add([this](int raw) { onButtonUp(raw); }, this);
    _joystick.onHatMove.add([this](int hat, int position) { onHatMove(hat, position); }, this);
    _joystick.onTrackballMove.add([this](int trackball, double value) { onTrackballMove(trackball, value); }, this);
    _joystick.onDisconnect.add([this] { onDisconnect(); }, this);
}

void ConnectedJoystick::onAxisMove(int axis, double value) { _axisCallBack(axis, value); }
void ConnectedJoystick::onButtonDown(int raw) { _buttonDownCallBack(_mapping->normaliseButton(raw)); }
void ConnectedJoystick::onButtonUp(int raw) { _buttonUpCallBack(_mapping->normaliseButton(raw)); }
void ConnectedJoystick::onHatMove(int hat, int position) { _hatMoveCallBack(hat, position); }
void ConnectedJoystick::onTrackballMove(int trackball, double value) { _trackballMoveCallBack(trackball, value); }
// The receiver may detach this wrapper but must not destroy it during the call, since the callback
// being run is one of its members.
void ConnectedJoystick::onDisconnect() { _disconnectCallBack(*this); }

}  // namespace qw
