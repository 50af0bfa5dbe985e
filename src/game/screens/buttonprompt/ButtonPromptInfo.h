#pragma once
// One on-screen prompt of a menu skeleton: the bone carrying it and its two pictures.
#include <string>
#include <utility>

namespace game {

class ButtonPromptInfo {
public:
    ButtonPromptInfo(std::string boneName, std::string buttonImage, std::string keyImage)
        : boneName(std::move(boneName)), buttonImage(std::move(buttonImage)), keyImage(std::move(keyImage)) {}

    std::string boneName;     // bone -> slot (child 0) -> attachment (child 0) showing the picture
    std::string buttonImage;  // shown after joypad input
    std::string keyImage;     // shown after keyboard input
};

}  // namespace game
