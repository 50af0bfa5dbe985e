/*
 * Puts two render sprites on the stage root, the clouds' at the bottom and one on top for the
 * blobs and credits, each with its own tile layer. The layers must exist first, because the
 * animated objects are constructed on them. Each update moves the objects and then redraws both
 * layers, while a resize only lays the objects out again. destroy takes the sprites off the root,
 * but their memory stays until this object goes.
 */
#include "game/general/MenuBG.h"

#include <stdexcept>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/RootLayers.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "game/general/AllCornerBlobViews.h"
#include "game/general/AllSpinningClouds.h"
#include "game/general/CreditsView.h"
#include "platform/Stage.h"

namespace game {

namespace {
platform::Stage& stage() {
    platform::Stage* s = platform::Stage::current();
    // Throwing here lets callers use the result without a check of their own.
    if (s == nullptr) throw std::logic_error("MenuBG: no stage");
    return *s;
}

// Above the screen's own objects; the curtain, view mask and pointer stay above it.
void putOnTop(platform::DisplayObject& sprite) {
    stage().root().addChild(&sprite);
    // addChild has just covered the layers that belong above this sprite, so they are raised again
    // at once.
    qw::RootLayers::keepOnTop();
}

void leaveRoot(std::unique_ptr<platform::Sprite>& sprite) {
    if (!sprite) return;
    sprite->graphics().clear();
    // The sprite leaves the root but isn't freed, so the tile layer built on it can still refer to
    // it when that layer is destroyed afterwards.
    qw::RootLayers::remove(*sprite);
}
}  // namespace

MenuBG::MenuBG(qw::QWTilesheet& bubblesSheet, qw::QWTilesheet& cloudsSheet, bool isHome) {
    makeDisplayLayer(bubblesSheet, cloudsSheet);
    _allCornerBlobViews = std::make_unique<AllCornerBlobViews>(*_bubblesDisplayLayer);
    _allSpinningClouds = std::make_unique<AllSpinningClouds>(*_cloudsDisplayLayer);
    addCreditsBG();
    // On the home screen the band rises into view and cycles its lines.
    if (isHome) _creditsView->hide();
    addEventHandling();
}

MenuBG::~MenuBG() { destroy(); }

void MenuBG::makeDisplayLayer(qw::QWTilesheet& bubblesSheet, qw::QWTilesheet& cloudsSheet) {
    _bubblesRenderSprite = std::make_unique<platform::Sprite>();
    // This sprite lies over the screen's own objects and, with the mouse enabled, could take
    // clicks meant for them.
    _bubblesRenderSprite->mouseEnabled = false;
    putOnTop(*_bubblesRenderSprite);
    _bubblesDisplayLayer = std::make_unique<qw::DrawTilesLayer>(*_bubblesRenderSprite, bubblesSheet, true,
                                                                qw::DrawTilesLayer::FLAGS_TRANSFORM_ALPHA);
    _cloudsRenderSprite = std::make_unique<platform::Sprite>();
    _cloudsRenderSprite->mouseEnabled = false;
    stage().root().addChildAt(_cloudsRenderSprite.get(), 0);
    _cloudsDisplayLayer = std::make_unique<qw::DrawTilesLayer>(*_cloudsRenderSprite, cloudsSheet, true,
                                                               qw::DrawTilesLayer::FLAGS_TRANSFORM_ALPHA);
}

// The credits share the blobs' layer, so makeDisplayLayer must have run before this.
void MenuBG::addCreditsBG() { _creditsView = std::make_unique<CreditsView>(*_bubblesDisplayLayer); }

void MenuBG::removeCreditsBG() {
    if (!_creditsView) return;
    _creditsView->destroy();
    _creditsView.reset();
}

void MenuBG::addEventHandling() {
    // Zero means that nothing is registered, so a repeated call doesn't add a second listener.
    if (_resizeListener == 0)
        _resizeListener =
            stage().addEventListener(platform::EventType::RESIZE, [this](platform::Event& e) { onResize(e); });
}

void MenuBG::removeEventHandling() {
    if (_resizeListener == 0) return;
    // The platform is asked directly instead of through stage(), because this also runs from the
    // destructor, where an exception would end the program.
    if (platform::Stage* s = platform::Stage::current()) s->removeEventListener(platform::EventType::RESIZE, _resizeListener);
    _resizeListener = 0;
}

void MenuBG::update() {
    if (!_allSpinningClouds) return;
    _allSpinningClouds->update();
    _allCornerBlobViews->update();
    // The credits can be removed on their own through removeCreditsBG, so they have a check of
    // their own.
    if (_creditsView) _creditsView->update();
    render();
}

void MenuBG::render() {
    // Objects keep their positions in design units; the ratio is applied only when they are drawn,
    // so a new screen size takes effect here without touching them.
    const double ratio = qw::QWScreenInfo::access()->scaleRatio;
    if (_bubblesRenderSprite) {
        // Drawing commands pile up in graphics until they are cleared, so last frame's tiles have
        // to go first.
        _bubblesRenderSprite->graphics().clear();
        _bubblesDisplayLayer->render(ratio, ratio);
    }
    if (_cloudsRenderSprite) {
        _cloudsRenderSprite->graphics().clear();
        _cloudsDisplayLayer->render(ratio, ratio);
    }
}

void MenuBG::onResize(platform::Event&) {
    if (_allCornerBlobViews) _allCornerBlobViews->setPositions();
    if (_allSpinningClouds) _allSpinningClouds->onResize();
    if (_creditsView) _creditsView->resizeToScreen();
}

void MenuBG::resetLayerIndexes(bool isHome) {
    // Off the home screen the band sinks out of view.
    if (!isHome && _creditsView) _creditsView->show();
    // Adding a sprite that is already on the root moves it. That is how the objects of a new
    // screen end up between the clouds and the blobs.
    if (_cloudsRenderSprite) stage().root().addChildAt(_cloudsRenderSprite.get(), 0);
    if (_bubblesRenderSprite) putOnTop(*_bubblesRenderSprite);
}

void MenuBG::destroy() {
    // The listener goes first, so that no resize reaches objects that are being taken apart.
    removeEventHandling();
    if (_allCornerBlobViews) _allCornerBlobViews->destroy();
    leaveRoot(_bubblesRenderSprite);
    leaveRoot(_cloudsRenderSprite);
    if (_allSpinningClouds) _allSpinningClouds->destroy();
    if (_cloudsDisplayLayer) _cloudsDisplayLayer->destroy();
    if (_bubblesDisplayLayer) _bubblesDisplayLayer->destroy();
    removeCreditsBG();
}

}  // namespace game
