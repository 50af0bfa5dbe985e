/*
 * Sets up the signals and, on destroy(), empties each one so later dispatches reach no listener; a
 * signal added to the class needs a line there too.
 */
#include "game/screens/levelselect/LevelSelectSignalBox.h"

namespace game {

LevelSelectSignalBox::LevelSelectSignalBox() { addSignals(); }

void LevelSelectSignalBox::destroy() {
    changeLevelArrowPressed.removeAll();
    changeLevelGroupArrowPressed.removeAll();
    levelPipClicked.removeAll();
    playButtonActivated.removeAll();
    levelChanged.removeAll();
    groupChanged.removeAll();
    pressedMenu.removeAll();
    pressedDirection.removeAll();
    menuActionPressed.removeAll();
    quitButtonActivated.removeAll();
}

}  // namespace game
