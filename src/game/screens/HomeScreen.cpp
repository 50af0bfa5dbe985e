#include "game/screens/HomeScreen.h"

#include <cstring>

#include "framework/user/QWUserData.h"
#include "game/ContentScreenName.h"
#include "game/screens/levelselect/LevelSelectData.h"
#include "game/stats/StatsManager.h"

namespace game {

HomeScreen::HomeScreen(AssetLibrary& library) : _library(library) {
    StatsManager::trackEvent("screen-home", "", "Home Screen");
}

void HomeScreen::makeContent() { setupCompleted.dispatch(); }

void HomeScreen::update() {
    if (_complete) return;
    _complete = true;
    // Built for its recount of the stars from the save: the results panel's star gate reads it.
    LevelSelectData recount(0);
    nextScreenChosen.dispatch(hasCollectedStars() ? ContentScreenName::LEVEL_SELECT : ContentScreenName::GAME, {});
}

bool HomeScreen::hasCollectedStars() {
    const pugi::xml_node levels = qw::QWUserData::getXml().first_child().child("levels");
    for (const pugi::xml_node level : levels.children("level"))
        if (std::strcmp(level.attribute("cleared").value(), "true") == 0) return true;
    return false;
}

}  // namespace game
