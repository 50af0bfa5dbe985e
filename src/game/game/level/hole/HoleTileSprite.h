#pragma once
// One hole's mouth, mirrored and turned as its variant says, a little below its cell's centre.
#include "framework/display/QWAnimatedSprite.h"

namespace game {

class HoleTileSprite : public qw::QWAnimatedSprite {
public:
    static constexpr double CELL = 150;
    static constexpr double BELOW_CENTRE = 0.15;  // cells

    HoleTileSprite(qw::IAnimation& animation, qw::IDisplayLayer& layer, bool mirrorX, bool mirrorY, double rotation,
                   int gridX, int gridY);

    virtual void update(double gridStartX, double gridStartY);

private:
    int _gridX;
    int _gridY;
};

}  // namespace game
