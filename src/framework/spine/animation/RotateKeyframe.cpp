#include "framework/spine/animation/RotateKeyframe.h"

namespace qw {

RotateKeyframe::RotateKeyframe(const SpineJsonValue* json, const std::string& where) : SpineKeyframe(json, where) {
    if (json == nullptr) return;
    // The file turns counter-clockwise in degrees.
    angle = -SpineJson::number(*json, "angle", 0, where) * 3.141592653589793 / 180;
}

}  // namespace qw
