#include "game/game/ui/PauseButton.h"

#include <cmath>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/time/UpdateTime.h"
#include "game/ContentOffset.h"
#include "game/game/PauseData.h"

namespace game {

PauseButton::PauseButton(qw::DrawTilesLayer& layer, PauseData& pauseData)
    : qw::QWSprite("buttonBlobby", layer), _pauseData(&pauseData) {
    _icon = std::make_unique<qw::QWSprite>("iconPause", layer);
    _icon->local().x = -40;
    _icon->local().y = -30;
    addChild(*_icon);
}

PauseButton::~PauseButton() { destroy(); }

void PauseButton::repositionToScreen() {
    const ContentOffset* band = ContentOffset::access();
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    local().x = (band != nullptr ? band->offsetX + band->contentWidth : 0) - EDGE_X;
    local().y = (screen != nullptr ? screen->localScreenRect.height : 1536) - EDGE_Y;
    updatePosition();
}

void PauseButton::setToPlay() {
    _showsPlay = true;
    if (_icon) _icon->setImageName("iconPlay");
}

void PauseButton::setToPause() {
    _showsPlay = false;
    if (_icon) _icon->setImageName("iconPause");
}

void PauseButton::hide() {
    local().alpha = 0;
    updatePosition();
}

void PauseButton::show() {
    local().alpha = 1;
    updatePosition();
}

void PauseButton::updatePosition() {
    qw::QWSprite::updatePosition();
    if (_icon) _icon->updatePosition();
    if (_pauseData != nullptr && _pauseData->overButton) {
        _rollOverTimer += WOBBLE_SPEED * qw::UpdateTime::seconds();
        local().scaleX += std::sin(_rollOverTimer) / WOBBLE_AMOUNT;
        local().scaleY += std::sin(_rollOverTimer) / WOBBLE_AMOUNT;
    } else {
        local().scaleX = 1;
        local().scaleY = 1;
    }
}

void PauseButton::destroy() {
    if (_icon) _icon->destroy();
    _icon.reset();
    _pauseData = nullptr;
    qw::QWObject::destroy();
}

}  // namespace game
