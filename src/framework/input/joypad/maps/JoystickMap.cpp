/*
 * Finds the role whose raw number was given and returns the Xbox360Win number of that role.
 */
#include "framework/input/joypad/maps/JoystickMap.h"

#include "framework/input/joypad/maps/Xbox360Win.h"

namespace qw {

int JoystickMap::normaliseButton(int raw) const {
    const int roles[][2] = {
        {a, Xbox360Win::A},           {b, Xbox360Win::B},
        {x, Xbox360Win::X},           {y, Xbox360Win::Y},
        {start, Xbox360Win::START},   {back, Xbox360Win::BACK},
        {dPad_up, Xbox360Win::DPAD_UP}, {dPad_down, Xbox360Win::DPAD_DOWN},
        {dPad_left, Xbox360Win::DPAD_LEFT}, {dPad_right, Xbox360Win::DPAD_RIGHT},
    };
    // With the Playstation3 numbers, raw 3 matches start and comes out as 7.
    for (const auto& role : roles)
        if (raw == role[0]) return role[1];
    return raw;
}

}  // namespace qw
