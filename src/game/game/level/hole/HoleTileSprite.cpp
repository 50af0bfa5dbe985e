/*
 * Places one animated hole mouth: mirroring and rotation are fixed at construction, while the
 * position is recomputed from the grid origin on each update, so the mouth follows a moving grid.
 */
#include "game/game/level/hole/HoleTileSprite.h"

namespace game {

HoleTileSprite::HoleTileSprite(qw::IAnimation& animation, qw::IDisplayLayer& layer, bool mirrorX, bool mirrorY,
                               double rotation, int gridX, int gridY)
    : qw::QWAnimatedSprite(animation, layer), _gridX(gridX), _gridY(gridY) {
    if (mirrorX) local().scaleX = -1;
    if (mirrorY) local().scaleY = -1;
    local().rotation = rotation;
}

void HoleTileSprite::update(double gridStartX, double gridStartY) {
    local().x = gridStartX + (_gridX + 0.5) * CELL;
    // For row 2 this is (2 + 0.5 + 0.15) * 150 = 397.5 below the grid's origin.
    local().y = gridStartY + (_gridY + 0.5 + BELOW_CENTRE) * CELL;
    updatePosition();
}

}  // namespace game
