#include "game/screens/GameScreen.h"

#include <string>

#include "framework/user/QWUserData.h"
#include "game/game/level/CurrentLevel.h"

namespace game {

GameScreen::GameScreen(AssetLibrary& library) : _library(library) {
    pugi::xml_node levels = qw::QWUserData::getXml().first_child().child("levels");
    if (!levels.attribute("lastplayed")) levels.append_attribute("lastplayed");
    levels.attribute("lastplayed").set_value(std::to_string(CurrentLevel::get_index()).c_str());
    qw::QWUserData::saveData();
}

void GameScreen::update() {
    if (++_frames == SETUP_FRAMES) setupCompleted.dispatch();
}

}  // namespace game
