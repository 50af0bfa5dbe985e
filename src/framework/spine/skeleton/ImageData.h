#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace qw {

// One image of an attachment set: its transform relative to the slot, and for a bounding box its
// polygon (file coordinates, y up).
class ImageData {
public:
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
    double width = 0;
    double height = 0;
    std::string name;
    std::optional<std::vector<platform::Point>> points;
};

}  // namespace qw
