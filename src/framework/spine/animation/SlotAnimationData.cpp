/*
 * Reads a slot's attachment keys, which must be present, unlike the optional tracks of a bone.
 */
#include "framework/spine/animation/SlotAnimationData.h"

#include "framework/spine/animation/SpineTimeline.h"

namespace qw {

SlotAnimationData::SlotAnimationData(const SpineJsonValue& json, const std::string& slotName, const std::string& where)
    : targetSlotName(slotName) {
    parse(json, where);
}

void SlotAnimationData::parse(const SpineJsonValue& json, const std::string& where) {
    SpineJson::requireObject(json, where);
    const SpineJsonValue* keys = SpineJson::array(json, "attachment", where);
    // The next statement dereferences keys, so fail must not return.
    if (keys == nullptr) SpineJson::fail(where, "no \"attachment\" keys");
    // Each key overwrites the length, so times 0.5, 1.2 and 0.8 leave 0.8.
    spinetimeline::read(*keys, where + "/attachment", slotKeyFrames,
                        [this](const SlotKeyFrame& key) { animationLength = key.time; });
    slotKeyFrameCount = static_cast<int>(slotKeyFrames.size());
}

}  // namespace qw
