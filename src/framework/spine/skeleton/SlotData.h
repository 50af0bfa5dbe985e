#pragma once
#include <optional>
#include <string>

#include "framework/spine/animation/SpineJson.h"

namespace qw {

// One slot's setup values: the bone carrying it and the image it shows at first (if any).
class SlotData {
public:
    explicit SlotData(const SpineJsonValue& json, const std::string& where = "slot");

    std::string name;
    std::optional<std::string> bone;
    SpineJsonValue color;  // kept as read; nothing uses it
    std::optional<std::string> attachment;
};

}  // namespace qw
