#pragma once
// A bone's whole transform in the terms display objects are placed by. A display object holds a
// position, one rotation and two scales, which cannot skew; a bone that turns under a parent
// scaled unevenly does skew. The linear part splits exactly into
//     rotation · scale(scaleX, scaleY) · shear,
// where the shear moves x by `shear` times y and is zero for every bone that does not skew.
#include "platform/Geometry.h"

namespace platform {
class DisplayObject;
}

namespace qw {

struct BonePlacement {
    double rotation = 0;  // degrees, clockwise (y down)
    double scaleX = 1, scaleY = 1;
    double shear = 0;

    // The linear part of m preceded by a scale of extraX, extraY: the extra scale is applied
    // first, along the bone's own axes, and m after it.
    static BonePlacement of(const platform::Matrix& m, double extraX = 1, double extraY = 1);

    // Gives `outer` and its child `inner` a rotation and scales that together make the shear:
    // a shear is a turn, an uneven scale and another turn. Without shear both are left at rest.
    static void placeShear(double shear, platform::DisplayObject& outer, platform::DisplayObject& inner);
};

}  // namespace qw
