/*
 * Fills the role fields with one controller's raw numbers; normaliseButton turns its 14 into 0.
 */
#pragma once
#include "framework/input/joypad/maps/JoystickMap.h"

namespace qw {

class Playstation3 : public JoystickMap {
public:
    Playstation3() {
        a = 14, b = 13, x = 15, y = 12, start = 3, back = 0;
        dPad_up = 4, dPad_down = 6, dPad_left = 7, dPad_right = 5;
    }
};

}  // namespace qw
