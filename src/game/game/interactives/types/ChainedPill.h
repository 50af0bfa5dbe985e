/*
 * Supplies an animation, zero offsets and depth -1 to InteractiveSprite. It is not a
 * CollectableSprite, so it has no pickup or putDown.
 */
#pragma once
// A speed-up pill chained to its cell.
#include "game/game/interactives/InteractiveSprite.h"
#include "framework/display/animation/TileSheetAnimationLibrary.h"

namespace game {

class ChainedPill : public InteractiveSprite {
public:
    static constexpr const char* ANIMATION = "PowerPill Locked_";

    ChainedPill(qw::TileSheetAnimationLibrary& library, qw::IDisplayLayer& layer, int x, int y)
        : InteractiveSprite(animationNamed(library, ANIMATION), layer, x, y, 0, 0, -1) {}
};

}  // namespace game
