#pragma once
// The default map; its raw numbers are the canonical numbering the control map uses.
#include "framework/input/joypad/maps/JoystickMap.h"

namespace qw {

class Xbox360Win : public JoystickMap {
public:
    static constexpr int A = 0, B = 1, X = 2, Y = 3, BACK = 6, START = 7;
    static constexpr int DPAD_UP = 11, DPAD_DOWN = 12, DPAD_LEFT = 13, DPAD_RIGHT = 14;

    Xbox360Win() {
        a = A, b = B, x = X, y = Y, start = START, back = BACK;
        dPad_up = DPAD_UP, dPad_down = DPAD_DOWN, dPad_left = DPAD_LEFT, dPad_right = DPAD_RIGHT;
    }
};

}  // namespace qw
