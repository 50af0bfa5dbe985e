#pragma once
// Key codes in the classic numbering the game's control map uses.
namespace platform {

namespace Keyboard {
inline constexpr int BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ALT = 18,
                     CAPS_LOCK = 20, ESCAPE = 27, SPACE = 32, PAGE_UP = 33, PAGE_DOWN = 34, END = 35,
                     HOME = 36, LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, INSERT = 45, DELETE = 46,
                     NUMBER_0 = 48, A = 65, Z = 90, NUMPAD_0 = 96, F1 = 112, F12 = 123;
}

// Translates an SDL key (SDL_Keycode) to the code above; 0 for keys the game has no code for.
int keyCodeFromSDL(int sdlKeycode);

}  // namespace platform
