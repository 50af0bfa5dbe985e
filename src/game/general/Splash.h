#pragma once
// The start-up splash: the window filled with white and the maker's logo centred on it, from
// start-up until the first screen has loaded.
#include <memory>

#include "platform/Bitmap.h"
#include "platform/Sprite.h"

namespace game {

class Splash : public platform::Sprite {
public:
    static constexpr const char* IMAGE = "splash/quennelworth.png";
    static constexpr std::uint32_t FILL_COLOUR = 0xFFFFFF;

    // On top of the root display container when it returns. Needs the stage and screen metrics.
    Splash();
    ~Splash() override;

    virtual void addEventHandling();
    virtual void removeEventHandling();
    virtual void onResize(platform::Event& event);
    // Lays the fill and the logo out for the window, in window pixels.
    virtual void position();
    // Stops listening and leaves the root display container.
    virtual void destroy();

    const platform::Bitmap& logo() const { return *_bitmap; }

private:
    std::unique_ptr<platform::Bitmap> _bitmap;
    platform::ListenerId _resizeListener = 0;
};

}  // namespace game
