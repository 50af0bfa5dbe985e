/*
 * Supplies the icon, the corner position and the hover flag for the wobbling badge that
 * CornerButton draws.
 */
#include "game/game/ui/FastForwardButton.h"

#include "framework/device/screen/QWScreenInfo.h"
#include "game/ContentOffset.h"
#include "game/game/fastforward/FastForwardData.h"

namespace game {

FastForwardButton::FastForwardButton(qw::DrawTilesLayer& layer, FastForwardData& fastForwardData)
    : CornerButton(layer, "iconFwd", 60, -30), _fastForwardData(&fastForwardData) {}

void FastForwardButton::repositionToScreen() {
    const ContentOffset* band = ContentOffset::access();
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    // Without screen info the height counts as 1536, which gives y = 1536 - 54 = 1482.
    placeAt((band != nullptr ? band->offsetX : 0) + EDGE_X,
            (screen != nullptr ? screen->localScreenRect.height : 1536) - EDGE_Y);
}

bool FastForwardButton::hovered() const { return _fastForwardData->overButton; }

}  // namespace game
