#pragma once
// One decoration of a level ("image_x_y_angle"), placed from the screen centre, breathing.
#include <string>

#include "framework/display/QWSprite.h"

namespace game {

class MonsterBit : public qw::QWSprite {
public:
    struct Entry {
        std::string image;
        int x = 0;
        int y = 0;
        int angle = 0;  // degrees
    };
    // Parts split at "_"; a missing or non-numeric number counts as 0.
    static Entry parse(const std::string& entry);

    MonsterBit(qw::IDisplayLayer& layer, const std::string& entry);
    MonsterBit(qw::IDisplayLayer& layer, const Entry& entry);

    virtual void repositionToScreen();

private:
    int _x;
    int _y;
};

}  // namespace game
