/*
 * Draws a switch as a body, which is this sprite, and a head held as a child in the same layer.
 * switchState changes the head alone; the body keeps its animation. Time and position updates go
 * to the base class first and are then passed on to the head, until destroy removes it.
 */
#include "game/game/interactives/types/ClickSwitch.h"

#include "framework/display/animation/TileSheetAnimationLibrary.h"

namespace game {

ClickSwitch::ClickSwitch(qw::TileSheetAnimationLibrary& library, qw::IDisplayLayer& layer, int x, int y)
    : InteractiveSprite(animationNamed(library, BODY), layer, x, y, 0, 0, -1),
      _idleAnimation(&animationNamed(library, IDLE)),
      _pressedAnimation(&animationNamed(library, PRESSED)) {
    _head = std::make_unique<qw::QWAnimatedSprite>(*_idleAnimation, layer);
    // The child is passed by reference; _head stays its owner.
    addChild(*_head);
}

ClickSwitch::~ClickSwitch() = default;

void ClickSwitch::updateAnimation(double seconds) {
    InteractiveSprite::updateAnimation(seconds);
    if (_head) _head->updateAnimation(seconds);
}

void ClickSwitch::update(double gridStartX, double gridStartY) {
    InteractiveSprite::update(gridStartX, gridStartY);
    if (_head) _head->updatePosition();
}

// The press starts over on every switch, then the idle look takes over.
void ClickSwitch::switchState() {
    if (!_head) return;
    _head->changeAnimation(*_pressedAnimation, true);
    _head->setNextAnimation(*_idleAnimation);
}

void ClickSwitch::destroy() {
    // The head is released before the base class tears down its parent.
    if (_head) {
        _head->destroy();
        _head.reset();
    }
    InteractiveSprite::destroy();
}

}  // namespace game
