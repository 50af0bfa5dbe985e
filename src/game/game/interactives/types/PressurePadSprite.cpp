/*
 * Draws a floor switch as a fixed body, which is this sprite, with a separate top held as a child
 * in the same layer. switchState animates the top alone and keeps no pressed flag. The frame and
 * position calls run the base class first and then the top, and they skip the top once destroy has
 * released it.
 */
#include "game/game/interactives/types/PressurePadSprite.h"

#include "framework/display/animation/TileSheetAnimationLibrary.h"

namespace game {

PressurePadSprite::PressurePadSprite(qw::TileSheetAnimationLibrary& library, qw::IDisplayLayer& layer, int x, int y)
    : InteractiveSprite(animationNamed(library, BODY), layer, x, y, 0, 0, -1),
      _idleAnimation(&animationNamed(library, IDLE)),
      _pressedAnimation(&animationNamed(library, PRESSED)) {
    _yellowBit = std::make_unique<qw::QWAnimatedSprite>(*_idleAnimation, layer);
    // Attaches the top to the body without giving up ownership, which stays with _yellowBit.
    addChild(*_yellowBit);
}

PressurePadSprite::~PressurePadSprite() = default;

void PressurePadSprite::updateAnimation(double seconds) {
    InteractiveSprite::updateAnimation(seconds);
    if (_yellowBit) _yellowBit->updateAnimation(seconds);
}

void PressurePadSprite::update(double gridStartX, double gridStartY) {
    InteractiveSprite::update(gridStartX, gridStartY);
    if (_yellowBit) _yellowBit->updatePosition();
}

// The press starts over on every switch, then the idle look takes over.
void PressurePadSprite::switchState() {
    if (!_yellowBit) return;
    _yellowBit->changeAnimation(*_pressedAnimation, true);
    _yellowBit->setNextAnimation(*_idleAnimation);
}

void PressurePadSprite::destroy() {
    // The top is released before the base class tears down its parent.
    if (_yellowBit) {
        _yellowBit->destroy();
        _yellowBit.reset();
    }
    InteractiveSprite::destroy();
}

}  // namespace game
