/*
 * Reads a key's scale factors; an axis left out becomes 1, the neutral value for a multiplier.
 */
#include "framework/spine/animation/ScaleKeyframe.h"

namespace qw {

ScaleKeyframe::ScaleKeyframe(const SpineJsonValue* json, const std::string& where) : SpineKeyframe(json, where) {
    if (json == nullptr) return;
    x = SpineJson::number(*json, "x", 1, where);
    y = SpineJson::number(*json, "y", 1, where);
}

}  // namespace qw
