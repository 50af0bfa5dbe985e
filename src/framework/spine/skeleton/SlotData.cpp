/*
 * Reads one slot object; only the name is required, and bone, color and attachment stay empty when
 * the file leaves them out.
 */
#include "framework/spine/skeleton/SlotData.h"

namespace qw {

SlotData::SlotData(const SpineJsonValue& json, const std::string& where) {
    SpineJson::requireObject(json, where);
    auto newName = SpineJson::string(json, "name", where);
    if (!newName) SpineJson::fail(where, "no \"name\"");
    name = *newName;
    bone = SpineJson::string(json, "bone", where);
    if (SpineJson::present(json, "color")) color = json["color"];
    attachment = SpineJson::string(json, "attachment", where);
}

}  // namespace qw
