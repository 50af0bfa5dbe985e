/*
 * Drops the listeners of all four signals at once, whichever object added them.
 */
#include "game/screens/home/HomeSignalBox.h"

namespace game {

HomeSignalBox::HomeSignalBox() { addSignals(); }

void HomeSignalBox::destroy() {
    pressedPlay.removeAll();
    pressedMenu.removeAll();
    pressedDirection.removeAll();
    menuActionPressed.removeAll();
}

}  // namespace game
