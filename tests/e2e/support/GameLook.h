#pragma once
// What the player sees, read from the running game: the current screen and whether it is
// uncovered and ready, the level in play, and where things are in window coordinates.
#include <string>

#include "e2e/support/GameDriver.h"

namespace platform {
class DisplayObject;
}
namespace qw {
class QWContentScreen;
}

namespace e2e {

class GameLook {
public:
    explicit GameLook(GameDriver& driver) : _driver(driver) {}

    // The screen being shown ("" before the first one).
    std::string screenName() const;
    qw::QWContentScreen* screen() const;
    // The screen has reported its setup complete (the content system's one-shot listener on
    // setupCompleted has run) and no curtain covers it.
    bool screenReady() const;
    bool curtainShown() const;
    bool splashShown() const;
    // The level the game plays or last played.
    int levelIndex() const;

    // Steps until screen `name` is current and ready; fails naming it.
    bool waitForScreen(const std::string& name, int maxFrames = 900);
    // From start-up or a menu: past the splash, the play key on the home and level-select
    // screens while they wait for one (the space key, or the pad's A button), until a level is
    // on screen.
    bool enterPlay(bool byPad = false);

    // A point in a display object's own space, in window coordinates.
    platform::Point toWindow(const platform::DisplayObject& object, platform::Point local) const;
    // Whether the pointer at a window point reaches `object` (or something inside it).
    bool pointerReaches(const platform::DisplayObject& object, platform::Point window) const;
    // Clicks `local` of `button` with the mouse; fails naming `name` when the pointer there
    // would not reach the button.
    bool clickButton(const std::string& name, const platform::DisplayObject& button, platform::Point local);
    // Clicks the window point where the player sees button `name`, failing when `hitArea` is not
    // under the pointer there.
    bool clickButtonAt(const std::string& name, const platform::DisplayObject& hitArea, platform::Point window);

private:
    GameDriver& _driver;
};

}  // namespace e2e
