#pragma once
// The animated backdrop of the menu screens: spinning clouds on a layer at the bottom of the
// root display container, corner blobs (and the credits band) on a layer above the screen. One
// backdrop serves home and level select; it is taken down on the way into a level.
#include <memory>

#include "platform/Sprite.h"

namespace qw {
class QWTilesheet;
class DrawTilesLayer;
}  // namespace qw

namespace game {

class AllCornerBlobViews;
class AllSpinningClouds;
class CreditsView;

class MenuBG {
public:
    // bubblesSheet: the menu sheet (blobs, credits); cloudsSheet: the title sheet (clouds).
    MenuBG(qw::QWTilesheet& bubblesSheet, qw::QWTilesheet& cloudsSheet, bool isHome);
    virtual ~MenuBG();
    MenuBG(const MenuBG&) = delete;
    MenuBG& operator=(const MenuBG&) = delete;

    virtual void addCreditsBG();
    virtual void removeCreditsBG();
    virtual void addEventHandling();
    virtual void removeEventHandling();
    virtual void makeDisplayLayer(qw::QWTilesheet& bubblesSheet, qw::QWTilesheet& cloudsSheet);
    virtual void render();
    virtual void update();
    virtual void destroy();
    virtual void onResize(platform::Event& event);
    // Clouds back to the bottom of the root container, blobs to the top.
    virtual void resetLayerIndexes(bool isHome);

    platform::Sprite* bubblesRenderSprite() const { return _bubblesRenderSprite.get(); }
    platform::Sprite* cloudsRenderSprite() const { return _cloudsRenderSprite.get(); }
    AllCornerBlobViews* cornerBlobs() const { return _allCornerBlobViews.get(); }
    AllSpinningClouds* clouds() const { return _allSpinningClouds.get(); }
    CreditsView* credits() const { return _creditsView.get(); }

private:
    std::unique_ptr<AllCornerBlobViews> _allCornerBlobViews;
    std::unique_ptr<platform::Sprite> _bubblesRenderSprite;
    std::unique_ptr<qw::DrawTilesLayer> _bubblesDisplayLayer;
    std::unique_ptr<AllSpinningClouds> _allSpinningClouds;
    std::unique_ptr<platform::Sprite> _cloudsRenderSprite;
    std::unique_ptr<qw::DrawTilesLayer> _cloudsDisplayLayer;
    std::unique_ptr<CreditsView> _creditsView;  // drawn above the blobs
    platform::ListenerId _resizeListener = 0;
};

}  // namespace game
