/*
 * Declares a listener bound to a single joystick for its whole life. It refers to the joystick
 * without owning it, owns the button map picked from the joystick's name, and hands events on
 * through callbacks supplied by its creator.
 */
#pragma once
// One accepted joystick: its events, with buttons in the canonical numbering of its map.
#include <functional>
#include <memory>

#include "framework/input/joypad/maps/JoystickMap.h"
#include "platform/Joystick.h"

namespace qw {

class ConnectedJoystick {
public:
    using AxisCallBack = std::function<void(int, double)>;
    using ButtonCallBack = std::function<void(int)>;
    using HatCallBack = std::function<void(int, int)>;
    using TrackballCallBack = std::function<void(int, double)>;
    using DisconnectCallBack = std::function<void(ConnectedJoystick&)>;

    static constexpr const char* PLAYSTATION3_NAME = "PLAYSTATION(R)3 Controller";

    // Pass a target for each callback: they are called without a test, and an empty std::function
    // throws std::bad_function_call.
    ConnectedJoystick(platform::Joystick& joystick, AxisCallBack axisCallBack, ButtonCallBack buttonDownCallBack,
                      ButtonCallBack buttonUpCallBack, HatCallBack hatMoveCallBack,
                      TrackballCallBack trackballMoveCallBack, DisconnectCallBack disconnectCallBack);
    virtual ~ConnectedJoystick();
    // The registered listeners hold this object's address, so a copy would not receive events and
    // the object must stay where it was built.
    ConnectedJoystick(const ConnectedJoystick&) = delete;
    ConnectedJoystick& operator=(const ConnectedJoystick&) = delete;

    virtual void getJoystickMapping();
    virtual void addEventHandling();
    virtual void onAxisMove(int axis, double value);
    virtual void onButtonDown(int raw);
    virtual void onButtonUp(int raw);
    virtual void onHatMove(int hat, int position);
    virtual void onTrackballMove(int trackball, double value);
    virtual void onDisconnect();

    // Stops listening to the joystick (it may be about to go away).
    void detach();

    platform::Joystick& joystick() const { return _joystick; }
    const JoystickMap& mapping() const { return *_mapping; }

private:
    // Has to exist for as long as the wrapper is attached; detach() must run before it goes away.
    platform::Joystick& _joystick;
    AxisCallBack _axisCallBack;
    ButtonCallBack _buttonDownCallBack;
    ButtonCallBack _buttonUpCallBack;
    HatCallBack _hatMoveCallBack;
    TrackballCallBack _trackballMoveCallBack;
    DisconnectCallBack _disconnectCallBack;
    // Filled in the constructor; mapping() dereferences it without a test.
    std::unique_ptr<JoystickMap> _mapping;
    bool _attached = false;
};

}  // namespace qw
