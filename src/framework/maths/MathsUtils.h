#pragma once
#include <optional>

#include "platform/Geometry.h"

namespace qw {

// Small numeric helpers shared by the framework and the game.
class MathsUtils {
public:
    // -1 for negative values, otherwise 1 (zero counts as positive).
    static int getSign(double x);
    static double findHypotenuse(double a, double b);
    static double toRadians(double degrees);
    static double toDegrees(double radians);
    // The upper bound wins the test first, so with min > max a value at most max gives min.
    static double clamp(double value, double min, double max);
    // atan(a / b), turned half a circle when b >= 0.
    static double getRadiansTan(double a, double b);
    // Rotates the point in place about origin (default (0, 0)); with y down, positive turns clockwise.
    static platform::Point& rotateAPoint(platform::Point& point, double angle,
                                         const std::optional<platform::Point>& origin = std::nullopt);
    // The same rotation about (0, 0), returning a new point.
    static platform::Point rotatePoint(const platform::Point& p, double radians);
};

}  // namespace qw
