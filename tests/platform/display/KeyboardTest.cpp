/*
 * Compares SDL key symbols with the numeric key codes that keyboard listeners receive, using a
 * table of pairs.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/Keyboard.h"

using namespace platform;

TEST(Keyboard, SdlKeysMapToClassicCodes) {
    const struct {
        SDL_Keycode sdl;
        int code;
    } cases[] = {
        {SDLK_a, 65}, {SDLK_d, 68}, {SDLK_p, 80}, {SDLK_s, 83}, {SDLK_w, 87}, {SDLK_z, 90},
        {SDLK_0, 48}, {SDLK_9, 57}, {SDLK_LEFT, 37}, {SDLK_UP, 38}, {SDLK_RIGHT, 39}, {SDLK_DOWN, 40},
        {SDLK_SPACE, 32}, {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_ESCAPE, 27}, {SDLK_LSHIFT, 16},
        {SDLK_RSHIFT, 16}, {SDLK_LCTRL, 17}, {SDLK_RALT, 18}, {SDLK_TAB, 9}, {SDLK_BACKSPACE, 8},
        {SDLK_DELETE, 46}, {SDLK_F1, 112}, {SDLK_F12, 123}, {SDLK_KP_0, 96}, {SDLK_KP_9, 105},
        {SDLK_MINUS, 189}, {SDLK_SLASH, 191}, {SDLK_QUOTE, 222}, {SDLK_LGUI, 0},
    };
    // Letters use their uppercase code: SDLK_a is 97 and becomes 65. Left and right Shift share
    // 16, both Enter keys share 13, and the left GUI key gives 0.
    for (const auto& c : cases) EXPECT_EQ(keyCodeFromSDL(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
}
