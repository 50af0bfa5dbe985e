/*
 * Reads one bone object over the field defaults, flipping y and turning degrees into radians on
 * the way. A key the file leaves out keeps its default, but a missing name is refused.
 */
#include "framework/spine/skeleton/BoneData.h"

namespace qw {

BoneData::BoneData(const SpineJsonValue* json, const std::string& where) {
    if (json != nullptr) parse(*json, where);
}

void BoneData::parse(const SpineJsonValue& json, const std::string& where) {
    SpineJson::requireObject(json, where);
    // A bone is found by its name everywhere, so a nameless one is an authoring slip.
    auto newName = SpineJson::string(json, "name", where);
    if (!newName) SpineJson::fail(where, "no \"name\"");
    name = *newName;
    if (auto p = SpineJson::string(json, "parent", where)) parent = *p;
    x = SpineJson::number(json, "x", x, where);
    // A file value of 20 is stored as -20.
    if (SpineJson::present(json, "y")) y = -SpineJson::number(json, "y", 0, where);
    // 90 degrees becomes about 1.571; the sign is left for Bone to flip.
    if (SpineJson::present(json, "rotation")) rotation = SpineJson::number(json, "rotation", 0, where) * 3.141592653589793 / 180;
    scaleX = SpineJson::number(json, "scaleX", scaleX, where);
    scaleY = SpineJson::number(json, "scaleY", scaleY, where);
    length = SpineJson::number(json, "length", length, where);
}

}  // namespace qw
