/*
 * Builds an attachment key from JSON, or a setup key at time 0 when there is none.
 */
#include "framework/spine/animation/SlotKeyFrame.h"

namespace qw {

SlotKeyFrame::SlotKeyFrame(const SpineJsonValue* json, const std::string& where) {
    if (json == nullptr) {
        useSkeletonDefault = true;
        return;
    }
    SpineJson::requireObject(*json, where);
    time = SpineJson::number(*json, "time", 0, where);
    // Without a name the default "none" stays, and the key changes no image.
    if (auto name = SpineJson::string(*json, "name", where)) imageName = *name;
}

}  // namespace qw
