#pragma once
// A piece the player can carry: it eases half way to its target every gameplay step and is
// drawn larger while carried.
#include "game/game/interactives/InteractiveSprite.h"
#include "platform/Geometry.h"

namespace game {

class CollectableSprite : public InteractiveSprite {
public:
    static constexpr double CARRIED_SCALE = 1.25;
    static constexpr double EASING = 0.5;  // part of the way to the target per gameplay step

    CollectableSprite(qw::IAnimation& animation, qw::IDisplayLayer& layer, int gridX, int gridY, int modifierX = 0,
                      int modifierY = 0, int depth = -1);

    void update(double gridStartX, double gridStartY) override;
    void restart() override;
    virtual void pickup();
    // Rests on (x, y), gliding there from the cell `from`.
    virtual void putDown(int x, int y, platform::Point from);

protected:
    double _targetX;
    double _targetY;
};

}  // namespace game
