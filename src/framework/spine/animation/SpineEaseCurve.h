#pragma once
#include <vector>

#include "platform/Geometry.h"

namespace qw {

// A cubic bezier ease from (0, 0) to (1, 1), walked as a polyline of ten segments whose
// forward-difference terms are computed once. The two shared instances are told apart by
// identity: STEPPED holds a key's value, LINEAR uses the fraction unchanged.
class SpineEaseCurve {
public:
    static constexpr int BEZIER_SEGMENTS = 10;
    static const SpineEaseCurve* const STEPPED;
    static const SpineEaseCurve* const LINEAR;

    SpineEaseCurve(double cx1, double cy1, double cx2, double cy2);
    virtual ~SpineEaseCurve() = default;

    virtual void setCurve(double cx1, double cy1, double cx2, double cy2);
    // The eased fraction; not clamped (below 0 extends the first segment, above 1 the last).
    virtual double getCurvePercent(double percent) const;

    std::vector<double> curve;  // dfx, dfy, ddfx, ddfy, dddfx, dddfy
    platform::Point point1;
    platform::Point point2;
};

}  // namespace qw
