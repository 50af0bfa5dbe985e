#pragma once
// The software mouse pointer: one bitmap following the mouse, scaled with the screen, shown only
// while the mouse is the device used last, and raised above everything after each new screen.
#include <memory>

#include "platform/Bitmap.h"
#include "platform/Sprite.h"

namespace game {

class MousePointer : public platform::Sprite {
public:
    static constexpr const char* IMAGE = "spritesheets/mouse_pointer.png";

    // Needs the stage, the screen metrics and the input hub.
    MousePointer();
    ~MousePointer() override;

    static MousePointer* access() { return _access; }

    virtual void onResize();
    virtual void onInputChange(int inputType);
    virtual void onEnterFrame(platform::Event& event);
    // Moves the pointer to the top of the root display container.
    virtual void bringToFront();

private:
    static MousePointer* _access;
    std::unique_ptr<platform::Bitmap> _bitmap;
    platform::ListenerId _enterFrameListener = 0;
};

}  // namespace game
