#pragma once
// The level label in the top-right corner: group and level in it, "1-1" to "8-10".
#include <memory>
#include <string>

#include "framework/display/QWSprite.h"

namespace qw {
class DrawTilesLayer;
class QWBitmapFont;
class QWBitmapTextField;
}  // namespace qw

namespace game {

class LevelUI : public qw::QWSprite {
public:
    static constexpr double EDGE_X = 65;  // design units from the content band's right edge
    static constexpr double EDGE_Y = 60;
    // Where the label sits on the badge, and the room it has: its right end stays this far
    // inside the content band's edge, its left end no further left of the badge's centre.
    static constexpr double LABEL_X = -35;
    static constexpr double LABEL_Y = 20;
    static constexpr double LABEL_ROTATION = 0.2;  // radians
    static constexpr double LABEL_EDGE_MARGIN = 4;
    static constexpr double LABEL_LEFT_LIMIT = -190;

    LevelUI(qw::DrawTilesLayer& layer, qw::DrawTilesLayer& fontLayer, qw::QWBitmapFont& font);
    ~LevelUI() override;

    // "G-L" of a 0-based level index, ten levels to a group.
    static std::string labelFor(int levelIndex);

    virtual void positionToScreen();
    virtual void restart();
    void updatePosition() override;
    void destroy() override;

    qw::QWBitmapTextField* label() const { return _textfield.get(); }

private:
    void fitLabel();

    std::unique_ptr<qw::QWBitmapTextField> _textfield;
    qw::QWBitmapFont* _font;
};

}  // namespace game
