/*
 * Draws two black bars as wide as the band's left offset, at construction and again on each screen
 * resize.
 */
#include "game/ViewMask.h"

#include <stdexcept>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/RootLayers.h"
#include "game/ContentOffset.h"

namespace game {

ViewMask::ViewMask() {
    qw::RootLayers::add(*this, qw::RootSlot::ViewMask);
    _screenInfo = qw::QWScreenInfo::access();
    if (_screenInfo == nullptr) throw std::logic_error("ViewMask: no screen metrics");
    _screenInfo->screenResized.add([this] { onScreenResize(); }, this);
    onScreenResize();
}

ViewMask::~ViewMask() {
    // Touches the stored metrics only while they are still the current ones; after a replacement
    // the pointer is left alone.
    if (qw::QWScreenInfo::access() == _screenInfo) _screenInfo->screenResized.remove(this);
}

void ViewMask::bringToFront() { qw::RootLayers::add(*this, qw::RootSlot::ViewMask); }

void ViewMask::onScreenResize() {
    const qw::QWScreenInfo& screen = *qw::QWScreenInfo::access();
    const ContentOffset* band = ContentOffset::access();
    // An offset of 100 design units at ratio 0.5 gives bars 50 pixels wide; without a band the
    // width is 0.
    const double barWidth = band != nullptr ? band->offsetX * screen.scaleRatio : 0;
    const double w = screen.actualScreenRect.width;
    const double h = screen.actualScreenRect.height;
    graphics().clear();
    graphics().beginFill(0x000000, 1);
    graphics().drawRect(0, 0, barWidth, h);
    graphics().drawRect(w - barWidth, 0, barWidth, h);
    graphics().endFill();
}

}  // namespace game
