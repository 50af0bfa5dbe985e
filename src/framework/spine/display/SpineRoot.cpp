/*
 * Forwards to the root layers and reads the screen ratio afresh on each call, so a changed ratio
 * reaches callers at their next update.
 */
#include "framework/spine/display/SpineRoot.h"

#include "framework/device/screen/QWScreenInfo.h"
#include "platform/DisplayObject.h"

namespace qw {

void SpineRoot::addOnTop(platform::DisplayObject& object, RootSlot slot) { RootLayers::add(object, slot); }

void SpineRoot::remove(platform::DisplayObject& object) {
    RootLayers::remove(object);
}

double SpineRoot::scaleRatio() {
    QWScreenInfo* info = QWScreenInfo::access();
    return info != nullptr ? info->scaleRatio : 1.0;
}

}  // namespace qw
