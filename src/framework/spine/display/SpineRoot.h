#pragma once
#include "framework/display/RootLayers.h"

namespace platform {
class DisplayObject;
}

namespace qw {

// Where the skeleton bridges put their platform objects: a named slot of the root container.
class SpineRoot {
public:
    // Adds (or moves) the object to the top of its slot on the root container.
    static void addOnTop(platform::DisplayObject& object, RootSlot slot);
    static void remove(platform::DisplayObject& object);
    // Design units to stage pixels now (1 before the screen metrics exist).
    static double scaleRatio();
};

}  // namespace qw
