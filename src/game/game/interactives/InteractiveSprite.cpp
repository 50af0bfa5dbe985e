/*
 * Keeps a sprite's offset from the grid origin in _screenX and _screenY, worked out when its cell
 * changes, so update() only has to add the origin.
 */
#include "game/game/interactives/InteractiveSprite.h"

#include <stdexcept>

#include "framework/display/animation/TileSheetAnimationLibrary.h"

namespace game {

InteractiveSprite::InteractiveSprite(qw::IAnimation& animation, qw::IDisplayLayer& layer, int x, int y,
                                     int modifierX, int modifierY, int depth)
    : qw::QWAnimatedSprite(animation, layer, depth),
      gridX(x),
      gridY(y),
      _startGridX(x),
      _startGridY(y),
      _startAnimation(&animation),
      _modifierY(modifierY),
      _modifierX(modifierX) {
    // Column 2 with modifier 10 gives (2 + 0.5) * 150 + 10 = 385.
    _screenX = cellCentre(gridX, _modifierX);
    _screenY = cellCentre(gridY, _modifierY);
    local().x = _screenX;
    local().y = _screenY;
}

qw::TileSheetAnimation& InteractiveSprite::animationNamed(const qw::TileSheetAnimationLibrary& library,
                                                         const std::string& name) {
    qw::TileSheetAnimation* animation = library.getAnimation(name);
    if (animation == nullptr) throw std::logic_error("no animation \"" + name + "\"");
    return *animation;
}

void InteractiveSprite::update(double gridStartX, double gridStartY) {
    local().x = gridStartX + _screenX;
    local().y = gridStartY + _screenY;
    updatePosition();
}

// Only the stored offset changes here; local() keeps the old place until the next update().
void InteractiveSprite::setGridPosition(int x, int y) {
    gridX = x;
    gridY = y;
    _screenX = cellCentre(gridX, _modifierX);
    _screenY = cellCentre(gridY, _modifierY);
}

void InteractiveSprite::restart() {
    setGridPosition(_startGridX, _startGridY);
    // _startAnimation is a pointer to the constructor's argument, so that animation must outlive
    // the sprite.
    changeAnimation(*_startAnimation, true, false);
}

}  // namespace game
