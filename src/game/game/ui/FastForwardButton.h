#pragma once
// The fast-forward badge in the bottom-left corner; it wobbles while the pointer is over it.
#include <memory>

#include "framework/display/QWSprite.h"

namespace qw {
class DrawTilesLayer;
}

namespace game {

class FastForwardData;

class FastForwardButton : public qw::QWSprite {
public:
    static constexpr double EDGE_X = 30;  // design units from the content band's left edge
    static constexpr double EDGE_Y = 54;  // and from the bottom
    static constexpr double WOBBLE_SPEED = 10;     // radians of wobble phase per second
    static constexpr double WOBBLE_AMOUNT = 200;   // scale change per update is sin(phase) / this

    FastForwardButton(qw::DrawTilesLayer& layer, FastForwardData& fastForwardData);
    ~FastForwardButton() override;

    virtual void repositionToScreen();
    void updatePosition() override;
    void destroy() override;

private:
    std::unique_ptr<qw::QWSprite> _icon;
    FastForwardData* _fastForwardData;
    double _rollOverTimer = 0;
};

}  // namespace game
