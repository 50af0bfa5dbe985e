/*
 * Declares a two-state piece drawn with six animations: in, out and transition for the back, and
 * the same three for the front. Callers flip it with switchState, read the state from isOut and
 * move the front sprite in the drawing order with setFrontTentacleDepth.
 */
#pragma once
// A cage of sticky tentacles: a back sprite and front tentacles drawn over a character held in it.
#include <memory>

#include "game/game/interactives/InteractiveSprite.h"

namespace qw {
class DrawTilesLayer;
}

namespace game {

class Cage : public InteractiveSprite {
public:
    static constexpr const char* IN = "Sticky Tentacles Down 2";
    static constexpr const char* TRANSITION = "Sticky Tentacles Transition 2";
    static constexpr const char* OUT = "Sticky Tentacles Up 2";
    static constexpr const char* IN_FRONT = "Sticky Tentacles Down_";
    static constexpr const char* TRANSITION_FRONT = "Sticky Tentacles Transition_";
    static constexpr const char* OUT_FRONT = "Sticky Tentacles Up_";
    static constexpr double FRONT_Y = -10;  // design units above the back sprite

    Cage(qw::TileSheetAnimationLibrary& library, qw::DrawTilesLayer& layer, int x, int y, bool isOut);
    ~Cage() override;

    void updateAnimation(double seconds) override;
    void update(double gridStartX, double gridStartY) override;
    void switchState() override;
    void restart() override;
    void destroy() override;
    virtual void setFrontTentacleDepth(int depth);

    bool isOut() const { return _isOut; }
    const qw::QWAnimatedSprite* frontTentacles() const { return _frontTentacles.get(); }

private:
    // These six point at animations looked up in the library by the constructor; the cage does not
    // own them.
    qw::IAnimation* _inAnimation;
    qw::IAnimation* _transitionAnimation;
    qw::IAnimation* _outAnimation;
    qw::IAnimation* _inAnimation2;
    qw::IAnimation* _transitionAnimation2;
    qw::IAnimation* _outAnimation2;
    // Owned here and null after destroy, when frontTentacles() returns null too.
    std::unique_ptr<qw::QWAnimatedSprite> _frontTentacles;
    // Changes at the start of a switch, before the transition has played.
    bool _isOut;
    bool _startIsOut;
    // Borrowed, kept for depth changes and cleared by destroy.
    qw::DrawTilesLayer* _layer;
};

}  // namespace game
