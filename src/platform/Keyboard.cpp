/*
 * Maps SDL keycodes to the game's key codes without keeping any state. Runs that are consecutive
 * in both numberings are shifted by arithmetic first, and the remaining keys go through a switch.
 * Several SDL keys may share one code, so the mapping can't be reversed.
 */
#include "platform/Keyboard.h"

#include <SDL.h>

namespace platform {

int keyCodeFromSDL(int sdlKeycode) {
    const SDL_Keycode k = sdlKeycode;
    // SDL names letter keys by their lowercase characters: SDLK_c is 2 past SDLK_a, giving 65 + 2
    // = 67.
    if (k >= SDLK_a && k <= SDLK_z) return Keyboard::A + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return Keyboard::NUMBER_0 + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return Keyboard::F1 + (k - SDLK_F1);
    // Needs its own range because SDL's F13 doesn't follow directly on F12; the results 124 to 126
    // do continue from F12's 123.
    if (k >= SDLK_F13 && k <= SDLK_F15) return 124 + (k - SDLK_F13);
    // SDL places keypad 0 after 9, so only 1 to 9 form a run here and 0 is handled in the switch.
    // Keypad 3 gives 96 + 1 + 2 = 99.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return Keyboard::NUMPAD_0 + 1 + (k - SDLK_KP_1);
    switch (k) {
        case SDLK_BACKSPACE: return Keyboard::BACKSPACE;
        case SDLK_TAB: return Keyboard::TAB;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return Keyboard::ENTER;
        // Left and right modifiers merge into one code, so a listener can't tell which side was
        // pressed or released.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return Keyboard::SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return Keyboard::CONTROL;
        case SDLK_LALT:
        case SDLK_RALT: return Keyboard::ALT;
        case SDLK_PAUSE: return 19;
        case SDLK_CAPSLOCK: return Keyboard::CAPS_LOCK;
        case SDLK_ESCAPE: return Keyboard::ESCAPE;
        case SDLK_SPACE: return Keyboard::SPACE;
        case SDLK_PAGEUP: return Keyboard::PAGE_UP;
        case SDLK_PAGEDOWN: return Keyboard::PAGE_DOWN;
        case SDLK_END: return Keyboard::END;
        case SDLK_HOME: return Keyboard::HOME;
        case SDLK_LEFT: return Keyboard::LEFT;
        case SDLK_UP: return Keyboard::UP;
        case SDLK_RIGHT: return Keyboard::RIGHT;
        case SDLK_DOWN: return Keyboard::DOWN;
        case SDLK_INSERT: return Keyboard::INSERT;
        case SDLK_DELETE: return Keyboard::DELETE;
        case SDLK_KP_0: return Keyboard::NUMPAD_0;
        case SDLK_KP_MULTIPLY: return 106;
        case SDLK_KP_PLUS: return 107;
        case SDLK_KP_MINUS: return 109;
        case SDLK_KP_PERIOD: return 110;
        case SDLK_KP_DIVIDE: return 111;
        case SDLK_NUMLOCKCLEAR: return 144;
        case SDLK_SCROLLLOCK: return 145;
        case SDLK_SEMICOLON: return 186;
        case SDLK_EQUALS: return 187;
        case SDLK_COMMA: return 188;
        case SDLK_MINUS: return 189;
        case SDLK_PERIOD: return 190;
        case SDLK_SLASH: return 191;
        case SDLK_BACKQUOTE: return 192;
        case SDLK_LEFTBRACKET: return 219;
        case SDLK_BACKSLASH: return 220;
        case SDLK_RIGHTBRACKET: return 221;
        case SDLK_QUOTE: return 222;
        default: return 0;
    }
}

}  // namespace platform
