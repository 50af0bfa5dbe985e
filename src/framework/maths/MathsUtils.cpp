/*
 * Stateless helpers for numbers, angles and points; the rotations take radians.
 */
#include "framework/maths/MathsUtils.h"

#include <cmath>
#include <numbers>

namespace qw {

// Zero counts as positive and gives 1.
int MathsUtils::getSign(double x) { return x < 0 ? -1 : 1; }

double MathsUtils::findHypotenuse(double a, double b) { return std::sqrt(a * a + b * b); }

double MathsUtils::toRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

double MathsUtils::toDegrees(double radians) { return radians * 180.0 / std::numbers::pi; }

double MathsUtils::clamp(double value, double min, double max) {
    if (value > max) return max;
    return min > value ? min : value;
}

// The result points along (-b, -a), between -pi/2 and 3pi/2: for a = 1, b = 1, atan gives pi/4 and
// the result is 5pi/4.
double MathsUtils::getRadiansTan(double a, double b) {
    double angle = std::atan(a / b);
    if (b >= 0) angle += std::numbers::pi;
    return angle;
}

platform::Point& MathsUtils::rotateAPoint(platform::Point& point, double angle,
                                          const std::optional<platform::Point>& origin) {
    const platform::Point o = origin.value_or(platform::Point(0, 0));
    // Both offsets are taken before point.x is overwritten, as the new y needs the old x.
    const double dx = point.x - o.x, dy = point.y - o.y;
    const double c = std::cos(angle), s = std::sin(angle);
    point.x = c * dx - s * dy + o.x;
    point.y = s * dx + c * dy + o.y;
    return point;
}

platform::Point MathsUtils::rotatePoint(const platform::Point& p, double radians) {
    // rotateAPoint changes its argument, so the caller's point is copied first.
    platform::Point copy = p;
    return rotateAPoint(copy, radians);
}

}  // namespace qw
