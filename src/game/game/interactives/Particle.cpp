/*
 * Advances one sprite in a straight line at a velocity drawn once in the constructor. The screen
 * size is read afresh on each call, so wrapping follows the current screen.
 */
#include "game/game/interactives/Particle.h"

#include "framework/device/screen/QWScreenInfo.h"
#include "game/game/Random01.h"

namespace game {

namespace {
platform::Rectangle screenRect() {
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    return screen != nullptr ? screen->localScreenRect : platform::Rectangle(0, 0, 2048, 1536);
}
}  // namespace

Particle::Particle(const std::string& imageName, qw::IDisplayLayer& layer) : qw::QWSprite(imageName, layer) {
    resetPosition();
    _velX = Random01::next() * MAX_SPEED;
    _velY = Random01::next() * MAX_SPEED;
}

void Particle::update(double seconds) {
    const platform::Rectangle r = screenRect();
    qw::PositionInfo& p = local();
    p.x += _velX * seconds;
    p.y += _velY * seconds;
    // The strict tests keep one jump from undoing the other: on a width of 2048, x = 2100 becomes
    // -50, which the next line leaves alone.
    if (p.x > r.width + MARGIN) p.x = -MARGIN;
    if (p.x < -MARGIN) p.x = r.width + MARGIN;
    if (p.y > r.height + MARGIN) p.y = -MARGIN;
    if (p.y < -MARGIN) p.y = r.height + MARGIN;
    updatePosition();
}

void Particle::onScreenResize() { resetPosition(); }

void Particle::resetPosition() {
    const platform::Rectangle r = screenRect();
    local().x = Random01::next() * r.width;
    local().y = Random01::next() * r.height;
}

}  // namespace game
