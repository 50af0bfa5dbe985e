#pragma once
#include <string>
#include <vector>

#include "framework/spine/animation/BoneAnimationData.h"
#include "framework/spine/animation/EventData.h"
#include "framework/spine/animation/SlotAnimationData.h"

namespace qw {

// One named animation of a skeleton file: its bone and slot timelines, its events and its length.
class SpineAnimationData {
public:
    explicit SpineAnimationData(const SpineJsonValue& json, const std::string& where = "animation");
    virtual ~SpineAnimationData() = default;

    virtual void parseJSON(const SpineJsonValue& json, const std::string& where);

    std::vector<EventData> eventDatas;
    int eventDataCount = 0;
    std::vector<BoneAnimationData> boneAnimationDatas;
    int boneAnimationDataCount = 0;
    std::vector<SlotAnimationData> slotAnimationDatas;
    int slotAnimationDataCount = 0;
    double animationLength = 0;  // seconds; events never lengthen it
};

}  // namespace qw
