#pragma once
// A timer switch: its bubble fills once per timer period.
#include <memory>

#include "game/game/interactives/InteractiveSprite.h"

namespace game {

class TimerSwitch : public InteractiveSprite {
public:
    static constexpr const char* BODY = "Timer Monster_";
    static constexpr const char* BUBBLE = "Timer Monster Bubble";
    static constexpr double BUBBLE_PERIOD = 2.5;  // seconds the bubble animation lasts at its own rate

    // `duration`: the timer period in seconds. A period that is not a positive number (refused
    // when the level loads) leaves the bubble still rather than dividing by it.
    TimerSwitch(qw::TileSheetAnimationLibrary& library, qw::IDisplayLayer& layer, int x, int y, double duration);
    ~TimerSwitch() override;

    void updateAnimation(double seconds) override;
    void update(double gridStartX, double gridStartY) override;
    void restart() override;
    void destroy() override;

    double animationSpeedModifier() const { return _animationSpeedModifier; }

private:
    std::unique_ptr<qw::QWAnimatedSprite> _bubble;
    double _animationSpeedModifier;
    qw::TileSheetAnimationLibrary* _animationLibrary;
};

}  // namespace game
