/*
 * Supplies an animation, zero offsets and depth 0 to CollectableSprite, which does the carrying,
 * scaling and gliding.
 */
#pragma once
// The movable up arrow.
#include "game/game/interactives/types/CollectableSprite.h"
#include "framework/display/animation/TileSheetAnimationLibrary.h"

namespace game {

class UpArrow : public CollectableSprite {
public:
    static constexpr const char* ANIMATION = "Arrow_U_0";

    UpArrow(qw::TileSheetAnimationLibrary& library, qw::IDisplayLayer& layer, int x, int y)
        : CollectableSprite(animationNamed(library, ANIMATION), layer, x, y, 0, 0, 0) {}
};

}  // namespace game
