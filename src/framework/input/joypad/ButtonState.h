#pragma once
// One tracked joypad button, hat direction or stick direction.
#include "framework/input/TimedInputState.h"

namespace qw {

class ButtonState : public TimedInputState {
public:
    ButtonState(int id, double deadZone, bool useAutoFire, double autoFireStart, double autoFireDelay)
        : TimedInputState(useAutoFire, autoFireStart, autoFireDelay), id(id), deadZone(deadZone) {}

    virtual void set_amount(double value) { amount = value; }

    int id;
    double deadZone;
    double amount = 0;  // the axis value while a stick direction is down
};

}  // namespace qw
