#pragma once
// A badge button in a corner of the HUD with an icon on it. It only shows state: while its
// hover flag is set it wobbles, growing and shrinking from frame to frame; when the hover ends
// it is back at its own size at once, and the next hover goes on from the same phase.
#include <memory>
#include <string>

#include "framework/display/QWSprite.h"

namespace qw {
class DrawTilesLayer;
}

namespace game {

class CornerButton : public qw::QWSprite {
public:
    static constexpr double WOBBLE_SPEED = 10;    // radians of wobble phase per second
    static constexpr double WOBBLE_AMOUNT = 200;  // scale change per update is sin(phase) / this

    ~CornerButton() override;

    void updatePosition() override;
    void destroy() override;

    qw::QWSprite* icon() const { return _icon.get(); }

protected:
    // The icon sits at (iconX, iconY) on the badge.
    CornerButton(qw::DrawTilesLayer& layer, const std::string& iconImage, double iconX, double iconY);

    // Whether the pointer is over the button (not asked once destroyed).
    virtual bool hovered() const = 0;
    // Places the badge at (x, y) in design units, then updates it.
    void placeAt(double x, double y);

private:
    std::unique_ptr<qw::QWSprite> _icon;
    double _rollOverTimer = 0;
};

}  // namespace game
