#pragma once

namespace game {

// One tutorial step as the input rules see it.
struct TutorialStepInfo {
    bool mouseAllowed = true;  // the player may act on the grid during this step
};

}  // namespace game
