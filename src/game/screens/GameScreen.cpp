/*
 * Runs a GameSystem inside a content screen and decides what follows when it reports a game-over
 * code. The save is updated on construction, before any content exists; makeContent then creates
 * the system, subscribes to its signals and installs the function that update calls. Restarting
 * and moving on reuse the same system, while leaving only announces the name of the next screen.
 */
#include "game/screens/GameScreen.h"

#include <string>

#include "framework/user/QWUserData.h"
#include "game/AssetLibrary.h"
#include "game/ContentScreenName.h"
#include "game/game/GameAssets.h"
#include "game/game/GameSystem.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelFile.h"

namespace game {

GameScreen::GameScreen(AssetLibrary& library) : _assetLibrary(&library) {
    pugi::xml_node levels = qw::QWUserData::getXml().first_child().child("levels");
    // In pugixml a value set on a missing attribute is lost, so the attribute is created first.
    if (!levels.attribute("lastplayed")) levels.append_attribute("lastplayed");
    levels.attribute("lastplayed").set_value(std::to_string(CurrentLevel::get_index()).c_str());
    qw::QWUserData::saveData();
}

GameScreen::~GameScreen() { destroy(); }

void GameScreen::makeContent() {
    GameAssets& sheets = *_assetLibrary->gameAssets;
    _gameSystem = std::make_unique<GameSystem>(_assetLibrary->assetScale, *sheets.bgTileSheet, *sheets.holeTileSheet,
                                               *sheets.interactivesTileSheet, *sheets.gameUiTileSheet,
                                               *sheets.fontTileSheet, *sheets.cutSceneSheet);
    _gameSystem->gameOver.add([this](int code) { onGameOver(code); }, this);
    // Heard once only, so the screen reports ready a single time even if a restart completes a
    // setup again.
    _gameSystem->setupCompleted.addOnce([this] { onSetupComplete(); }, this);
    _updateFunction = [this] { updateGameplay(); };
}

void GameScreen::update() {
    if (_updateFunction) _updateFunction();
}

void GameScreen::updateGameplay() {
    if (_gameSystem) _gameSystem->update();
}

void GameScreen::onSetupComplete() { setupCompleted.dispatch(); }

void GameScreen::onGameOver(int code) {
    switch (code) {
        case GameSystem::RESTART: restart(); break;
        case GameSystem::NEXT_LEVEL: {
            // After the last level there is no next one: back to level select.
            const int count = LevelFile::levelCount(*LevelFile::read());
            // Indexes start at 0: with 30 levels, index 29 gives 30 >= 30 and leaves, while 28
            // moves on to 29.
            if (CurrentLevel::get_index() + 1 >= count) {
                nextScreenChosen.dispatch(ContentScreenName::LEVEL_SELECT, {});
                return;
            }
            // The index moves before the restart, so whatever reads CurrentLevel during it finds
            // the new level.
            CurrentLevel::set_index(CurrentLevel::get_index() + 1);
            _gameSystem->restart(true);
            break;
        }
        case GameSystem::LEVEL_SELECT: nextScreenChosen.dispatch(ContentScreenName::LEVEL_SELECT, {}); break;
        default: break;
    }
}

void GameScreen::restart() { _gameSystem->restart(false); }

// The level may be left from inside its own frame: it is ended here and freed with the screen,
// which the content system frees only after the frame.
void GameScreen::destroy() {
    // Makes the destructor's call harmless after an explicit destroy.
    if (_destroyed) return;
    _destroyed = true;
    _updateFunction = nullptr;
    if (_gameSystem) _gameSystem->destroy();
    qw::QWContentScreen::destroy();
}

}  // namespace game
