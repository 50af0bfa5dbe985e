/*
 * Turns the stage's key events into presses and releases of the tracked key states. Both event
 * handlers go through drive, which looks up the state by key code, while update advances the
 * states' timing. Auto-fire times are read when a key is tracked, so setupAutoFire has to come
 * before trackKey.
 */
#include "framework/input/keyboard/QWKeyboardInput.h"

#include "framework/input/QWUserInput.h"
#include "platform/Event.h"
#include "platform/Stage.h"

namespace qw {

QWKeyboardInput::QWKeyboardInput() : _stage(platform::Stage::current()) {
    if (_stage == nullptr) return;
    using platform::EventType::DEACTIVATE, platform::EventType::KEY_DOWN, platform::EventType::KEY_UP;
    _listeners[0] = _stage->addEventListener(KEY_DOWN, [this](platform::Event& e) { onKeyDown(e); });
    _listeners[1] = _stage->addEventListener(KEY_UP, [this](platform::Event& e) { onKeyUp(e); });
    _listeners[2] = _stage->addEventListener(DEACTIVATE, [this](platform::Event& e) { onDeactivate(e); });
}

QWKeyboardInput::~QWKeyboardInput() {
    // The stored pointer is only compared until it proves to be the current stage; a stage that
    // has been replaced is not touched.
    if (_stage == nullptr || platform::Stage::current() != _stage) return;
    _stage->removeEventListener(platform::EventType::KEY_DOWN, _listeners[0]);
    _stage->removeEventListener(platform::EventType::KEY_UP, _listeners[1]);
    _stage->removeEventListener(platform::EventType::DEACTIVATE, _listeners[2]);
}

// The returned pointer survives later additions, as the vector holds unique_ptrs, but dangles
// after clearTrackedKeys.
KeyState* QWKeyboardInput::trackKey(int keyCode, bool useAutoFire) {
    _trackedKeys.push_back(std::make_unique<KeyState>(keyCode, useAutoFire, _autoFireStart, _autoFireDelay));
    return _trackedKeys.back().get();
}

void QWKeyboardInput::clearTrackedKeys() { _trackedKeys.clear(); }

void QWKeyboardInput::drive(platform::Event& event, bool down) {
    auto* key = dynamic_cast<platform::KeyboardEvent*>(&event);
    // Code 0 is a key the platform has no code for: it must not drive a binding whose code
    // was left out of the control map (which reads as 0).
    if (key != nullptr && key->keyCode != 0) {
        for (auto& state : _trackedKeys) {
            if (state->keyCode == key->keyCode) {
                state->set_isDown(down);
                break;
            }
        }
    }
    // Reached for untracked keys and for releases too.
    QWUserInput::setLastInputType(QWUserInput::KEYBOARD);
}

void QWKeyboardInput::onKeyDown(platform::Event& event) { drive(event, true); }

void QWKeyboardInput::onKeyUp(platform::Event& event) { drive(event, false); }

// A key let go while the window is inactive may send no key-up here, which would leave it held.
void QWKeyboardInput::onDeactivate(platform::Event&) {
    for (auto& state : _trackedKeys) state->releaseNow();
}

void QWKeyboardInput::update() {
    for (auto& state : _trackedKeys) state->update();
}

// The delay comes first here, whereas KeyState's constructor takes the start first.
void QWKeyboardInput::setupAutoFire(double autoFireDelay, double autoFireStart) {
    _autoFireDelay = autoFireDelay;
    _autoFireStart = autoFireStart;
}

}  // namespace qw
