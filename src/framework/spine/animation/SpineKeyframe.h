#pragma once
#include <memory>
#include <string>

#include "framework/spine/animation/SpineEaseCurve.h"
#include "framework/spine/animation/SpineJson.h"

namespace qw {


// What every bone key shares: its time, the curve shaping the segment that starts at it, and
// whether it stands for the setup pose (the key put in front of a timeline starting late).
class SpineKeyframe {
public:
    virtual ~SpineKeyframe() = default;
    SpineKeyframe(SpineKeyframe&&) noexcept = default;
    SpineKeyframe& operator=(SpineKeyframe&&) noexcept = default;

    double time = 0;
    const SpineEaseCurve* curve;  // a shared instance or _ownCurve
    bool useSkeletonDefault = false;

protected:
    // json null: the setup key (time 0, stepped, setup values).
    SpineKeyframe(const SpineJsonValue* json, const std::string& where);

private:
    std::unique_ptr<SpineEaseCurve> _ownCurve;
};

}  // namespace qw
