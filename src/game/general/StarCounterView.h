#pragma once
// The badge of stars collected out of all stars available: the count in large type and "/" with
// the total beside it, with a star. Its texts are fixed when built; owners build it again when
// the totals can have changed.
#include <memory>

#include "framework/display/QWSprite.h"

namespace qw {
class DrawTilesLayer;
class QWTextField;
}  // namespace qw

namespace game {

class StarCounterView : public qw::QWSprite {
public:
    static constexpr double COUNT_SIZE = 60;  // text sizes, not scaled by the language
    static constexpr double TOTAL_SIZE = 30;

    explicit StarCounterView(qw::DrawTilesLayer& layer);
    ~StarCounterView() override;

    virtual void setText();
    // Places the badge and its parts from the local position the owner set.
    virtual void update();
    void destroy() override;

    qw::QWTextField* countField() const { return _textField.get(); }
    qw::QWTextField* totalField() const { return _textField2.get(); }

private:
    std::unique_ptr<qw::QWTextField> _textField;
    std::unique_ptr<qw::QWTextField> _textField2;
    qw::DrawTilesLayer* _displayLayer;
    std::unique_ptr<qw::QWSprite> _starSprite;
};

}  // namespace game
