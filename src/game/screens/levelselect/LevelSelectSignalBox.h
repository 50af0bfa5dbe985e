#pragma once
// The signals through which the level select's input, rules and view talk.
#include "platform/Signal.h"

namespace game {

class LevelSelectSignalBox {
public:
    LevelSelectSignalBox();
    virtual ~LevelSelectSignalBox() = default;
    LevelSelectSignalBox(const LevelSelectSignalBox&) = delete;
    LevelSelectSignalBox& operator=(const LevelSelectSignalBox&) = delete;

    // Removes every listener of every signal.
    virtual void destroy();

    platform::Signal1<int> changeLevelArrowPressed;       // -1 previous level, +1 next level
    platform::Signal1<int> changeLevelGroupArrowPressed;  // -1 group below, +1 group above
    platform::Signal1<int> levelPipClicked;               // level within the group, 0 to 9
    platform::Signal0 playButtonActivated;
    platform::Signal1<int> levelChanged;                  // direction of the step
    platform::Signal1<int> groupChanged;                  // direction of the group change
    platform::Signal0 pressedMenu;
    platform::Signal1<int> pressedDirection;              // -1 up, +1 down; only while the settings are open
    platform::Signal0 menuActionPressed;
    platform::Signal0 quitButtonActivated;

protected:
    virtual void addSignals() {}
};

}  // namespace game
