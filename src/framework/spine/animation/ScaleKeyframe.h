#pragma once
#include "framework/spine/animation/SpineKeyframe.h"

namespace qw {

class ScaleKeyframe : public SpineKeyframe {
public:
    // json null: the setup key.
    explicit ScaleKeyframe(const SpineJsonValue* json, const std::string& where = "key");

    double x = 1;
    double y = 1;
};

}  // namespace qw
