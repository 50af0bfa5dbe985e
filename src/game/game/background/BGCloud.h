#pragma once
// A slowly turning cloud behind a level (the menu backdrop draws the same two images).
#include "framework/display/QWSprite.h"

namespace game {

class BGCloud : public qw::QWSprite {
public:
    BGCloud(qw::IDisplayLayer& layer, bool green) : qw::QWSprite(green ? "cloud_green" : "cloud_red", layer) {}
};

}  // namespace game
