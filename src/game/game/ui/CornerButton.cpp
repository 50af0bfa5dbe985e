/*
 * Draws a badge with an icon as its child and wobbles the badge while the derived class reports a
 * hover. Derived classes place it through placeAt(), and each later updatePosition() advances the
 * wobble by one step.
 */
#include "game/game/ui/CornerButton.h"

#include <cmath>

#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/time/UpdateTime.h"

namespace game {

CornerButton::CornerButton(qw::DrawTilesLayer& layer, const std::string& iconImage, double iconX, double iconY)
    : qw::QWSprite("buttonBlobby", layer) {
    _icon = std::make_unique<qw::QWSprite>(iconImage, layer);
    _icon->local().x = iconX;
    _icon->local().y = iconY;
    addChild(*_icon);
}

CornerButton::~CornerButton() { CornerButton::destroy(); }

void CornerButton::placeAt(double x, double y) {
    local().x = x;
    local().y = y;
    updatePosition();
}

void CornerButton::updatePosition() {
    qw::QWSprite::updatePosition();
    if (_icon) _icon->updatePosition();
    // Testing the icon first keeps hovered() from being called after destroy().
    if (_icon && hovered()) {
        _rollOverTimer += WOBBLE_SPEED * qw::UpdateTime::seconds();
        // The steps add up: at 60 updates a second the phase grows by about 0.17 each time, so the
        // scale climbs to about 1.06 over half a cycle and then falls back towards 1.
        local().scaleX += std::sin(_rollOverTimer) / WOBBLE_AMOUNT;
        local().scaleY += std::sin(_rollOverTimer) / WOBBLE_AMOUNT;
    } else {
        local().scaleX = 1;
        local().scaleY = 1;
    }
}

void CornerButton::destroy() {
    if (_icon) _icon->destroy();
    _icon.reset();
    qw::QWObject::destroy();
}

}  // namespace game
