#pragma once
// The fast-forward badge in the bottom-left corner; it wobbles while the pointer is over it.
#include "game/game/ui/CornerButton.h"

namespace game {

class FastForwardData;

class FastForwardButton : public CornerButton {
public:
    static constexpr double EDGE_X = 30;  // design units from the content band's left edge
    static constexpr double EDGE_Y = 54;  // and from the bottom

    FastForwardButton(qw::DrawTilesLayer& layer, FastForwardData& fastForwardData);

    virtual void repositionToScreen();

protected:
    bool hovered() const override;

private:
    FastForwardData* _fastForwardData;
};

}  // namespace game
