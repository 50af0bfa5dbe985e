/*
 * Supplies an animation, zero offsets and depth 0 to InteractiveSprite; with no CollectableSprite
 * base, the piece has no carrying or gliding.
 */
#pragma once
// A fixed right arrow.
#include "game/game/interactives/InteractiveSprite.h"
#include "framework/display/animation/TileSheetAnimationLibrary.h"

namespace game {

class RightStaticArrow : public InteractiveSprite {
public:
    static constexpr const char* ANIMATION = "Arrow_SR";

    RightStaticArrow(qw::TileSheetAnimationLibrary& library, qw::IDisplayLayer& layer, int x, int y)
        : InteractiveSprite(animationNamed(library, ANIMATION), layer, x, y, 0, 0, 0) {}
};

}  // namespace game
