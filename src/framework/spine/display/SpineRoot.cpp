#include "framework/spine/display/SpineRoot.h"

#include <stdexcept>

#include "framework/device/screen/QWScreenInfo.h"
#include "platform/Stage.h"

namespace qw {

void SpineRoot::addOnTop(platform::DisplayObject& object) {
    platform::Stage* stage = platform::Stage::current();
    if (stage == nullptr) throw std::logic_error("skeleton bridge: no stage to show on");
    stage->root().addChild(&object);
}

void SpineRoot::remove(platform::DisplayObject& object) {
    if (platform::DisplayObjectContainer* parent = object.parent()) parent->removeChild(&object);
}

double SpineRoot::scaleRatio() {
    QWScreenInfo* info = QWScreenInfo::access();
    return info != nullptr ? info->scaleRatio : 1.0;
}

}  // namespace qw
