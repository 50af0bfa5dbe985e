#pragma once
// Black bars over the pixels left and right of the content band, on top of the root container.
#include "platform/Sprite.h"

namespace qw {
class QWScreenInfo;
}

namespace game {

class ViewMask : public platform::Sprite {
public:
    ViewMask();
    ~ViewMask() override;

    // Makes the mask the topmost child of the root container again.
    virtual void bringToFront();
    virtual void onScreenResize();

private:
    qw::QWScreenInfo* _screenInfo = nullptr;
};

}  // namespace game
