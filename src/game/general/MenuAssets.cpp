/*
 * Loads two sprite sheets through a queue of four steps, which update moves forward. Each build
 * step uses the reader that the read step before it created, so the order in which the tasks are
 * added must stay as it is. When the queue reports its end, the result is published through a flag
 * and a signal.
 */
#include "game/general/MenuAssets.h"

#include "framework/asset/SheetReader.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "framework/task/TaskAutomator.h"

namespace game {

MenuAssets::MenuAssets() {
    _taskAutomator = std::make_unique<qw::TaskAutomator>();
    // The tasks capture this, so they are valid only as long as this object, which owns the queue.
    _taskAutomator->addTask([this] { getTitleAssets(); });
    _taskAutomator->addTask([this] { makeTitleTileSheet(); });
    _taskAutomator->addTask([this] { getMenuAssets(); });
    _taskAutomator->addTask([this] { makeMenuTileSheet(); });
    addEventHandling();
}

MenuAssets::~MenuAssets() = default;

std::vector<std::string> MenuAssets::imagePaths() {
    return {std::string(TITLE_SHEET) + ".png", std::string(MENU_SHEET) + ".png"};
}

void MenuAssets::getTitleAssets() {
    _titleSpriteSheet = std::make_unique<qw::SheetReader>(TITLE_SHEET);
    _titleSpriteSheet->read();
}

void MenuAssets::makeTitleTileSheet() {
    titleTileSheet = _titleSpriteSheet->build();
    // The reader is needed only between its two steps and is dropped once the sheet is built.
    _titleSpriteSheet.reset();
}

void MenuAssets::getMenuAssets() {
    _menuSpriteSheet = std::make_unique<qw::SheetReader>(MENU_SHEET);
    _menuSpriteSheet->read();
}

void MenuAssets::makeMenuTileSheet() {
    menuTileSheet = _menuSpriteSheet->build();
    _menuSpriteSheet.reset();
}

void MenuAssets::addEventHandling() {
    _taskAutomator->allTasksCompleted.addOnce([this] { onAllTasksComplete(); }, this);
}

void MenuAssets::onAllTasksComplete() {
    // The flag is set first, so a listener that checks it during the signal already sees true.
    isLoadComplete = true;
    loadCompleted.dispatch();
}

void MenuAssets::removeEventHandling() { loadCompleted.removeAll(); }

void MenuAssets::update() { _taskAutomator->update(); }

void MenuAssets::destroy() {
    _taskAutomator->destroy();
    // The menu sheet is still null if the queue was stopped before its build step.
    if (menuTileSheet) menuTileSheet->destroy();
    menuTileSheet.reset();
}

}  // namespace game
