#pragma once
// One blob bobbing in a lower corner of the menus: it slides along a diagonal and swells a
// little, on a sine of its own phase and speed.
#include "framework/display/QWSprite.h"

namespace game {

class CornerBlobView : public qw::QWSprite {
public:
    static constexpr const char* IMAGE = "cornerBlobs";
    static constexpr double BOB_DISTANCE = 5;  // design units either side of the rest position

    explicit CornerBlobView(qw::IDisplayLayer& layer);

    void updatePosition() override;
    // Rest position (design units), rotation (radians), rest scale, phase (radians), scale
    // swing and phase speed (radians per second). The next updatePosition places it.
    virtual void setPosition(double x, double y, double rotation, double scale, double timer, double range,
                             double speed);

private:
    double _timer = 0;
    double _baseX = 0;
    double _baseY = 0;
    double _baseScale = 0;
    double _range = 0;
    double _speed = 0;
};

}  // namespace game
