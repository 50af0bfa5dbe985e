/*
 * Supplies an animation, a vertical offset of -50 and depth -1 to InteractiveSprite; what happens
 * on reaching the exit is not decided here.
 */
#pragma once
// The exit, a waiting baby.
#include "game/game/interactives/InteractiveSprite.h"
#include "framework/display/animation/TileSheetAnimationLibrary.h"

namespace game {

class ExitSprite : public InteractiveSprite {
public:
    static constexpr const char* ANIMATION = "GlubBabe Final_";

    ExitSprite(qw::TileSheetAnimationLibrary& library, qw::IDisplayLayer& layer, int x, int y)
        : InteractiveSprite(animationNamed(library, ANIMATION), layer, x, y, 0, -50, -1) {}
};

}  // namespace game
