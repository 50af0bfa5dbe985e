/*
 * Drives a sprite's position and scale from one sine wave around a stored rest pose. Each frame is
 * computed from that pose and not from the frame before, so rounding errors don't build up in the
 * position or scale.
 */
#include "game/general/CornerBlobView.h"

#include <cmath>

#include "framework/time/UpdateTime.h"

namespace game {

CornerBlobView::CornerBlobView(qw::IDisplayLayer& layer) : qw::QWSprite(IMAGE, layer) {}

void CornerBlobView::setPosition(double x, double y, double rotation, double scale, double timer, double range,
                                 double speed) {
    _baseX = x;
    _baseY = y;
    local().rotation = rotation;
    _baseScale = scale;
    local().scaleX = local().scaleY = scale;
    _timer = timer;
    _range = range;
    _speed = speed;
}

void CornerBlobView::updatePosition() {
    _timer += qw::UpdateTime::seconds() * _speed;
    const double s = std::sin(_timer);
    // Both axes use the same s, which makes the path a straight diagonal: at s = 1 both are 5 past
    // rest and the scale is _baseScale + _range.
    local().x = _baseX + BOB_DISTANCE * s;
    local().y = _baseY + BOB_DISTANCE * s;
    local().scaleX = _baseScale + _range * s;
    local().scaleY = local().scaleX;
    // The base call comes last so that it works with this frame's values.
    qw::QWSprite::updatePosition();
}

}  // namespace game
