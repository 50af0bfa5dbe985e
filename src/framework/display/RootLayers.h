#pragma once
// Named stacking slots on the root display container. The order of RootSlot is the drawing
// order: a child added in a slot goes above every child of its own and lower slots and below
// every child of higher slots. Curtain, ViewMask and Pointer stay above everything, also above
// children added to the root container directly (they are lifted back on every add and once a
// frame by the frame loop).
#include <optional>

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform

namespace qw {

// The interface stands above the cut scenes: the panels open over a cut scene's last pose.
enum class RootSlot { Background, Holes, Ground, TutorialArrow, Pieces, CutScenes, Interface, Curtain, ViewMask, Pointer };

class RootLayers {
public:
    // Adds (or moves) the child to the top of its slot on the current stage's root container.
    static void add(platform::DisplayObject& child, RootSlot slot);
    // Takes the child off the root container; nothing happens when it is not there.
    static void remove(platform::DisplayObject& child);
    // The slot the child was added in, while it is still a child of the root container.
    static std::optional<RootSlot> slotOf(const platform::DisplayObject& child);
    // Lifts the Curtain, ViewMask and Pointer children back above anything added over them.
    static void keepOnTop();

private:
    static platform::DisplayObjectContainer& root();
};

}  // namespace qw
