#pragma once
// One ambient particle drifting right and down over the screen, wrapping at the edges.
#include <string>

#include "framework/display/QWSprite.h"

namespace game {

class Particle : public qw::QWSprite {
public:
    static constexpr double MARGIN = 50;     // design units a particle may leave the screen by
    static constexpr double MAX_SPEED = 100;  // design units per second on each axis

    Particle(const std::string& imageName, qw::IDisplayLayer& layer);

    virtual void update(double seconds);
    virtual void onScreenResize();
    virtual void resetPosition();

private:
    double _velX;
    double _velY;
};

}  // namespace game
