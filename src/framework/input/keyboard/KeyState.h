/*
 * Adds a key code to TimedInputState, so that key events can be matched to their state.
 */
#pragma once
// One tracked key.
#include "framework/input/TimedInputState.h"

namespace qw {

class KeyState : public TimedInputState {
public:
    KeyState(int keyCode, bool useAutoFire, double autoFireStart, double autoFireDelay)
        : TimedInputState(useAutoFire, autoFireStart, autoFireDelay), keyCode(keyCode) {}

    int keyCode;
};

}  // namespace qw
