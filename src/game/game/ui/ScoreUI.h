#pragma once
// The time and move counters in the top-left corner, on the interface's layers.
#include <memory>
#include <string>

#include "framework/display/QWSprite.h"

namespace qw {
class DrawTilesLayer;
class QWBitmapFont;
class QWBitmapTextField;
}  // namespace qw

namespace game {

class ScoreUI : public qw::QWSprite {
public:
    static constexpr double EDGE_X = 60;  // design units from the content band's left edge
    static constexpr double EDGE_Y = 60;  // and from the top

    ScoreUI(qw::DrawTilesLayer& layer, qw::DrawTilesLayer& fontLayer, qw::QWBitmapFont& font);
    ~ScoreUI() override;

    virtual void setText(const std::string& timeText, const std::string& movesText);
    virtual void positionToScreen();
    void updatePosition() override;
    void destroy() override;

    qw::QWBitmapTextField* timeText() const { return _timeTextfield.get(); }
    qw::QWBitmapTextField* movesText() const { return _movesTextfield.get(); }

private:
    std::unique_ptr<qw::QWBitmapTextField> _timeTextfield;
    std::unique_ptr<qw::QWBitmapTextField> _movesTextfield;
    std::unique_ptr<qw::QWSprite> _timeIcon;
    std::unique_ptr<qw::QWSprite> _movesIcon;
};

}  // namespace game
