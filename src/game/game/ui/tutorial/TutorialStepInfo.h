#pragma once
#include <optional>
#include <string>

namespace game {

// One step of a tutorial: its bubble text, what makes it active and what clears it.
struct TutorialStepInfo {
    TutorialStepInfo() = default;
    TutorialStepInfo(std::string text, std::optional<std::string> trigger, int triggerX, int triggerY,
                     std::optional<std::string> completeAction, int completeX, int completeY, int bubbleX,
                     int bubbleY, bool targetPlayer, bool mouseAllowed, bool pausePlayer, bool useActionBubble,
                     std::optional<std::string> altKeyboard, std::optional<std::string> altJoypad,
                     std::optional<std::string> altDesktop);

    std::string text;
    std::optional<std::string> trigger;  // "DEFAULT" or "REACHED_SQUARE"; none never activates by itself
    int triggerX = 0;
    int triggerY = 0;
    std::optional<std::string> completeAction;  // "DEFAULT", "CLICK_GRID", "TILE_PLACE", "TIMER_ACTIVATE", "REACHED_SQUARE"
    int completeX = 0;
    int completeY = 0;
    int bubbleX = 0;
    int bubbleY = 0;
    bool targetPlayer = false;
    bool active = false;
    bool completed = false;
    bool mouseAllowed = true;  // the player may act on the grid during this step
    bool pausePlayer = true;   // while active, the character and the level time are held
    bool useActionBubble = false;
    std::optional<std::string> altKeyboard;
    std::optional<std::string> altJoypad;
    std::optional<std::string> altDesktop;
};

}  // namespace game
