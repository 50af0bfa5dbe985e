#pragma once
// Black bars over the pixels left and right of the content band, in the root container's
// view-mask slot (above everything but the pointer).
#include "platform/Sprite.h"

namespace qw {
class QWScreenInfo;
}

namespace game {

class ViewMask : public platform::Sprite {
public:
    ViewMask();
    ~ViewMask() override;

    // Puts the mask back on top of its slot.
    virtual void bringToFront();
    virtual void onScreenResize();

private:
    qw::QWScreenInfo* _screenInfo = nullptr;
};

}  // namespace game
