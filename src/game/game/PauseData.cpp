/*
 * Returns the pause flags to a level's opening state.
 */
#include "game/game/PauseData.h"

namespace game {

void PauseData::restart() {
    isPaused = false;
    isPreGamePaused = true;
    isTutorialPaused = false;
    overButton = false;
}

}  // namespace game
