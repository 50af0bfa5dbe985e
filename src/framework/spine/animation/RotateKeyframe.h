#pragma once
#include "framework/spine/animation/SpineKeyframe.h"

namespace qw {

class RotateKeyframe : public SpineKeyframe {
public:
    // json null: the setup key.
    explicit RotateKeyframe(const SpineJsonValue* json, const std::string& where = "key");

    double angle = 0;  // radians, clockwise on screen
};

}  // namespace qw
