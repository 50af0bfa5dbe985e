#pragma once
// A stand-in for the start-up sequence: a test card laid out in design units inside the content
// band, so the frame loop, the scaling and the black bars can be seen working.
#include <memory>

#include "framework/application/QWAppBase.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"
#include "platform/Tilesheet.h"

namespace game {

class ContentOffset;
class ViewMask;

class TestCard : public qw::QWAppBase {
public:
    TestCard();
    ~TestCard() override;

    void update() override;

private:
    void layout();

    std::unique_ptr<platform::Sprite> _canvas;
    std::unique_ptr<platform::TextField> _label;
    std::unique_ptr<platform::Tilesheet> _sheet;
    std::unique_ptr<ContentOffset> _contentOffset;
    std::unique_ptr<ViewMask> _viewMask;
    double _angle = 0;  // radians, of the spinning tile
};

}  // namespace game
