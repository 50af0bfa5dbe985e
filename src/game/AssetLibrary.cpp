#include "game/AssetLibrary.h"

#include "framework/asset/ImagePrefetch.h"
#include "game/game/GameAssets.h"
#include "game/general/MenuAssets.h"

namespace game {

AssetLibrary::AssetLibrary(double scale, const std::string& suffix) : assetScale(scale), _assetSizeSuffix(suffix) {}

AssetLibrary::~AssetLibrary() {
    if (gameAssets) gameAssets->loadCompleted.remove(this);
    if (menuAssets) menuAssets->loadCompleted.remove(this);
}

void AssetLibrary::prefetch(const std::string& suffix) {
    std::vector<std::string> images = GameAssets::imagePaths(suffix);
    for (const std::string& image : MenuAssets::imagePaths()) images.push_back(image);
    qw::ImagePrefetch::start(images);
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
