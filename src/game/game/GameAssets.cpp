/*
 * Queues a read task and a build task for each sheet and lets update work through the queue. The
 * reader made by the first task stays in its slot until the second turns it into the sheet and
 * frees it. When the queue is done, the load flag is set and listeners are told.
 */
#include "game/game/GameAssets.h"

#include "framework/asset/SheetReader.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "framework/task/TaskAutomator.h"

namespace game {

GameAssets::GameAssets(const std::string& suffix) : _suffix(suffix) {
    _taskAutomator = std::make_unique<qw::TaskAutomator>();
    const std::vector<std::string> paths = sheetPaths(_suffix);
    // Matched to sheetPaths by index, so a path added or moved there needs the same change here.
    std::unique_ptr<qw::QWTilesheet>* targets[] = {&cutSceneSheet, &fontTileSheet,         &bgTileSheet,
                                                   &holeTileSheet, &interactivesTileSheet, &gameUiTileSheet};
    for (std::size_t i = 0; i < paths.size(); ++i) addSheet(paths[i], *targets[i]);
    _taskAutomator->allTasksCompleted.addOnce([this] { onAllTasksComplete(); }, this);
}

GameAssets::~GameAssets() = default;

std::vector<std::string> GameAssets::sheetPaths(const std::string& suffix) {
    return {"spritesheets/cutScenes",          "spritesheets/bitmapFont",
            "spritesheets/BG" + suffix,         "spritesheets/Mouths" + suffix,
            "spritesheets/Interactives" + suffix, "spritesheets/GameUI"};
}

std::vector<std::string> GameAssets::imagePaths(const std::string& suffix) {
    std::vector<std::string> images;
    for (const std::string& sheet : sheetPaths(suffix)) images.push_back(sheet + ".png");
    return images;
}

void GameAssets::addSheet(const std::string& path, std::unique_ptr<qw::QWTilesheet>& target) {
    // The tasks capture the index, because _readers grows with each sheet and may move its
    // elements. The target can be a reference, being a member of this object.
    const std::size_t index = _readers.size();
    _readers.emplace_back();
    _taskAutomator->addTask([this, index, path] {
        std::unique_ptr<qw::SheetReader>& reader = _readers[index];
        reader = std::make_unique<qw::SheetReader>(path);
        reader->read();
    });
    _taskAutomator->addTask([this, index, &target] {
        std::unique_ptr<qw::SheetReader>& reader = _readers[index];
        target = reader->build();
        reader.reset();
    });
}

void GameAssets::onAllTasksComplete() {
    isLoadComplete = true;
    loadCompleted.dispatch();
}

void GameAssets::update() { _taskAutomator->update(); }

void GameAssets::destroy() {
    _taskAutomator->destroy();
    for (auto* sheet : {&bgTileSheet, &holeTileSheet, &interactivesTileSheet, &gameUiTileSheet}) {
        // A sheet is still null when destroy comes before its build step.
        if (*sheet) (*sheet)->destroy();
        sheet->reset();
    }
}

}  // namespace game
