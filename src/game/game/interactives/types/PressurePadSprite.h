#pragma once
// A floor switch: its yellow top plays a press when the character steps on it.
#include <memory>

#include "game/game/interactives/InteractiveSprite.h"

namespace game {

class PressurePadSprite : public InteractiveSprite {
public:
    static constexpr const char* BODY = "Switch_";
    static constexpr const char* IDLE = "Switch wait";
    static constexpr const char* PRESSED = "Switch Pressed";

    PressurePadSprite(qw::TileSheetAnimationLibrary& library, qw::IDisplayLayer& layer, int x, int y);
    ~PressurePadSprite() override;

    void updateAnimation(double seconds) override;
    void update(double gridStartX, double gridStartY) override;
    void switchState() override;
    void destroy() override;

private:
    std::unique_ptr<qw::QWAnimatedSprite> _yellowBit;
    qw::IAnimation* _idleAnimation;
    qw::IAnimation* _pressedAnimation;
};

}  // namespace game
