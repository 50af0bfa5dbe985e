/*
 * Supplies an animation, a vertical offset of -60 and depth -1 to InteractiveSprite; moving the
 * character between teleports is not done here.
 */
#pragma once
// The teleport "Y", partner of "W".
#include "game/game/interactives/InteractiveSprite.h"
#include "framework/display/animation/TileSheetAnimationLibrary.h"

namespace game {

class TeleportSprite2 : public InteractiveSprite {
public:
    static constexpr const char* ANIMATION = "Teleport 2";

    TeleportSprite2(qw::TileSheetAnimationLibrary& library, qw::IDisplayLayer& layer, int x, int y)
        : InteractiveSprite(animationNamed(library, ANIMATION), layer, x, y, 0, -60, -1) {}
};

}  // namespace game
