#pragma once
// A flying baby of the clearing cut scene: it starts from the screen centre in a random heading
// (the home screen uses it too, with an offset and respawning at the screen's edge).
#include "framework/display/QWSprite.h"

namespace game {

class BabySprite : public qw::QWSprite {
public:
    static constexpr int DEPTH = 10;  // above the cut scene's first ten attachment views
    static constexpr double MIN_SPEED = 50, SPEED_RANGE = 1000;  // design units per second

    explicit BabySprite(qw::IDisplayLayer& layer, int centreOffsetY = 0, bool respawnOnScreenExit = false);

    // Moves by the frame step, then composes the global record.
    virtual void move(double seconds);
    virtual void reset();

    double velX() const { return _velX; }
    double velY() const { return _velY; }

private:
    double _velX = 0;
    double _velY = 0;
    int _centreOffsetY;
    bool _respawnOnScreenExit;
};

}  // namespace game
