/*
 * Builds and empties a level's signal hub; listening and dispatching happen directly on its public
 * members.
 */
#include "game/game/SignalBox.h"

namespace game {

// Called from a constructor, this runs the version of this class even when a subclass overrides
// it.
SignalBox::SignalBox() { addSignals(); }

// The signals are members, created with the hub and without listeners.
void SignalBox::addSignals() {}

// The signals stay usable afterwards but reach nobody. A signal added to the hub needs its line
// here too, or its listeners would outlive the teardown.
void SignalBox::destroy() {
    changedPauseMenuButtonByKeys.removeAll();
    pauseMenuButtonPressedByKeys.removeAll();
    pickedUpTile.removeAll();
    placedTile.removeAll();
    characterDied.removeAll();
    levelCompleted.removeAll();
    switchedATile.removeAll();
    activatedASwitch.removeAll();
    activatedAFloorSwitch.removeAll();
    characterDepthChanged.removeAll();
    pauseClicked.removeAll();
    uiLevelSelectClicked.removeAll();
    uiNextLevelClicked.removeAll();
    uiLevelRestartClicked.removeAll();
    characterPowerUpStarted.removeAll();
    characterPowerUpFinished.removeAll();
    characterEnteringTeleport.removeAll();
    characterExitingTeleport.removeAll();
    characterTeleportExitComplete.removeAll();
    deathAnimationComplete.removeAll();
    clearAnimationComplete.removeAll();
    tutorialActionPressed.removeAll();
    tutorialComplete.removeAll();
    timerActivated.removeAll();
    startedGame.removeAll();
}

}  // namespace game
