#pragma once
#include <string>
#include <vector>

#include "framework/spine/animation/RotateKeyframe.h"
#include "framework/spine/animation/ScaleKeyframe.h"
#include "framework/spine/animation/TranslateKeyframe.h"

namespace qw {

// The translate, rotate and scale keys of one bone in one animation.
class BoneAnimationData {
public:
    BoneAnimationData(const SpineJsonValue& json, const std::string& boneName, const std::string& where = "bone");
    virtual ~BoneAnimationData() = default;
    BoneAnimationData(BoneAnimationData&&) noexcept = default;
    BoneAnimationData& operator=(BoneAnimationData&&) noexcept = default;

    virtual void parse(const SpineJsonValue& json, const std::string& where);

    std::vector<TranslateKeyframe> translateKeyFrames;
    int translateKeyFrameCount = 0;
    std::vector<RotateKeyframe> rotateKeyFrames;
    int rotateKeyFrameCount = 0;
    std::vector<ScaleKeyframe> scaleKeyFrames;
    int scaleKeyFrameCount = 0;
    std::string targetBoneName;
    double animationLength = 0;  // the greatest key time, at least 0
};

}  // namespace qw
