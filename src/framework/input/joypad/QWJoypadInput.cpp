/*
 * Feeds joystick events into the states that the control map's bindings read. Connecting joysticks
 * are wrapped in a ConnectedJoystick whose callbacks lead back here; axis and button handlers then
 * look up the tracked states by id and set them, and update() ages them. The states belong to this
 * layer and are shared by all connected pads, not kept per pad.
 */
#include "framework/input/joypad/QWJoypadInput.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "framework/input/QWUserInput.h"
#include "framework/utils/NumberText.h"
#include "platform/Trace.h"

namespace qw {

namespace {
bool namesAKeyboard(const std::string& name) {
    std::string lower(name);
    // Taking the character as unsigned char matters: std::tolower is undefined for negative
    // values, which non-ASCII bytes can be in a plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("keyboard") != std::string::npos;
}
}  // namespace

QWJoypadInput::QWJoypadInput() {
    // The listener goes in before start(), so that pads reported during start() are not missed.
    platform::Joystick::onConnect().add([this](platform::Joystick* joystick) { addJoystick(*joystick); }, this);
    platform::Joystick::start();
}

QWJoypadInput::~QWJoypadInput() {
    platform::Joystick::onConnect().remove(this);
    // Destroying the wrappers detaches them, so no joystick event can reach this object through
    // them afterwards.
    _joysticks.clear();
}

void QWJoypadInput::addJoystick(platform::Joystick& joystick) {
    if (namesAKeyboard(joystick.name)) return;
    platform::trace("Connected joystick: " + platform::printable(joystick.name));
    // Held by pointer because the joystick's listeners keep the wrapper's address, which must not
    // change as the list grows.
    _joysticks.push_back(std::make_unique<ConnectedJoystick>(
        joystick, [this](int axis, double value) { onAxisMove(axis, value); },
        [this](int button) { onButtonDown(button); }, [this](int button) { onButtonUp(button); },
        [this](int hat, int position) { onHatMove(hat, position); },
        [this](int trackball, double value) { onTrackballMove(trackball, value); },
        [this](ConnectedJoystick& connected) { onDisconnect(connected); }));
}

ButtonState* QWJoypadInput::trackButton(int id, double deadZone, bool useAutoFire) {
    // The auto-fire times are copied in here, so setupAutoFire has to be called before the
    // bindings are tracked.
    auto state = std::make_unique<ButtonState>(id, deadZone, useAutoFire, _autoFireStart, _autoFireDelay);
    // The id alone picks the list: 100 and up is a stick direction, 90 to 99 a hat direction, and
    // anything lower a button. Id 101 goes to _analogAxis, 91 to _hatButtons.
    auto& list = id >= LEFT_ANALOG_UP ? _analogAxis : id >= HAT_UP ? _hatButtons : _trackedButtons;
    list.push_back(std::move(state));
    // The state is allocated separately, so this pointer stays valid as the list grows, until
    // clearTrackedButtons() or the end of this layer.
    return list.back().get();
}

void QWJoypadInput::onAxisMove(int axis, double value) {
    QWUserInput::setLastInputType(QWUserInput::JOYPAD);
    // One event updates both directions of its axis, so a jump from up to down releases up as
    // well. With a dead zone of 0.2, axis 1 at -0.5 sets up and clears down; at -0.2 exactly
    // neither is down, as the comparisons are strict.
    for (auto& state : _analogAxis) {
        bool down;
        if (state->id == LEFT_ANALOG_UP && axis == 1)
            down = value < -state->deadZone;
        else if (state->id == LEFT_ANALOG_DOWN && axis == 1)
            down = value > state->deadZone;
        else if (state->id == LEFT_ANALOG_LEFT && axis == 0)
            down = value < -state->deadZone;
        else if (state->id == LEFT_ANALOG_RIGHT && axis == 0)
            down = value > state->deadZone;
        else
            continue;
        state->set_isDown(down);
        state->set_amount(down ? value : 0);
        if (down) QWUserInput::setLastInputType(QWUserInput::JOYPAD);
    }
}

void QWJoypadInput::driveButton(int button, bool down) {
    QWUserInput::setLastInputType(QWUserInput::JOYPAD);
    for (auto& state : _trackedButtons) {
        if (state->id == button) {
            state->set_isDown(down);
            break;
        }
    }
}

void QWJoypadInput::onButtonDown(int button) { driveButton(button, true); }
void QWJoypadInput::onButtonUp(int button) { driveButton(button, false); }

void QWJoypadInput::onHatMove(int hat, int position) {
    platform::trace("Moved Hat " + std::to_string(hat) + ": " + std::to_string(position));
    QWUserInput::setLastInputType(QWUserInput::JOYPAD);
}

void QWJoypadInput::onTrackballMove(int trackball, double value) {
    platform::trace("Moved Trackball " + std::to_string(trackball) + ": " + NumberText::format(value));
}

void QWJoypadInput::onDisconnect(ConnectedJoystick& joystick) {
    for (auto* list : {&_analogAxis, &_trackedButtons, &_hatButtons}) {
        for (auto& state : *list) {
            // releaseNow() rather than set_isDown(false), which would hold a press that no update
            // has seen for another frame.
            state->releaseNow();
            state->set_amount(0);
        }
    }
    // We are inside the wrapper's own handler: stop listening now, while the platform joystick
    // still exists, and free the wrapper later.
    joystick.detach();
    auto it = std::find_if(_joysticks.begin(), _joysticks.end(), [&](const auto& j) { return j.get() == &joystick; });
    if (it == _joysticks.end()) return;
    // Keeps the wrapper alive past this call: destroying it here would destroy the callback that
    // is still running.
    _departed.push_back(std::move(*it));
    _joysticks.erase(it);
}

void QWJoypadInput::clearTrackedButtons() {
    // Frees the states trackButton() handed out, so no QWInputState may go on using them.
    _trackedButtons.clear();
    _analogAxis.clear();
    _hatButtons.clear();
}

void QWJoypadInput::update() {
    // The wrappers set aside by onDisconnect can go now that their handlers have returned. They
    // are already detached, so their destructors leave the joystick alone.
    _departed.clear();
    for (auto& state : _analogAxis) state->update();
    for (auto& state : _trackedButtons) state->update();
    for (auto& state : _hatButtons) state->update();
}

void QWJoypadInput::setupAutoFire(double autoFireDelay, double autoFireStart) {
    // Mind the order: delay comes first here, while ButtonState takes start first. States that
    // already exist keep their old times.
    _autoFireDelay = autoFireDelay;
    _autoFireStart = autoFireStart;
}

}  // namespace qw
