#include "framework/display/animation/AnimationController.h"

#include <cmath>
#include <string>

#include "framework/display/IDisplayable.h"
#include "framework/display/animation/IAnimation.h"
#include "platform/Trace.h"

namespace qw {

AnimationController::AnimationController(IDisplayable& targetDisplayable, IAnimation& animation)
    : currentAnimation(&animation), _targetDisplayable(&targetDisplayable) {
    addEventHandling();
}

bool AnimationController::endIfEmpty() {
    if (currentAnimation->length() > 0) return false;
    // A looping animation never completes, not even one without frames: it only shows nothing new.
    if (currentAnimation->looping()) return true;
    platform::trace("AnimationController: animation has no frames, ending it");
    animationAtEnd();
    return true;
}

void AnimationController::update(double seconds) {
    if (_complete || _paused) return;
    if (endIfEmpty()) return;
    // A step that is not a finite, non-negative time would keep the catch-up below going for ever.
    if (!std::isfinite(seconds) || seconds < 0) return;
    _elapsedSinceLastFrameChange += seconds;
    // Whole loops owed change nothing on screen: drop them, so a huge step costs one loop at most.
    const double cycle = currentAnimation->timePerFrame() * currentAnimation->length();
    if (currentAnimation->looping() && cycle > 0 && _elapsedSinceLastFrameChange > 2 * cycle)
        _elapsedSinceLastFrameChange = cycle + std::fmod(_elapsedSinceLastFrameChange, cycle);
    if (_elapsedSinceLastFrameChange > currentAnimation->timePerFrame()) advanceAFrame();
}

void AnimationController::advanceAFrame() {
    // Each pass shows one frame; passes repeat while a whole frame time is still owed.
    for (;;) {
        if (endIfEmpty()) return;
        const IAnimation& animation = *currentAnimation;
        _elapsedSinceLastFrameChange -= animation.timePerFrame();
        const int length = animation.length();
        if (!_playingInReverse) {
            if (!animation.looping() && _currentFrameIndex + 1 == length) {
                animationAtEnd();
                return;
            }
            if (++_currentFrameIndex >= length) _currentFrameIndex = 0;
        } else {
            if (!animation.looping() && _currentFrameIndex == 0) {
                animationAtEnd();
                return;
            }
            if (--_currentFrameIndex < 0) _currentFrameIndex = length - 1;
        }
        const std::string* frame = animation.getFrame(_currentFrameIndex);
        _targetDisplayable->setImageName(frame != nullptr ? *frame : std::string());
        if (_complete || !(_elapsedSinceLastFrameChange > currentAnimation->timePerFrame())) return;
    }
}

void AnimationController::animationAtEnd() {
    if (_nextAnimation != nullptr) {
        currentAnimation = _nextAnimation;
        _nextAnimation = nullptr;
    } else {
        _complete = true;
    }
    // Last: a listener may change the animation again.
    animationCompleted.dispatch();
}

void AnimationController::changeAnimation(IAnimation& animation, bool restart, bool reverse) {
    _playingInReverse = reverse;
    if (&animation != currentAnimation || restart) {
        _currentFrameIndex = reverse ? animation.length() : 0;
        _complete = false;
    }
    currentAnimation = &animation;
    _nextAnimation = nullptr;
}

}  // namespace qw
