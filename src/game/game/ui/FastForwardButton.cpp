#include "game/game/ui/FastForwardButton.h"

#include <cmath>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/time/UpdateTime.h"
#include "game/ContentOffset.h"
#include "game/game/fastforward/FastForwardData.h"

namespace game {

FastForwardButton::FastForwardButton(qw::DrawTilesLayer& layer, FastForwardData& fastForwardData)
    : qw::QWSprite("buttonBlobby", layer), _fastForwardData(&fastForwardData) {
    _icon = std::make_unique<qw::QWSprite>("iconFwd", layer);
    _icon->local().x = 60;
    _icon->local().y = -30;
    addChild(*_icon);
}

FastForwardButton::~FastForwardButton() { destroy(); }

void FastForwardButton::repositionToScreen() {
    const ContentOffset* band = ContentOffset::access();
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    local().x = (band != nullptr ? band->offsetX : 0) + EDGE_X;
    local().y = (screen != nullptr ? screen->localScreenRect.height : 1536) - EDGE_Y;
    updatePosition();
}

void FastForwardButton::updatePosition() {
    qw::QWSprite::updatePosition();
    if (_icon) _icon->updatePosition();
    if (_fastForwardData != nullptr && _fastForwardData->overButton) {
        _rollOverTimer += WOBBLE_SPEED * qw::UpdateTime::seconds();
        local().scaleX += std::sin(_rollOverTimer) / WOBBLE_AMOUNT;
        local().scaleY += std::sin(_rollOverTimer) / WOBBLE_AMOUNT;
    } else {
        local().scaleX = 1;
        local().scaleY = 1;
    }
}

void FastForwardButton::destroy() {
    if (_icon) _icon->destroy();
    _icon.reset();
    _fastForwardData = nullptr;
    qw::QWObject::destroy();
}

}  // namespace game
