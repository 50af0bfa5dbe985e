/*
 * Keeps two sprites in step: the back one is this object, the front one an owned child in the same
 * layer. A switch flips _isOut and starts the matching transition on both, with the new resting
 * animation queued behind it. Time and position updates are passed on to the child by hand. The
 * child lives from construction until destroy, hence the null checks.
 */
#include "game/game/interactives/types/Cage.h"

#include "framework/display/animation/TileSheetAnimationLibrary.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"

namespace game {

Cage::Cage(qw::TileSheetAnimationLibrary& library, qw::DrawTilesLayer& layer, int x, int y, bool isOut)
    : InteractiveSprite(animationNamed(library, isOut ? OUT : IN), layer, x, y, 0, -10, -1),
      _inAnimation(&animationNamed(library, IN)),
      _transitionAnimation(&animationNamed(library, TRANSITION)),
      _outAnimation(&animationNamed(library, OUT)),
      _inAnimation2(&animationNamed(library, IN_FRONT)),
      _transitionAnimation2(&animationNamed(library, TRANSITION_FRONT)),
      _outAnimation2(&animationNamed(library, OUT_FRONT)),
      _isOut(isOut),
      _startIsOut(isOut),
      _layer(&layer) {
    _frontTentacles = std::make_unique<qw::QWAnimatedSprite>(isOut ? *_outAnimation2 : *_inAnimation2, layer);
    addChild(*_frontTentacles);
    _frontTentacles->local().y = FRONT_Y;
}

Cage::~Cage() = default;

void Cage::updateAnimation(double seconds) {
    InteractiveSprite::updateAnimation(seconds);
    if (_frontTentacles) _frontTentacles->updateAnimation(seconds);
}

void Cage::update(double gridStartX, double gridStartY) {
    InteractiveSprite::update(gridStartX, gridStartY);
    if (_frontTentacles) _frontTentacles->updatePosition();
}

void Cage::switchState() {
    // The state before the flip sets the playing direction: a cage that was out plays the
    // transition backwards, one that was in plays it forwards.
    const bool reverse = _isOut;
    _isOut = !_isOut;
    changeAnimation(*_transitionAnimation, false, reverse);
    setNextAnimation(_isOut ? *_outAnimation : *_inAnimation);
    if (!_frontTentacles) return;
    _frontTentacles->changeAnimation(*_transitionAnimation2, false, reverse);
    _frontTentacles->setNextAnimation(_isOut ? *_outAnimation2 : *_inAnimation2);
}

void Cage::restart() {
    InteractiveSprite::restart();
    // Must come before the front animation is chosen, which depends on the restored state.
    _isOut = _startIsOut;
    if (_frontTentacles) _frontTentacles->changeAnimation(_isOut ? *_outAnimation2 : *_inAnimation2);
}

void Cage::setFrontTentacleDepth(int depth) {
    // Does nothing after destroy, or while the front sprite has no displayable.
    if (_layer && _frontTentacles && _frontTentacles->getDisplayable())
        _layer->setDepth(*_frontTentacles->getDisplayable(), depth);
}

void Cage::destroy() {
    // The child goes first, while the base sprite it is attached to is still intact.
    if (_frontTentacles) {
        _frontTentacles->destroy();
        _frontTentacles.reset();
    }
    _layer = nullptr;
    InteractiveSprite::destroy();
}

}  // namespace game
