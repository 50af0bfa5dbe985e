/*
 * Covers the window with a filled rectangle and a centred bitmap, and lays both out again when the
 * stage is resized. position works only from the current screen metrics, so it can be repeated
 * freely. The constructor calls it before joining the root, so the splash is already in place when
 * first drawn.
 */
#include "game/general/Splash.h"

#include <stdexcept>

#include "framework/device/screen/QWScreenInfo.h"
#include "platform/Stage.h"

namespace game {

namespace {
platform::Stage& theStage() {
    platform::Stage* s = platform::Stage::current();
    if (s == nullptr) throw std::logic_error("Splash: no stage");
    return *s;
}
}  // namespace

Splash::Splash() {
    _bitmap = std::make_unique<platform::Bitmap>(platform::BitmapData::fromAsset(IMAGE), false);
    addChild(_bitmap.get());
    position();
    theStage().root().addChild(this);
    addEventHandling();
}

Splash::~Splash() { destroy(); }

void Splash::addEventHandling() {
    if (_resizeListener == 0)
        _resizeListener =
            theStage().addEventListener(platform::EventType::RESIZE, [this](platform::Event& e) { onResize(e); });
}

void Splash::removeEventHandling() {
    if (_resizeListener == 0) return;
    // No throwing helper is used here, because the destructor also comes this way.
    if (platform::Stage* s = platform::Stage::current()) s->removeEventListener(platform::EventType::RESIZE, _resizeListener);
    _resizeListener = 0;
}

void Splash::onResize(platform::Event&) { position(); }

void Splash::position() {
    const qw::QWScreenInfo& screen = *qw::QWScreenInfo::access();
    const double w = screen.actualScreenRect.width;
    const double h = screen.actualScreenRect.height;
    // Without the clear each resize would add a rectangle on top of the earlier ones.
    graphics().clear();
    graphics().beginFill(FILL_COLOUR, 1);
    graphics().drawRect(0, 0, w, h);
    graphics().endFill();
    _bitmap->scaleX = screen.scaleRatio;
    _bitmap->scaleY = _bitmap->scaleX;
    // The size after scaling is what gets centred: a bitmap 400 wide at a ratio of 0.5 shows 200
    // wide, and in a window 1000 wide its x is 400.
    const double shownWidth = _bitmap->bitmapData->width() * _bitmap->scaleX;
    const double shownHeight = _bitmap->bitmapData->height() * _bitmap->scaleY;
    _bitmap->x = w * 0.5 - shownWidth * 0.5;
    _bitmap->y = h * 0.5 - shownHeight * 0.5;
}

void Splash::destroy() {
    removeEventHandling();
    // Once removed, the splash has no parent, so the destructor's repeated call does nothing.
    if (parent() != nullptr) parent()->removeChild(this);
}

}  // namespace game
