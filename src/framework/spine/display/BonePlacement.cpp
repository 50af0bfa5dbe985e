#include "framework/spine/display/BonePlacement.h"

#include <cmath>
#include <numbers>

#include "platform/DisplayObject.h"

namespace qw {

namespace {
constexpr double DEGREES = 180 / std::numbers::pi;
}  // namespace

BonePlacement BonePlacement::of(const platform::Matrix& m, double extraX, double extraY) {
    // The columns of m scaled by the extra scales: (a, b) is where the bone's x axis goes.
    const double a = m.a * extraX, b = m.b * extraX, c = m.c * extraY, d = m.d * extraY;
    BonePlacement p;
    const double length = std::hypot(m.a, m.b);
    if (length == 0) {  // the x axis squashed to a point: only the y axis is left to show
        p.scaleX = 0;
        p.scaleY = std::hypot(m.c, m.d) * extraY;
        return p;
    }
    // The turn is the bone's own (a negative extra scale mirrors, it does not turn).
    const double cs = m.a / length, sn = m.b / length;
    p.rotation = std::atan2(sn, cs) * DEGREES;
    // Turned back, the linear part is upper triangular: [scaleX, scaleX·shear; 0, scaleY].
    p.scaleX = cs * a + sn * b;
    p.scaleY = cs * d - sn * c;
    p.shear = p.scaleX != 0 ? (cs * c + sn * d) / p.scaleX : 0;
    return p;
}

void BonePlacement::placeShear(double shear, platform::DisplayObject& outer, platform::DisplayObject& inner) {
    // The singular value decomposition of [1, shear; 0, 1] = R(outer) · S · R(inner).
    const double e = 1, f = 0, g = shear / 2, h = -shear / 2;
    const double q = std::hypot(e, h), r = std::hypot(f, g);
    const double a1 = std::atan2(g, f), a2 = std::atan2(h, e);
    outer.rotation = shear == 0 ? 0 : (a2 + a1) / 2 * DEGREES;
    inner.rotation = shear == 0 ? 0 : (a2 - a1) / 2 * DEGREES;
    outer.scaleX = q + r;
    outer.scaleY = q - r;
    inner.scaleX = inner.scaleY = 1;
}

}  // namespace qw
