#include "game/screens/HomeScreen.h"

#include "game/AssetLibrary.h"
#include "game/ContentScreenName.h"
#include "game/StarCounter.h"
#include "game/game/GameAssets.h"
#include "game/game/level/CurrentLevel.h"
#include "game/general/MenuAssets.h"
#include "game/screens/home/HomeInputSystem.h"
#include "game/screens/home/HomeSignalBox.h"
#include "game/screens/home/HomeView.h"
#include "game/screens/levelselect/LevelSelectData.h"
#include "game/stats/StatsManager.h"

namespace game {

HomeScreen::HomeScreen(AssetLibrary& assetLibrary) : _assetLibrary(assetLibrary) {
    StatsManager::trackEvent("screen-home", "", "Home Screen");
}

HomeScreen::~HomeScreen() { destroy(); }

void HomeScreen::makeContent() {
    _signalBox = std::make_unique<HomeSignalBox>();
    _homeView = std::make_unique<HomeView>(*_assetLibrary.menuAssets->titleTileSheet,
                                           *_assetLibrary.gameAssets->gameUiTileSheet, *_signalBox);
    _homeView->animateOutComplete.addOnce([this] { onPlayClick(); }, this);
    _homeInputSystem = std::make_unique<HomeInputSystem>(*_signalBox);
    setupCompleted.dispatch();
}

void HomeScreen::update() {
    if (_destroyed || !_homeView) return;
    _homeInputSystem->update();
    _homeView->update();
    if (!_complete) return;
    // Built only to recount the stars from the save, at the moment of leaving.
    const int levelCount = LevelSelectData(0).levelCount();
    // The last level played comes from the save: never start a level the file does not hold.
    if (CurrentLevel::get_index() < 0 || CurrentLevel::get_index() >= levelCount) CurrentLevel::set_index(0);
    // On the way to the level select the screen is destroyed inside this dispatch (the content
    // system frees it after the frame): nothing of it is touched afterwards.
    nextScreenChosen.dispatch(StarCounter::collectedStarCount != 0 ? ContentScreenName::LEVEL_SELECT
                                                                  : ContentScreenName::GAME,
                              {});
}

void HomeScreen::onPlayClick() { _complete = true; }

void HomeScreen::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    if (_signalBox) _signalBox->destroy();
    if (_homeInputSystem) _homeInputSystem->destroy();
    if (_homeView) _homeView->destroy();
    QWContentScreen::destroy();
}

}  // namespace game
