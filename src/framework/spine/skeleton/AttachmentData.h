#pragma once
#include <optional>
#include <string>
#include <vector>

#include "framework/spine/animation/SpineJson.h"
#include "framework/spine/skeleton/ImageData.h"

namespace qw {

// The images one slot can show in one skin. The type belongs to the whole set: an entry naming
// "boundingbox" makes it and every later entry a bounding box.
class AttachmentData {
public:
    AttachmentData(const SpineJsonValue& set, const std::string& slotName, const std::string& where = "attachment");

    std::string parentSlotName;
    std::string type = "region";
    // Declared for the set as a whole; never filled.
    double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    std::optional<std::vector<platform::Point>> points;
    std::vector<ImageData> imageDatas;
};

}  // namespace qw
