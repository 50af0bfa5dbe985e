#pragma once
#include <string>

#include "framework/spine/animation/SpineJson.h"

namespace qw {

// One attachment switch; the name "none" leaves the slot's image as it is.
class SlotKeyFrame {
public:
    // json null: the setup key.
    explicit SlotKeyFrame(const SpineJsonValue* json, const std::string& where = "key");
    virtual ~SlotKeyFrame() = default;

    virtual void setImageName(const std::string& name) { imageName = name; }

    std::string imageName = "none";
    double time = 0;
    bool useSkeletonDefault = false;
};

}  // namespace qw
