#pragma once
// The badge of stars still needed before the next locked level group opens: the number, a star,
// a lock and, in its long form, the word for "unlock". It hides itself when no group is locked.
#include <memory>

#include "framework/display/QWSprite.h"

namespace qw {
class DrawTilesLayer;
class QWTextField;
}  // namespace qw

namespace game {

class LockedStarCounterView : public qw::QWSprite {
public:
    static constexpr double TEXT_SIZE = 60;     // not scaled by the language
    static constexpr double BADGE_SCALE = 0.75;
    static constexpr double HIDDEN_Y = -100;    // a hidden badge waits above the screen

    LockedStarCounterView(qw::DrawTilesLayer& layer, bool showUnlockText);
    ~LockedStarCounterView() override;

    virtual void setText();
    virtual void update();
    void destroy() override;

    qw::QWTextField* countField() const { return _textField.get(); }
    qw::QWTextField* unlockField() const { return _textFieldLocked.get(); }
    qw::QWSprite* starSprite() const { return _starSprite.get(); }
    qw::QWSprite* lockSprite() const { return _lockSprite.get(); }

private:
    std::unique_ptr<qw::QWTextField> _textField;
    std::unique_ptr<qw::QWTextField> _textFieldLocked;
    qw::DrawTilesLayer* _displayLayer;
    std::unique_ptr<qw::QWSprite> _starSprite;
    std::unique_ptr<qw::QWSprite> _lockSprite;
};

}  // namespace game
