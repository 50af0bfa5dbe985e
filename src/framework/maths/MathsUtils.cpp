#include "framework/maths/MathsUtils.h"

#include <cmath>

namespace qw {

double MathsUtils::clamp(double value, double min, double max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

platform::Point MathsUtils::rotatePoint(const platform::Point& p, double radians) {
    const double c = std::cos(radians), s = std::sin(radians);
    return platform::Point(p.x * c - p.y * s, p.x * s + p.y * c);
}

double MathsUtils::toDegrees(double radians) { return radians * 180.0 / M_PI; }
double MathsUtils::toRadians(double degrees) { return degrees * M_PI / 180.0; }

}  // namespace qw
