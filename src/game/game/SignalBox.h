#pragma once
#include <string>

#include "game/game/interactives/TilePlacedInfo.h"
#include "platform/Geometry.h"
#include "platform/Signal.h"

namespace game {

// The signal hub of one level: systems and views of a level talk only through it.
// No listener is added with a priority, so every signal runs its newest listener first.
class SignalBox {
public:
    SignalBox();
    virtual ~SignalBox() = default;
    SignalBox(const SignalBox&) = delete;
    SignalBox& operator=(const SignalBox&) = delete;

    virtual void addSignals();
    // Removes every listener of every signal, pending once-listeners included.
    virtual void destroy();

    platform::Signal2<int, int> changedPauseMenuButtonByKeys;   // column, row
    platform::Signal2<int, int> pauseMenuButtonPressedByKeys;   // column, row
    platform::Signal2<platform::Point, bool> pickedUpTile;      // cell, with the mouse
    platform::Signal2<platform::Point, TilePlacedInfo> placedTile;
    platform::Signal1<std::string> characterDied;               // letter of the fatal tile
    platform::Signal0 levelCompleted;
    platform::Signal2<int, int> switchedATile;
    platform::Signal2<int, int> activatedASwitch;
    platform::Signal2<int, int> activatedAFloorSwitch;
    platform::Signal1<int> characterDepthChanged;  // 0 new row, -1 setting off up, 1 down
    platform::Signal0 pauseClicked;
    platform::Signal0 uiLevelSelectClicked;
    platform::Signal0 uiNextLevelClicked;
    platform::Signal0 uiLevelRestartClicked;
    platform::Signal0 characterPowerUpStarted;
    platform::Signal0 characterPowerUpFinished;
    platform::Signal0 characterEnteringTeleport;
    platform::Signal0 characterExitingTeleport;
    platform::Signal0 characterTeleportExitComplete;
    platform::Signal0 deathAnimationComplete;
    platform::Signal0 clearAnimationComplete;
    platform::Signal2<int, int> tutorialActionPressed;
    platform::Signal0 tutorialComplete;
    platform::Signal2<int, int> timerActivated;
    platform::Signal0 startedGame;
};

}  // namespace game
