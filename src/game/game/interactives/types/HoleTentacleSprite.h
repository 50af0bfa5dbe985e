#pragma once
// A tentacle in a hole: out ("J", fatal) or in ("K"), switched through its extend animation.
#include "game/game/interactives/InteractiveSprite.h"

namespace game {

class HoleTentacleSprite : public InteractiveSprite {
public:
    static constexpr const char* IN = "Tentacle In";
    static constexpr const char* OUT = "Tentacle Out";
    static constexpr const char* EXTEND = "Tentacle Extend";  // forward goes out, backward goes in

    HoleTentacleSprite(qw::TileSheetAnimationLibrary& library, qw::IDisplayLayer& layer, int x, int y, bool isOut);

    void switchState() override;
    void restart() override;
    bool isOut() const { return _isOut; }

private:
    qw::IAnimation* _inAnimation;
    qw::IAnimation* _outAnimation;
    qw::IAnimation* _transitionOutAnimation;
    qw::IAnimation* _transitionInAnimation;
    bool _isOut;
    bool _startIsOut;
};

}  // namespace game
