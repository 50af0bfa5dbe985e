/*
 * Connects level data, logic, input and view through one shared signal box and runs them every
 * frame. Choosing a level ends in two stages: the view's out animation finishes and the choice is
 * recorded, then update sees the flag and asks for the game screen. After destroy, update does
 * nothing.
 */
#include "game/screens/LevelSelectScreen.h"

#include "game/AssetLibrary.h"
#include "game/ContentScreenName.h"
#include "game/game/GameAssets.h"
#include "game/game/level/CurrentLevel.h"
#include "game/general/MenuAssets.h"
#include "game/screens/levelselect/LevelSelectData.h"
#include "game/screens/levelselect/LevelSelectInputSystem.h"
#include "game/screens/levelselect/LevelSelectSignalBox.h"
#include "game/screens/levelselect/LevelSelectSystem.h"
#include "game/screens/levelselect/LevelSelectView.h"
#include "game/stats/StatsManager.h"

namespace game {

LevelSelectScreen::LevelSelectScreen(AssetLibrary& assetLibrary) : _assetLibrary(assetLibrary) {
    StatsManager::trackEvent("screen-level-select", "", "Level Select");
}

LevelSelectScreen::~LevelSelectScreen() { destroy(); }

void LevelSelectScreen::makeContent() {
    // The signal box and the data come first because the objects below take them by reference.
    _levelSelectSignalBox = std::make_unique<LevelSelectSignalBox>();
    _levelSelectData = std::make_unique<LevelSelectData>(CurrentLevel::get_index());
    _levelSelectSystem = std::make_unique<LevelSelectSystem>(*_levelSelectData, *_levelSelectSignalBox);
    _levelSelectInputSystem = std::make_unique<LevelSelectInputSystem>(*_levelSelectData, *_levelSelectSignalBox);
    _levelSelectView = std::make_unique<LevelSelectView>(*_assetLibrary.menuAssets->menuTileSheet, *_levelSelectData,
                                                         *_levelSelectSignalBox,
                                                         *_assetLibrary.gameAssets->gameUiTileSheet);
    _levelSelectView->animateOutComplete.addOnce([this] { onLevelSelectClick(); }, this);
    setupCompleted.dispatch();
}

void LevelSelectScreen::update() {
    if (_destroyed || !_levelSelectView) return;
    _levelSelectSystem->update();
    _levelSelectView->update();
    _levelSelectInputSystem->update();
    // Kept as the last step, since a listener may destroy this screen during the dispatch. The
    // flag is not cleared, so the request repeats on each update until the screen is destroyed.
    if (_complete) nextScreenChosen.dispatch(ContentScreenName::GAME, {});
}

void LevelSelectScreen::onLevelSelectClick() {
    // Called from the view's own signal, so it only records the level and its group; the change of
    // screen is left to update.
    CurrentLevel::set_index(_levelSelectData->selectedLevelIndex());
    _complete = true;
    CurrentLevel::levelGroup = _levelSelectData->currentLevelGroupIndex;
}

void LevelSelectScreen::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    if (_levelSelectSignalBox) _levelSelectSignalBox->destroy();
    if (_levelSelectSystem) _levelSelectSystem->destroy();
    if (_levelSelectView) _levelSelectView->destroy();
    if (_levelSelectInputSystem) _levelSelectInputSystem->destroy();
    QWContentScreen::destroy();
}

}  // namespace game
