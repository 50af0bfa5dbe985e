/*
 * Reads a bone's three key tracks from JSON, each optional and independent of the others, while
 * one shared callback gathers the animation length across them.
 */
#include "framework/spine/animation/BoneAnimationData.h"

#include <algorithm>

#include "framework/spine/animation/SpineTimeline.h"

namespace qw {

BoneAnimationData::BoneAnimationData(const SpineJsonValue& json, const std::string& boneName, const std::string& where)
    : targetBoneName(boneName) {
    parse(json, where);
}

void BoneAnimationData::parse(const SpineJsonValue& json, const std::string& where) {
    SpineJson::requireObject(json, where);
    // Taking the maximum makes the order of keys and tracks irrelevant: key times 0.5, 1.2 and 0.8
    // give 1.2.
    auto raise = [this](const SpineKeyframe& key) { animationLength = std::max(animationLength, key.time); };
    if (const SpineJsonValue* keys = SpineJson::array(json, "translate", where)) {
        spinetimeline::read(*keys, where + "/translate", translateKeyFrames, raise);
    }
    if (const SpineJsonValue* keys = SpineJson::array(json, "rotate", where)) {
        spinetimeline::read(*keys, where + "/rotate", rotateKeyFrames, raise);
    }
    if (const SpineJsonValue* keys = SpineJson::array(json, "scale", where)) {
        spinetimeline::read(*keys, where + "/scale", scaleKeyFrames, raise);
    }
    // Taken after the reads have filled the vectors; playback uses these counts as its index
    // bounds, so they must match the sizes.
    translateKeyFrameCount = static_cast<int>(translateKeyFrames.size());
    rotateKeyFrameCount = static_cast<int>(rotateKeyFrames.size());
    scaleKeyFrameCount = static_cast<int>(scaleKeyFrames.size());
}

}  // namespace qw
