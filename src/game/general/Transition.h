#pragma once
// The loading curtain: closes over the window ("In") while one screen is taken down and the next
// loaded and built, then opens ("Out") when the new screen is ready. It owns the view mask and
// keeps itself and the mask the topmost children of the root display container while shown.
#include <memory>

#include "platform/Signal.h"
#include "platform/Sprite.h"

namespace qw {
class QWTilesheet;
}

namespace game {

class ViewMask;

class Transition {
public:
    static constexpr double FADE_SECONDS = 0.35;  // length of each of "In" and "Out"

    // Needs the stage and the screen metrics; shows the view mask at once.
    Transition();
    virtual ~Transition();
    Transition(const Transition&) = delete;
    Transition& operator=(const Transition&) = delete;

    platform::Signal0 inComplete;  // the screen is covered

    // The first call keeps the sheet and builds the curtain; later calls change nothing.
    virtual void setTileSheet(qw::QWTilesheet& tileSheet);
    // Throws std::logic_error before the first setTileSheet: there is nothing to show yet.
    virtual void startIn();
    virtual void startOut();
    virtual void update();
    virtual void bringToFront();
    virtual void hide();

    bool isIn() const { return _isIn; }
    bool isShown() const;
    ViewMask& viewMask() const { return *_viewMask; }
    platform::Sprite* renderSprite() const { return _renderSprite.get(); }

private:
    enum class Play { NONE, IN, OUT };
    void render();

    std::unique_ptr<ViewMask> _viewMask;
    std::unique_ptr<platform::Sprite> _renderSprite;
    qw::QWTilesheet* _tileSheet = nullptr;
    Play _playing = Play::NONE;
    double _time = 0;  // seconds into the animation playing
    bool _isIn = false;
};

}  // namespace game
