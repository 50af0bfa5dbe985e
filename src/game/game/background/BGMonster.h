#pragma once
// A monster roaming across the screen behind the level, squashing as it goes.
#include "framework/display/QWSprite.h"

namespace game {

class BGMonster : public qw::QWSprite {
public:
    static constexpr double SPEED = 400;       // design units per second
    static constexpr double WRAP_MARGIN = 200;  // design units beyond the screen before wrapping
    static constexpr double SQUASH = 0.125;

    explicit BGMonster(qw::IDisplayLayer& layer);

    // Squash and stretch, then the position of the previous move is composed.
    virtual void update();

    double velX = 0;
    double velY = 0;

private:
    static const char* pickImage();
};

}  // namespace game
