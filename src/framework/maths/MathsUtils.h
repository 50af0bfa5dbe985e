#pragma once
#include "platform/Geometry.h"

namespace qw {

// Small numeric helpers shared by the framework and the game.
class MathsUtils {
public:
    static double clamp(double value, double min, double max);
    static platform::Point rotatePoint(const platform::Point& p, double radians);
    static double toDegrees(double radians);
    static double toRadians(double degrees);
};

}  // namespace qw
