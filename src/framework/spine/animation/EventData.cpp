/*
 * Converts a double to a 32-bit integer without an out-of-range cast, which C++ leaves undefined:
 * -2.7 gives -2 and 3e9 gives 2147483647.
 */
#include "framework/spine/animation/EventData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qw {

std::int32_t EventData::toInt(double value) {
    // Clamping would let NaN through to the cast.
    if (std::isnan(value)) return 0;
    const double clamped = std::clamp(std::trunc(value), static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                      static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(clamped);
}

}  // namespace qw
