#pragma once
#include "platform/Signal.h"

namespace qw {

class IAnimation;
class IDisplayable;

// Plays one animation on one tile by swapping its image as time passes. The animations are
// shared and must outlive the controller; all play state lives here.
class AnimationController {
public:
    // Starts at frame 0, which the owner has already shown.
    AnimationController(IDisplayable& targetDisplayable, IAnimation& animation);
    virtual ~AnimationController() = default;
    AnimationController(const AnimationController&) = delete;
    AnimationController& operator=(const AnimationController&) = delete;

    virtual void addEventHandling() {}
    virtual void removeEventHandling() { animationCompleted.removeAll(); }
    // Advances play by a time step in seconds; a long step advances several frames.
    virtual void update(double seconds);
    virtual void advanceAFrame();
    virtual void animationAtEnd();
    virtual void changeAnimation(IAnimation& animation, bool restart = false, bool reverse = false);
    // Takes over when the current non-looping animation ends.
    virtual void setNextAnimation(IAnimation& animation) { _nextAnimation = &animation; }
    virtual void pause() { _paused = true; }
    virtual void resume() { _paused = false; }
    virtual void destroy() { removeEventHandling(); }

    IAnimation* currentAnimation;
    // Dispatched when the current animation ends. Listeners must not delete the sprite playing it.
    platform::Signal0 animationCompleted;

    int currentFrameIndex() const { return _currentFrameIndex; }
    double elapsedSinceLastFrameChange() const { return _elapsedSinceLastFrameChange; }
    bool complete() const { return _complete; }
    bool paused() const { return _paused; }

private:
    // An animation without frames ends at once instead of never.
    bool endIfEmpty();

    IDisplayable* _targetDisplayable;
    int _currentFrameIndex = 0;
    double _elapsedSinceLastFrameChange = 0;
    bool _paused = false;
    bool _complete = false;
    IAnimation* _nextAnimation = nullptr;
    bool _playingInReverse = false;
};

}  // namespace qw
