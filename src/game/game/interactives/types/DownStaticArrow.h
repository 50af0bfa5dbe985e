/*
 * Supplies an animation, zero offsets and depth 0 to InteractiveSprite; as it does not derive from
 * CollectableSprite, it cannot be picked up.
 */
#pragma once
// A fixed down arrow.
#include "game/game/interactives/InteractiveSprite.h"
#include "framework/display/animation/TileSheetAnimationLibrary.h"

namespace game {

class DownStaticArrow : public InteractiveSprite {
public:
    static constexpr const char* ANIMATION = "Arrow_SD";

    DownStaticArrow(qw::TileSheetAnimationLibrary& library, qw::IDisplayLayer& layer, int x, int y)
        : InteractiveSprite(animationNamed(library, ANIMATION), layer, x, y, 0, 0, 0) {}
};

}  // namespace game
