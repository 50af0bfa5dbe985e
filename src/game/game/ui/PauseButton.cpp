/*
 * Supplies the icon, the corner position and the hover flag for the pause badge, and lets its
 * owner swap the icon or hide the badge. The shown icon and the visibility are set separately, so
 * showing the badge again does not choose an icon.
 */
#include "game/game/ui/PauseButton.h"

#include "framework/device/screen/QWScreenInfo.h"
#include "game/ContentOffset.h"
#include "game/game/PauseData.h"

namespace game {

PauseButton::PauseButton(qw::DrawTilesLayer& layer, PauseData& pauseData)
    : CornerButton(layer, "iconPause", -40, -30), _pauseData(&pauseData) {}

void PauseButton::repositionToScreen() {
    const ContentOffset* band = ContentOffset::access();
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    placeAt((band != nullptr ? band->offsetX + band->contentWidth : 0) - EDGE_X,
            (screen != nullptr ? screen->localScreenRect.height : 1536) - EDGE_Y);
}

void PauseButton::setToPlay() {
    // The flag is set even when the icon is already gone, so showsPlay() always gives the last
    // state asked for.
    _showsPlay = true;
    if (icon()) icon()->setImageName("iconPlay");
}

void PauseButton::setToPause() {
    _showsPlay = false;
    if (icon()) icon()->setImageName("iconPause");
}

void PauseButton::hide() {
    // Only the alpha changes here; updatePosition() follows so that the badge is updated with it
    // at once.
    local().alpha = 0;
    updatePosition();
}

void PauseButton::show() {
    local().alpha = 1;
    updatePosition();
}

bool PauseButton::hovered() const { return _pauseData->overButton; }

}  // namespace game
