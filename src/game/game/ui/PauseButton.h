#pragma once
// The pause badge in the bottom-right corner: a pause icon while the level runs, a play icon
// while the panel is open; hidden from the end of a death or clear until the next restart.
#include "game/game/ui/CornerButton.h"

namespace game {

class PauseData;

class PauseButton : public CornerButton {
public:
    static constexpr double EDGE_X = 54;  // design units from the content band's right edge
    static constexpr double EDGE_Y = 54;  // and from the bottom

    PauseButton(qw::DrawTilesLayer& layer, PauseData& pauseData);

    virtual void repositionToScreen();
    virtual void setToPlay();
    virtual void setToPause();
    virtual void hide();
    virtual void show();

    bool showsPlay() const { return _showsPlay; }

protected:
    bool hovered() const override;

private:
    PauseData* _pauseData;
    bool _showsPlay = false;
};

}  // namespace game
