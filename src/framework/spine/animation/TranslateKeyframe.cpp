/*
 * Adds the offsets to a translate key, flipping y: 10 in the file is stored as -10.
 */
#include "framework/spine/animation/TranslateKeyframe.h"

namespace qw {

TranslateKeyframe::TranslateKeyframe(const SpineJsonValue* json, const std::string& where) : SpineKeyframe(json, where) {
    if (json == nullptr) return;
    x = SpineJson::number(*json, "x", 0, where);
    y = -SpineJson::number(*json, "y", 0, where);
}

}  // namespace qw
