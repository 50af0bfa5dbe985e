/*
 * Switches fast-forward off and forgets the mouse state behind it.
 */
#include "game/game/fastforward/FastForwardData.h"

namespace game {

void FastForwardData::restart() {
    isActive = false;
    activatedByMouse = false;
    overButton = false;
}

}  // namespace game
