/*
 * Reads one slot's image set from the skeleton JSON into ImageData entries, converting image
 * placement to the y-down, radian form used for display. Problems are reported through
 * SpineJson::fail with the path of the offending entry.
 */
#include "framework/spine/skeleton/AttachmentData.h"

namespace qw {

AttachmentData::AttachmentData(const SpineJsonValue& set, const std::string& slotName, const std::string& where)
    : parentSlotName(slotName) {
    SpineJson::requireObject(set, where);
    // The live attachment starts from the first image, so a set needs one.
    if (set.empty()) SpineJson::fail(where, "no images");
    for (const auto& [key, entry] : set.items()) {
        const std::string at = where + "/" + key;
        SpineJson::requireObject(entry, at);
        ImageData image;
        image.name = key;
        image.x = SpineJson::number(entry, "x", 0, at);
        image.y = -SpineJson::number(entry, "y", 0, at);
        // The file's degrees with y up become radians with y down, hence the minus sign: 90 turns
        // into about -1.571.
        image.rotation = -SpineJson::number(entry, "rotation", 0, at) * 3.141592653589793 / 180;
        image.scaleX = SpineJson::number(entry, "scaleX", 1, at);
        image.scaleY = SpineJson::number(entry, "scaleY", 1, at);
        image.width = SpineJson::number(entry, "width", 0, at);
        image.height = SpineJson::number(entry, "height", 0, at);
        // An entry that names no type keeps the one left by the entry before it, so after a
        // bounding box it needs vertices too.
        if (auto t = SpineJson::string(entry, "type", at)) type = *t;
        if (type == "boundingbox") {
            const SpineJsonValue* vertices = SpineJson::array(entry, "vertices", at);
            if (vertices == nullptr || vertices->empty()) SpineJson::fail(at, "a bounding box without \"vertices\"");
            std::vector<platform::Point> pts;
            const std::size_t n = vertices->size();
            // Vertices come as a flat list of x, y pairs: 0, 0, 10, 5 gives the points (0, 0) and
            // (10, 5).
            for (std::size_t i = 0; i < n; i += 2) {
                if (!(*vertices)[i].is_number() || (i + 1 < n && !(*vertices)[i + 1].is_number())) {
                    SpineJson::fail(at + "/vertices", "not a list of numbers");
                }
                // An odd count leaves the last point's y at 0.
                const double vy = i + 1 < n ? (*vertices)[i + 1].get<double>() : 0.0;
                // Unlike image.y, the vertex y keeps the file's upward direction; SpineBoneHitArea
                // flips it when drawing, so flipping it here as well would mirror the area.
                pts.emplace_back((*vertices)[i].get<double>(), vy);
            }
            image.points = std::move(pts);
        }
        imageDatas.push_back(std::move(image));
    }
}

}  // namespace qw
