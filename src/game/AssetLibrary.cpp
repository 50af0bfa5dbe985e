/*
 * Owns the two image sets and turns their separate completions into one loadCompleted signal. A
 * request creates the sets, update() steps them, and the signal goes out once both report
 * complete. prefetch() needs no library object; it only queues decoding of the images, so that
 * work can begin before the sets exist.
 */
#include "game/AssetLibrary.h"

#include <algorithm>

#include "game/game/GameAssets.h"
#include "game/general/MenuAssets.h"

namespace game {

AssetLibrary::AssetLibrary(double scale, const std::string& suffix) : assetScale(scale), _assetSizeSuffix(suffix) {}

AssetLibrary::~AssetLibrary() {
    // The callbacks capture this, so they come off before the object goes.
    if (gameAssets) gameAssets->loadCompleted.remove(this);
    if (menuAssets) menuAssets->loadCompleted.remove(this);
}

void AssetLibrary::prefetch(const std::string& suffix, const qw::ImagePrefetch::Decoder& decoder) {
    // The level and menu sets step side by side; their images are wanted in that interleaved
    // order. The one decode that takes longer than all the others together starts first, on a
    // decoder of its own.
    const std::vector<std::string> level = GameAssets::imagePaths(suffix);
    const std::vector<std::string> menu = MenuAssets::imagePaths();
    std::vector<std::string> images;
    // Three level images and one menu image give L0, M0, L1, L2: the longer list runs on alone.
    for (std::size_t i = 0; i < std::max(level.size(), menu.size()); ++i) {
        if (i < level.size()) images.push_back(level[i]);
        if (i < menu.size()) images.push_back(menu[i]);
    }
    const auto largest = std::max_element(images.begin(), images.end(), [](const std::string& a, const std::string& b) {
        return qw::ImagePrefetch::fileSize(a) < qw::ImagePrefetch::fileSize(b);
    });
    // Moves the largest file to the front and keeps the others in order: a, b, C, d becomes C, a,
    // b, d. An empty list is skipped, as largest + 1 would pass its end.
    if (largest != images.end()) std::rotate(images.begin(), largest, largest + 1);
    qw::ImagePrefetch::start(images, decoder);
}

void AssetLibrary::loadAssetsForScreen(const std::string&) {
    loadGameAssets();
    loadMenuAssets();
}

void AssetLibrary::loadGameAssets() {
    if (gameAssets) {
        loadCompleted.dispatch();
        return;
    }
    gameAssets = std::make_unique<GameAssets>(_assetSizeSuffix);
    gameAssets->loadCompleted.add([this] { onGameAssetsLoaded(); }, this);
}

void AssetLibrary::loadMenuAssets() {
    if (menuAssets) {
        loadCompleted.dispatch();
        return;
    }
    menuAssets = std::make_unique<MenuAssets>();
    menuAssets->loadCompleted.add([this] { onGameAssetsLoaded(); }, this);
}

void AssetLibrary::onGameAssetsLoaded() {
    // Both sets report here; the first to finish finds the other incomplete and sends nothing.
    if (menuAssets && menuAssets->isLoadComplete && gameAssets && gameAssets->isLoadComplete) loadCompleted.dispatch();
}

void AssetLibrary::update() {
    if (gameAssets) gameAssets->update();
    if (menuAssets) menuAssets->update();
}

void AssetLibrary::destroyGameAssets() {
    if (!gameAssets) return;
    gameAssets->destroy();
    gameAssets.reset();
}

void AssetLibrary::destroyMenuAssets() {
    if (!menuAssets) return;
    menuAssets->destroy();
    menuAssets.reset();
}

}  // namespace game
