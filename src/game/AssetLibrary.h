#pragma once
// The game's asset library: the level sheets and the menu sheets, both created on the first
// request and kept for the rest of the run. Every screen gets both sets; the first load takes
// thirteen frames, every later request is answered at once.
#include <memory>
#include <string>

#include "framework/asset/AbstractAssetLibrary.h"
#include "framework/asset/ImagePrefetch.h"

namespace game {

class GameAssets;
class MenuAssets;

class AssetLibrary : public qw::AbstractAssetLibrary {
public:
    // The level art the game loads: drawn at two thirds of design size, in files named with
    // this suffix. The start-up prefetch and the library read the same files through these.
    static constexpr double LEVEL_ART_SCALE = 0.66;
    static constexpr const char* LEVEL_ART_SUFFIX = "_twoThirds";

    // scale: size of the loaded level art relative to design units; suffix: file-name suffix of
    // that reduced art.
    explicit AssetLibrary(double scale, const std::string& suffix = "");
    ~AssetLibrary() override;

    // Starts decoding every image the first load reads, ahead of the frames that read them.
    static void prefetch(const std::string& suffix,
                         const qw::ImagePrefetch::Decoder& decoder = qw::ImagePrefetch::decode);

    void loadAssetsForScreen(const std::string& screenName) override;
    void update() override;
    virtual void loadGameAssets();
    virtual void loadMenuAssets();
    virtual void destroyGameAssets();
    virtual void destroyMenuAssets();
    virtual void onGameAssetsLoaded();

    const std::string& assetSizeSuffix() const { return _assetSizeSuffix; }

    std::unique_ptr<GameAssets> gameAssets;
    std::unique_ptr<MenuAssets> menuAssets;
    double assetScale;

private:
    std::string _assetSizeSuffix;
};

}  // namespace game
