/*
 * Carries a screen switch from request to display. startTransition() either starts the curtain or
 * goes straight on; both ways meet in onTransitionInComplete(), which drops the backdrop when play
 * is next and hands over to the framework. makeNext() then builds the screen by name, and
 * startTransitionOut() takes the curtain away. The curtain draws with a menu sheet, so it depends
 * on the asset library having loaded.
 */
#include "game/ContentSystem.h"

#include <stdexcept>

#include "framework/display/drawtiles/QWTilesheet.h"
#include "framework/utils/SafeRelease.h"
#include "game/AssetLibrary.h"
#include "game/ContentScreenName.h"
#include "game/general/MenuAssets.h"
#include "game/general/MenuBG.h"
#include "game/general/MousePointer.h"
#include "game/general/Transition.h"
#include "game/screens/GameScreen.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/LevelSelectScreen.h"

namespace game {

ContentSystem::ContentSystem()
    : qw::QWContentSystem(
          std::make_unique<AssetLibrary>(AssetLibrary::LEVEL_ART_SCALE, AssetLibrary::LEVEL_ART_SUFFIX)) {
    _transition = std::make_unique<Transition>();
}

ContentSystem::~ContentSystem() {
    if (_transition) _transition->inComplete.remove(this);
    removeMenuBG();
}

// The cast holds because the constructor hands the base class an AssetLibrary.
AssetLibrary& ContentSystem::library() const { return static_cast<AssetLibrary&>(*_assetLibrary); }

// Home to levelSelect and game to home go without the curtain; home to game and levelSelect to
// game use it.
bool ContentSystem::usesCurtain(const std::string& current, const std::string& next) {
    if (current == ContentScreenName::HOME) return next == ContentScreenName::GAME;
    return next != ContentScreenName::HOME;
}

void ContentSystem::update() {
    _transition->update();
    // Tested after the curtain's step, because that step can complete the transition and remove
    // the backdrop.
    if (_menuBG) _menuBG->update();
    qw::QWContentSystem::update();
}

void ContentSystem::startTransition() {
    if (!usesCurtain(_currentScreenName, _nextScreenName)) {
        // Without a curtain the switch goes on within this same call.
        onTransitionInComplete();
        return;
    }
    MenuAssets* menus = library().menuAssets.get();
    // Only the first request comes before the menu sheets, and the game always asks for "home".
    if (menus == nullptr || !menus->titleTileSheet)
        throw std::logic_error("ContentSystem: the first screen must be \"home\", not \"" + _nextScreenName + "\"");
    _transition->setTileSheet(*menus->titleTileSheet);
    // A one-shot listener, so each curtained switch adds its own and none piles up.
    _transition->inComplete.addOnce([this] { onTransitionInComplete(); }, this);
    _transition->startIn();
}

void ContentSystem::onTransitionInComplete() {
    // Every switch into play uses the curtain, so the backdrop goes only once the curtain is in.
    if (_nextScreenName == ContentScreenName::GAME) removeMenuBG();
    qw::QWContentSystem::onTransitionInComplete();
}

void ContentSystem::makeNext() {
    AssetLibrary& lib = library();
    std::unique_ptr<qw::QWContentScreen> screen;
    if (_nextScreenName == ContentScreenName::HOME) screen = std::make_unique<HomeScreen>(lib);
    else if (_nextScreenName == ContentScreenName::GAME) screen = std::make_unique<GameScreen>(lib);
    else if (_nextScreenName == ContentScreenName::LEVEL_SELECT) screen = std::make_unique<LevelSelectScreen>(lib);
    else throw std::invalid_argument("ContentSystem: no screen is called \"" + _nextScreenName + "\"");
    // An unknown name has thrown by now, so the framework is handed a real screen. The order from
    // here on matters: the pointer is raised over the new screen, and the curtain is raised last
    // so that it covers what was just added.
    gotoNext(std::move(screen));
    if (MousePointer* pointer = MousePointer::access()) pointer->bringToFront();
    if (_nextScreenName == ContentScreenName::HOME || _nextScreenName == ContentScreenName::LEVEL_SELECT) makeMenuBG();
    _transition->bringToFront();
}

void ContentSystem::startTransitionOut() { _transition->startOut(); }

void ContentSystem::makeMenuBG() {
    if (_menuBG) {
        _menuBG->resetLayerIndexes(_currentScreenName == ContentScreenName::HOME);
        return;
    }
    MenuAssets& menus = *library().menuAssets;
    _menuBG = std::make_unique<MenuBG>(*menus.menuTileSheet, *menus.titleTileSheet,
                                       _nextScreenName == ContentScreenName::HOME);
}

void ContentSystem::removeMenuBG() {
    if (!_menuBG) return;
    _menuBG->destroy();
    // The curtain's update may be on the stack, not the backdrop's; released after the frame all the same.
    qw::SafeRelease::release(std::move(_menuBG));
}

}  // namespace game
