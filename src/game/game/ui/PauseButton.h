#pragma once
// The pause badge in the bottom-right corner: a pause icon while the level runs, a play icon
// while the panel is open; hidden from the end of a death or clear until the next restart.
#include <memory>

#include "framework/display/QWSprite.h"

namespace qw {
class DrawTilesLayer;
}

namespace game {

class PauseData;

class PauseButton : public qw::QWSprite {
public:
    static constexpr double EDGE_X = 54;  // design units from the content band's right edge
    static constexpr double EDGE_Y = 54;  // and from the bottom
    static constexpr double WOBBLE_SPEED = 10;
    static constexpr double WOBBLE_AMOUNT = 200;

    PauseButton(qw::DrawTilesLayer& layer, PauseData& pauseData);
    ~PauseButton() override;

    virtual void repositionToScreen();
    virtual void setToPlay();
    virtual void setToPause();
    virtual void hide();
    virtual void show();
    void updatePosition() override;
    void destroy() override;

    qw::QWSprite* icon() const { return _icon.get(); }
    bool showsPlay() const { return _showsPlay; }

private:
    std::unique_ptr<qw::QWSprite> _icon;
    PauseData* _pauseData;
    double _rollOverTimer = 0;
    bool _showsPlay = false;
};

}  // namespace game
