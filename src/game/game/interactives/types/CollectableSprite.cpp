/*
 * Moves a carried piece by easing its screen position towards a target. putDown sets both ends of
 * the glide, update shortens it, and pickup changes the scale alone.
 */
#include "game/game/interactives/types/CollectableSprite.h"

namespace game {

CollectableSprite::CollectableSprite(qw::IAnimation& animation, qw::IDisplayLayer& layer, int x, int y,
                                     int modifierX, int modifierY, int depth)
    : InteractiveSprite(animation, layer, x, y, modifierX, modifierY, depth), _targetX(_screenX), _targetY(_screenY) {}

void CollectableSprite::update(double gridStartX, double gridStartY) {
    // A gap of 40 shrinks to 20, then 10, then 5.
    _screenX += (_targetX - _screenX) * EASING;
    _screenY += (_targetY - _screenY) * EASING;
    InteractiveSprite::update(gridStartX, gridStartY);
}

void CollectableSprite::restart() {
    InteractiveSprite::restart();
    // Read after the base restart, so the target matches the restored position and no glide
    // starts.
    _targetX = _screenX;
    _targetY = _screenY;
}

void CollectableSprite::pickup() {
    local().scaleX = CARRIED_SCALE;
    local().scaleY = CARRIED_SCALE;
}

void CollectableSprite::putDown(int x, int y, platform::Point from) {
    gridX = x;
    gridY = y;
    _targetX = cellCentre(x, _modifierX);
    _targetY = cellCentre(y, _modifierY);
    // The glide starts at the centre of the cell `from`, whose coordinates are cut to whole cells.
    _screenX = cellCentre(static_cast<int>(from.x), _modifierX);
    _screenY = cellCentre(static_cast<int>(from.y), _modifierY);
    local().scaleX = 1;
    local().scaleY = 1;
}

}  // namespace game
