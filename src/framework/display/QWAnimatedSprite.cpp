/*
 * Starts the sprite on the animation's first frame, then gives its tile to a controller; the base
 * is constructed first, so that tile already exists.
 */
#include "framework/display/QWAnimatedSprite.h"

#include <string>

#include "framework/display/animation/IAnimation.h"

namespace qw {

namespace {
// A null frame becomes an empty image name.
std::string firstFrame(const IAnimation& animation) {
    const std::string* frame = animation.getFrame(0);
    return frame != nullptr ? *frame : std::string();
}
}  // namespace

QWAnimatedSprite::QWAnimatedSprite(IAnimation& animation, IDisplayLayer& layer, int depth)
    : QWSprite(firstFrame(animation), layer, depth),
      _animationController(std::make_unique<AnimationController>(*getDisplayable(), animation)) {}

}  // namespace qw
