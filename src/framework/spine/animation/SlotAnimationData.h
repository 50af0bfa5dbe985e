#pragma once
#include <string>
#include <vector>

#include "framework/spine/animation/SlotKeyFrame.h"

namespace qw {

// The attachment switches of one slot in one animation.
class SlotAnimationData {
public:
    SlotAnimationData(const SpineJsonValue& json, const std::string& slotName, const std::string& where = "slot");
    virtual ~SlotAnimationData() = default;
    SlotAnimationData(SlotAnimationData&&) noexcept = default;
    SlotAnimationData& operator=(SlotAnimationData&&) noexcept = default;

    virtual void parse(const SpineJsonValue& json, const std::string& where);

    double animationLength = 0;  // the time of the last key in the file (the last, not the greatest)
    std::string targetSlotName;
    std::vector<SlotKeyFrame> slotKeyFrames;
    int slotKeyFrameCount = 0;
};

}  // namespace qw
