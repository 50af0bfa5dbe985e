/*
 * Reads the time and curve common to bone keys. A key without a curve stays linear, "stepped"
 * selects the shared stepped instance, and four numbers build a curve the key owns.
 */
#include "framework/spine/animation/SpineKeyframe.h"

#include "framework/spine/animation/SpineEaseCurve.h"

namespace qw {

SpineKeyframe::SpineKeyframe(const SpineJsonValue* json, const std::string& where) : curve(SpineEaseCurve::LINEAR) {
    if (json == nullptr) {
        curve = SpineEaseCurve::STEPPED;
        useSkeletonDefault = true;
        return;
    }
    SpineJson::requireObject(*json, where);
    time = SpineJson::number(*json, "time", 0, where);
    if (!SpineJson::present(*json, "curve")) return;
    const SpineJsonValue& value = (*json)["curve"];
    if (value.is_string() && value.get<std::string>() == "stepped") {
        curve = SpineEaseCurve::STEPPED;
        return;
    }
    // Any other string, even "linear", is refused; array elements past the fourth are ignored.
    if (!value.is_array() || value.size() < 4) SpineJson::fail(where + "/curve", "neither \"stepped\" nor four numbers");
    double c[4];
    for (int i = 0; i < 4; ++i) {
        if (!value[i].is_number()) SpineJson::fail(where + "/curve", "neither \"stepped\" nor four numbers");
        c[i] = value[i].get<double>();
    }
    _ownCurve = std::make_unique<SpineEaseCurve>(c[0], c[1], c[2], c[3]);
    // Moving the key hands over the heap object without relocating it, so this pointer stays
    // valid.
    curve = _ownCurve.get();
}

}  // namespace qw
