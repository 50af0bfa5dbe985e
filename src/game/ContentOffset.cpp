/*
 * Recomputes the band on each screen resize and publishes the newest instance through access().
 * The constructor also computes it once, so the values are usable before any resize arrives.
 */
#include "game/ContentOffset.h"

#include <stdexcept>

#include "framework/device/screen/QWScreenInfo.h"

namespace game {

ContentOffset* ContentOffset::_access = nullptr;

ContentOffset::ContentOffset() {
    _access = this;
    maxViewWidth = MAX_VIEW_WIDTH;
    addEventHandling();
    onResize();
}

ContentOffset::~ContentOffset() {
    // The metrics object may have been replaced or removed since; the stored pointer is followed
    // only while it is still the current one.
    if (_screenInfo != nullptr && qw::QWScreenInfo::access() == _screenInfo) _screenInfo->screenResized.remove(this);
    if (_access == this) _access = nullptr;
}

void ContentOffset::addEventHandling() {
    _screenInfo = qw::QWScreenInfo::access();
    if (_screenInfo == nullptr) throw std::logic_error("ContentOffset: no screen metrics");
    // Priority 1 over everyone else's 0: the band is current before any other listener reads it.
    _screenInfo->screenResized.addWithPriority([this] { onResize(); }, 1, this);
}

void ContentOffset::onResize() {
    const double visibleWidth = qw::QWScreenInfo::access()->localScreenRect.width;
    offsetX = 0;
    contentWidth = visibleWidth;
    if (visibleWidth > maxViewWidth) {
        // A visible width of 3350 gives a width of 2950 and an offset of 1675 - 1475 = 200.
        contentWidth = maxViewWidth;
        offsetX = visibleWidth / 2 - maxViewWidth / 2;
    }
}

}  // namespace game
