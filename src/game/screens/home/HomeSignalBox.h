#pragma once
// The signals through which the home screen's input reaches its view.
#include <string>

#include "platform/Signal.h"

namespace game {

class HomeSignalBox {
public:
    HomeSignalBox();
    virtual ~HomeSignalBox() = default;
    HomeSignalBox(const HomeSignalBox&) = delete;
    HomeSignalBox& operator=(const HomeSignalBox&) = delete;

    // Removes every listener; the signals stay.
    virtual void destroy();

    platform::Signal1<std::string> pressedPlay;  // the input system sends "NONE"
    platform::Signal0 pressedMenu;
    platform::Signal1<int> pressedDirection;     // -1 up, +1 down
    platform::Signal0 menuActionPressed;

protected:
    virtual void addSignals() {}
};

}  // namespace game
