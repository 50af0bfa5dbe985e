#pragma once
// The joypad layer: joysticks as they connect, their buttons in the canonical numbering, and the
// control map's joypad bindings as device states (buttons, hat directions, left-stick directions).
#include <memory>
#include <vector>

#include "framework/input/joypad/ButtonState.h"
#include "framework/input/joypad/ConnectedJoystick.h"

namespace qw {

class QWJoypadInput {
public:
    static constexpr int HAT_UP = 90, HAT_DOWN = 91, HAT_LEFT = 92, HAT_RIGHT = 93;
    static constexpr int LEFT_ANALOG_UP = 100, LEFT_ANALOG_DOWN = 101;
    static constexpr int LEFT_ANALOG_LEFT = 102, LEFT_ANALOG_RIGHT = 103;

    // Listens for joysticks connecting, from now on (pads present at start are reported too).
    QWJoypadInput();
    virtual ~QWJoypadInput();
    QWJoypadInput(const QWJoypadInput&) = delete;
    QWJoypadInput& operator=(const QWJoypadInput&) = delete;

    virtual void addJoystick(platform::Joystick& joystick);
    virtual ButtonState* trackButton(int id, double deadZone, bool useAutoFire);
    virtual void onAxisMove(int axis, double value);
    virtual void onButtonDown(int button);
    virtual void onButtonUp(int button);
    virtual void onHatMove(int hat, int position);
    virtual void onTrackballMove(int trackball, double value);
    // Releases every joypad state: an unplugged pad must not leave its buttons held.
    virtual void onDisconnect(ConnectedJoystick& joystick);
    virtual void clearTrackedButtons();
    virtual void update();
    virtual void setupAutoFire(double autoFireDelay, double autoFireStart);

    const std::vector<std::unique_ptr<ConnectedJoystick>>& joysticks() const { return _joysticks; }

private:
    void driveButton(int button, bool down);

    double _autoFireStart = 0;
    double _autoFireDelay = 0;
    std::vector<std::unique_ptr<ButtonState>> _trackedButtons;
    std::vector<std::unique_ptr<ButtonState>> _hatButtons;
    std::vector<std::unique_ptr<ButtonState>> _analogAxis;
    std::vector<std::unique_ptr<ConnectedJoystick>> _joysticks;
    std::vector<std::unique_ptr<ConnectedJoystick>> _departed;  // freed at the next update
};

}  // namespace qw
