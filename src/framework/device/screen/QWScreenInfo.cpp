/*
 * Measures the stage and publishes the result to views. A resize event runs testScreen, which
 * picks the ratio and calls calculateRects, and listeners are told only when that measured
 * something. The first measurement is left to the caller, and the application info must exist by
 * then. The instance made last is the one access() returns.
 */
#include "framework/device/screen/QWScreenInfo.h"

#include <stdexcept>

#include "framework/application/QWApplicationInfo.h"
#include "framework/device/screen/ScreenScalePriority.h"
#include "platform/Stage.h"

namespace qw {

QWScreenInfo* QWScreenInfo::_access = nullptr;

namespace {
platform::Stage& currentStage() {
    platform::Stage* stage = platform::Stage::current();
    if (stage == nullptr) throw std::logic_error("QWScreenInfo: no stage");
    return *stage;
}
}  // namespace

QWScreenInfo::QWScreenInfo() : QWScreenInfo(currentStage()) {}

QWScreenInfo::QWScreenInfo(platform::Stage& stage) : _stage(&stage) {
    _access = this;
    addEventHandling();
}

QWScreenInfo::~QWScreenInfo() {
    _stage->removeEventListener(platform::EventType::RESIZE, _resizeListener);
    if (_access == this) _access = nullptr;
}

void QWScreenInfo::addEventHandling() {
    _resizeListener =
        _stage->addEventListener(platform::EventType::RESIZE, [this](platform::Event& e) { onScreenResize(e); });
}

bool QWScreenInfo::testScreen() {
    const double w = _stage->stageWidth();
    const double h = _stage->stageHeight();
    // A minimised window reports no area; every ratio below would be 0 and every local size NaN.
    if (w <= 0 || h <= 0) return false;

    const QWApplicationInfo* info = QWApplicationInfo::access();
    // Checked before the first field is written, so a throw leaves the previous metrics whole.
    if (info == nullptr) throw std::logic_error("QWScreenInfo: no application info");
    width = w;
    height = h;
    actualScaleRatioX = width / info->baseWidth;
    actualScaleRatioY = height / info->baseHeight;
    // A 1920 x 1080 stage over a 960 x 720 base has ratios 2 and 1.5. NONE takes 1.5, so the whole
    // base fits and the local screen becomes 1280 x 720; HORIZONTAL takes 2, which leaves 960 x
    // 540.
    switch (info->scalePriority) {
        case ScreenScalePriority::HORIZONTAL:
            actualScaleRatio = actualScaleRatioX;
            break;
        case ScreenScalePriority::NONE:
            actualScaleRatio = actualScaleRatioY >= actualScaleRatioX ? actualScaleRatioX : actualScaleRatioY;
            break;
        // Takes VERTICAL and also values outside the three constants.
        default:
            actualScaleRatio = actualScaleRatioY;
            break;
    }
    // With scaling off, design units equal pixels, while actualScaleRatio still holds the ratio
    // that was picked.
    scaleRatio = info->scaleToScreen ? actualScaleRatio : 1.0;
    calculateRects();
    return true;
}

void QWScreenInfo::calculateRects() {
    actualScreenRect = platform::Rectangle(0, 0, width, height);
    localScreenRect = platform::Rectangle(0, 0, width / scaleRatio, height / scaleRatio);
}

void QWScreenInfo::onScreenResize(platform::Event&) {
    if (!testScreen()) return;
    screenResized.dispatch();
}

}  // namespace qw
