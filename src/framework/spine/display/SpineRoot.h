#pragma once

namespace platform {
class DisplayObject;
}

namespace qw {

// Where the skeleton bridges put their platform objects: the root display container.
class SpineRoot {
public:
    // Adds (or moves) the object to the top of the root container. Throws std::logic_error
    // when no stage exists.
    static void addOnTop(platform::DisplayObject& object);
    static void remove(platform::DisplayObject& object);
    // Design units to stage pixels now (1 before the screen metrics exist).
    static double scaleRatio();
};

}  // namespace qw
