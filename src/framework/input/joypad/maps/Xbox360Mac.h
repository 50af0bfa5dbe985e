/*
 * Here only start and back differ from Xbox360Win: raw 8 becomes 7, raw 9 becomes 6.
 */
#pragma once
#include "framework/input/joypad/maps/JoystickMap.h"

namespace qw {

class Xbox360Mac : public JoystickMap {
public:
    Xbox360Mac() {
        a = 0, b = 1, x = 2, y = 3, start = 8, back = 9;
        dPad_up = 11, dPad_down = 12, dPad_left = 13, dPad_right = 14;
    }
};

}  // namespace qw
