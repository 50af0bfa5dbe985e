#pragma once
// The keyboard layer: key states driven by the stage's key events, released when the window
// loses focus.
#include <memory>
#include <vector>

#include "framework/input/keyboard/KeyState.h"
#include "platform/Signal.h"

namespace platform {
struct Event;
class Stage;
}  // namespace platform

namespace qw {

class QWKeyboardInput {
public:
    // Listens to the current stage, when there is one.
    QWKeyboardInput();
    virtual ~QWKeyboardInput();
    QWKeyboardInput(const QWKeyboardInput&) = delete;
    QWKeyboardInput& operator=(const QWKeyboardInput&) = delete;

    // A key already tracked is tracked again, as a second state that is never driven.
    virtual KeyState* trackKey(int keyCode, bool useAutoFire);
    virtual void clearTrackedKeys();
    virtual void onKeyDown(platform::Event& event);
    virtual void onKeyUp(platform::Event& event);
    virtual void onDeactivate(platform::Event& event);
    virtual void update();
    virtual void setupAutoFire(double autoFireDelay, double autoFireStart);

private:
    void drive(platform::Event& event, bool down);

    double _autoFireStart = 0;
    double _autoFireDelay = 0;
    std::vector<std::unique_ptr<KeyState>> _trackedKeys;
    platform::Stage* _stage = nullptr;
    platform::ListenerId _listeners[3] = {0, 0, 0};
};

}  // namespace qw
