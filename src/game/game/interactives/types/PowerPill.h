/*
 * Supplies an animation, zero offsets and depth 10 to CollectableSprite, from which the carrying,
 * scaling and gliding are inherited.
 */
#pragma once
// The movable speed-up pill.
#include "game/game/interactives/types/CollectableSprite.h"
#include "framework/display/animation/TileSheetAnimationLibrary.h"

namespace game {

class PowerPill : public CollectableSprite {
public:
    static constexpr const char* ANIMATION = "PowerPill 2";

    PowerPill(qw::TileSheetAnimationLibrary& library, qw::IDisplayLayer& layer, int x, int y)
        : CollectableSprite(animationNamed(library, ANIMATION), layer, x, y, 0, 0, 10) {}
};

}  // namespace game
