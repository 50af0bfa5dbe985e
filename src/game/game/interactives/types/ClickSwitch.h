/*
 * Declares a switch that stores no on or off state: switchState just plays the press, and the
 * effect on the level is not handled here.
 */
#pragma once
// A switch the player clicks: its head plays a press.
#include <memory>

#include "game/game/interactives/InteractiveSprite.h"

namespace game {

class ClickSwitch : public InteractiveSprite {
public:
    static constexpr const char* BODY = "Switch Monster_";
    static constexpr const char* IDLE = "Switch Monster head";
    static constexpr const char* PRESSED = "Switch Monster Pressed";

    ClickSwitch(qw::TileSheetAnimationLibrary& library, qw::IDisplayLayer& layer, int x, int y);
    ~ClickSwitch() override;

    void updateAnimation(double seconds) override;
    void update(double gridStartX, double gridStartY) override;
    void switchState() override;
    void destroy() override;

private:
    // Owned here and null after destroy, which turns switchState into a no-op.
    std::unique_ptr<qw::QWAnimatedSprite> _head;
    qw::IAnimation* _idleAnimation;
    qw::IAnimation* _pressedAnimation;
};

}  // namespace game
