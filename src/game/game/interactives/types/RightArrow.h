#pragma once
// The movable right arrow: the left arrow's drawing, mirrored.
#include "framework/display/animation/TileSheetAnimationLibrary.h"
#include "game/game/interactives/types/CollectableSprite.h"

namespace game {

class RightArrow : public CollectableSprite {
public:
    static constexpr const char* ANIMATION = "Arrow_L_0";

    RightArrow(qw::TileSheetAnimationLibrary& library, qw::IDisplayLayer& layer, int x, int y)
        : CollectableSprite(animationNamed(library, ANIMATION), layer, x, y, 0, 0, 0) {}

    // Mirrored whatever its size: carried and put down, it keeps pointing right.
    void updatePosition() override {
        local().scaleX = -local().scaleY;
        CollectableSprite::updatePosition();
    }
};

}  // namespace game
