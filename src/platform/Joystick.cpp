#include "platform/Joystick.h"

#include <SDL.h>

namespace platform {

Signal1<Joystick*>& Joystick::onConnect() {
    static Signal1<Joystick*> s;
    return s;
}

// Pads are not routed yet: the events are reported as not handled.
bool Joystick::handleEvent(const SDL_Event&) { return false; }

}  // namespace platform
