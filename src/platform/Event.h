#pragma once
// Display-list events: a type name plus the fields the game reads.
#include <string>

namespace platform {

class DisplayObject;

namespace EventType {
inline constexpr const char* ENTER_FRAME = "enterFrame";
inline constexpr const char* RESIZE = "resize";
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* FULL_SCREEN = "fullScreen";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* KEY_UP = "keyUp";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
inline constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
inline constexpr const char* CLICK = "click";
inline constexpr const char* MOUSE_OVER = "mouseOver";
inline constexpr const char* MOUSE_OUT = "mouseOut";
}  // namespace EventType

struct Event {
    std::string type;
    bool bubbles = false;
    DisplayObject* target = nullptr;         // the object the event was dispatched to
    DisplayObject* currentTarget = nullptr;  // the object whose listener runs now

    explicit Event(std::string t, bool bubbles_ = false) : type(std::move(t)), bubbles(bubbles_) {}
    virtual ~Event() = default;
};

// Key codes use the classic numbering: A-Z 65-90, 0-9 48-57, arrows LEFT 37 UP 38 RIGHT 39 DOWN 40,
// ENTER 13, ESCAPE 27, SPACE 32, SHIFT 16, CONTROL 17, TAB 9, BACKSPACE 8, F1-F12 112-123 (see Keyboard.h).
struct KeyboardEvent : Event {
    int keyCode = 0;
    unsigned charCode = 0;
    KeyboardEvent(std::string t, int keyCode_, unsigned charCode_ = 0)
        : Event(std::move(t), true), keyCode(keyCode_), charCode(charCode_) {}
};

// Positions in stage pixels; local ones in the current target's own space.
struct MouseEvent : Event {
    double stageX = 0, stageY = 0;
    double localX = 0, localY = 0;
    bool buttonDown = false;
    MouseEvent(std::string t, double sx, double sy, bool bubbles_ = true)
        : Event(std::move(t), bubbles_), stageX(sx), stageY(sy) {}
};

}  // namespace platform
