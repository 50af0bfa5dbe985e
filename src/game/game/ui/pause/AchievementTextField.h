#pragma once
// A white achievement or result text on a bone of the panel, starting at its bone.
#include "framework/spine/display/SpineBoneTextField.h"

namespace game {

class AchievementTextField : public qw::SpineBoneTextField {
public:
    static constexpr double TEXT_SIZE = 50;  // times the language's font scale

    AchievementTextField(const std::string& boneName, qw::Skeleton& skeleton, bool centred = false);
    void setText(const std::string& text) override;
    const std::string& text() const { return _text; }

private:
    std::string _text;
};

}  // namespace game
