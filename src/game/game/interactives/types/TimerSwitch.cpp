/*
 * Shows a timer as a body with a child bubble whose playback is stretched to fit the timer period.
 * The constructor turns the period into a speed modifier, and updateAnimation divides the bubble's
 * time by it while the body runs at normal speed.
 */
#include "game/game/interactives/types/TimerSwitch.h"

#include <cmath>

#include "framework/display/animation/TileSheetAnimationLibrary.h"

namespace game {

TimerSwitch::TimerSwitch(qw::TileSheetAnimationLibrary& library, qw::IDisplayLayer& layer, int x, int y,
                         double duration)
    : InteractiveSprite(animationNamed(library, BODY), layer, x, y, 0, -60, -1),
      _animationSpeedModifier(duration / BUBBLE_PERIOD),
      _animationLibrary(&library) {
    _bubble = std::make_unique<qw::QWAnimatedSprite>(animationNamed(library, BUBBLE), layer);
    addChild(*_bubble);
}

TimerSwitch::~TimerSwitch() = default;

void TimerSwitch::updateAnimation(double seconds) {
    InteractiveSprite::updateAnimation(seconds);
    // A period of 5 gives a modifier of 2, so one second advances the bubble by 0.5 and its 2.5
    // seconds last 5.
    if (_bubble && std::isfinite(_animationSpeedModifier) && _animationSpeedModifier > 0)
        _bubble->updateAnimation(seconds / _animationSpeedModifier);
}

void TimerSwitch::update(double gridStartX, double gridStartY) {
    InteractiveSprite::update(gridStartX, gridStartY);
    if (_bubble) _bubble->updatePosition();
}

void TimerSwitch::restart() {
    // Starts the bubble over even if it is part way through.
    if (_bubble) _bubble->changeAnimation(animationNamed(*_animationLibrary, BUBBLE), true);
    InteractiveSprite::restart();
}

void TimerSwitch::destroy() {
    // restart needs the library just while the bubble exists, and both go here.
    _animationLibrary = nullptr;
    if (_bubble) {
        _bubble->destroy();
        _bubble.reset();
    }
    InteractiveSprite::destroy();
}

}  // namespace game
