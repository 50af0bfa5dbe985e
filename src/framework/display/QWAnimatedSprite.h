/*
 * Joins a tile sprite to an animation controller and forwards the animation calls to it. Nothing
 * here advances the animation by itself: the owner has to call updateAnimation.
 */
#pragma once
#include <memory>

#include "framework/display/QWSprite.h"
#include "framework/display/animation/AnimationController.h"

namespace qw {

class IAnimation;

// A sprite that plays frame animations on its own tile.
class QWAnimatedSprite : public QWSprite {
public:
    // Shows the animation's frame 0 on the layer at the depth (-1: on top).
    QWAnimatedSprite(IAnimation& animation, IDisplayLayer& layer, int depth = -1);

    virtual void updateAnimation(double seconds) { _animationController->update(seconds); }
    virtual void setNextAnimation(IAnimation& animation) { _animationController->setNextAnimation(animation); }
    virtual void changeAnimation(IAnimation& animation, bool restart = false, bool reverse = false) {
        _animationController->changeAnimation(animation, restart, reverse);
    }
    virtual platform::Signal0& get_animationCompleted() { return _animationController->animationCompleted; }
    virtual IAnimation* get_currentAnimation() const { return _animationController->currentAnimation; }

    // The plain accessors go through the virtual ones, so a subclass that overrides a getter
    // changes both ways of reading.
    platform::Signal0& animationCompleted() { return get_animationCompleted(); }
    IAnimation* currentAnimation() const { return get_currentAnimation(); }
    AnimationController& controller() const { return *_animationController; }

private:
    // Works on the tile owned by the base class; as a member of the derived class it is freed
    // before that tile.
    std::unique_ptr<AnimationController> _animationController;
};

}  // namespace qw
