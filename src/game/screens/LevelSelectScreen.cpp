#include "game/screens/LevelSelectScreen.h"

#include "game/ContentScreenName.h"
#include "game/stats/StatsManager.h"

namespace game {

LevelSelectScreen::LevelSelectScreen(AssetLibrary& library) : _library(library) {
    StatsManager::trackEvent("screen-level-select", "", "Level Select");
}

void LevelSelectScreen::makeContent() { setupCompleted.dispatch(); }

void LevelSelectScreen::update() {
    if (_complete) return;
    _complete = true;
    nextScreenChosen.dispatch(ContentScreenName::GAME, {});
}

}  // namespace game
