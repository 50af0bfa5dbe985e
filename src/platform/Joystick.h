#pragma once
// Game pads: connection at any time, buttons, axes, hats and trackballs, with the device name.
#include <string>

#include "platform/Signal.h"

union SDL_Event;

namespace platform {

class Joystick {
public:
    int id = -1;
    std::string name;

    Signal1<int> onButtonDown;            // button index
    Signal1<int> onButtonUp;
    Signal2<int, double> onAxisMove;      // axis index, value in [-1, 1]
    Signal2<int, int> onHatMove;          // hat index, position bits (1 up, 2 right, 4 down, 8 left)
    Signal2<int, double> onTrackballMove; // trackball index, horizontal motion since the last event
    Signal0 onDisconnect;

    // A pad was connected (also for pads present at start-up).
    static Signal1<Joystick*>& onConnect();

    // Starts SDL's joystick and game-controller subsystems, so that pads (those present now
    // included) are reported through handleEvent.
    static void start();

    // Feeds SDL joystick and game-controller events; returns true when the event was one.
    static bool handleEvent(const SDL_Event& event);
};

}  // namespace platform
