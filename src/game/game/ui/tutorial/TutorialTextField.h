#pragma once
// The text of a tutorial bubble: a platform text field sized to its text and centred on a point.
#include "framework/text/QWTextField.h"

namespace game {

class TutorialTextField : public qw::QWTextField {
public:
    // The box a text is first laid out in, in design units: wider and taller than any bubble.
    static constexpr double MEASURE_WIDTH = 2000;
    static constexpr double MEASURE_HEIGHT = 400;

    explicit TutorialTextField(const platform::TextFormat& format, int depth = -1);

    virtual void setPosition(double x, double y);
    void setText(const std::string& text) override;
    void updatePosition() override;
    virtual void hide();
    virtual void show();
    // The laid-out text's size in design units, whatever the window's scale.
    double getWidth() const override;
    double getHeight() const override;

private:
    double _localX = -200;
    double _localY = -200;
};

}  // namespace game
