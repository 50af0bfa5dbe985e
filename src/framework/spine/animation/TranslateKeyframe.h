#pragma once
#include "framework/spine/animation/SpineKeyframe.h"

namespace qw {

class TranslateKeyframe : public SpineKeyframe {
public:
    // json null: the setup key.
    explicit TranslateKeyframe(const SpineJsonValue* json, const std::string& where = "key");

    double x = 0;
    double y = 0;
};

}  // namespace qw
