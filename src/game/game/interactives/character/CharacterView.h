#pragma once
// The character on screen: six tiles in the pieces layer (shadow, body, face, eyes, head arrow,
// effects) following the character record, with its entrance, sleep, wake, run, bump and
// teleport animations. Its teleport animations answer the movement rules' handshake.
#include <memory>

#include "framework/display/QWContainer.h"
#include "framework/display/animation/TileSheetAnimationLibrary.h"
#include "game/game/interactives/InteractiveSprite.h"
#include "platform/Signal.h"

namespace qw {
class QWTilesheet;
class DrawTilesLayer;
}  // namespace qw

namespace game {

class CharacterData;
class LevelData;
class SignalBox;

namespace detail {
// Built before the base sprite, which needs its shadow animation.
struct CharacterAnimations {
    explicit CharacterAnimations(const qw::QWTilesheet& sheet);
    std::unique_ptr<qw::TileSheetAnimationLibrary> _animationLibrary;
};
}  // namespace detail

class CharacterView : private detail::CharacterAnimations, public InteractiveSprite {
public:
    static constexpr double ROOT_BELOW_CENTRE = 0.35;  // cells from the cell centre down to the feet
    static constexpr double BODY_Y = -75;
    static constexpr double ARROW_PIVOT_Y = -150;
    static constexpr double ARROW_X = -50;
    static constexpr double FACE_EASING = 0.25;
    static constexpr double ARROW_GROWTH = 0.125;
    static constexpr double ARROW_SNAP = 0.05;
    static constexpr double ARROW_SLEEP_SCALE = 0.5;
    static constexpr double ARROW_START_SCALE = 0.1;
    static constexpr double ARROW_TURN = 0.5;
    static constexpr double RUNNING_SPEED = 6.0;

    CharacterView(const qw::QWTilesheet& tileSheet, qw::DrawTilesLayer& layer, CharacterData& characterData,
                  LevelData& levelData, SignalBox& signalBox);
    ~CharacterView() override;

    void updateAnimation(double seconds) override;
    void update(double gridStartX, double gridStartY) override;
    void destroy() override;

    virtual void wakeCharacter();
    virtual void sleepCharacter();
    virtual void restartCharacter(LevelData& levelData);
    virtual void updateDepth(int change);
    virtual void setAnimationToFast();
    virtual void setAnimationToNormal();
    virtual void setAnimationToTeleport();

    int topPartDepth = 0;

    // For tests: the parts.
    qw::QWAnimatedSprite& body() { return *_body; }
    qw::QWAnimatedSprite& face() { return *_face; }
    qw::QWAnimatedSprite& eyes() { return *_eyes; }
    qw::QWAnimatedSprite& effects() { return *_effects; }
    qw::QWContainer& arrow() { return *_arrow; }
    qw::QWAnimatedSprite& arrowSprite() { return *_arrowAnimatedSprite; }
    qw::TileSheetAnimationLibrary& animations() { return *_animationLibrary; }

private:
    qw::TileSheetAnimation& animation(const char* name) { return animationNamed(*_animationLibrary, name); }
    void positionEffectsSpriteForSleep();
    void positionEffectsSpriteForDonk();
    void addEventHandling();
    void onDonkComplete();
    void onTeleportInComplete();
    void onTeleportOutComplete();
    void hideParts();
    void showParts();
    void onIntroComplete();
    void positionFace();
    void setArrowDirection(bool useStart);
    void playEntrance();

    std::unique_ptr<qw::QWAnimatedSprite> _face;
    std::unique_ptr<qw::QWAnimatedSprite> _eyes;
    std::unique_ptr<qw::QWContainer> _arrow;
    std::unique_ptr<qw::QWAnimatedSprite> _arrowAnimatedSprite;
    std::unique_ptr<qw::QWAnimatedSprite> _body;
    CharacterData* _characterData;
    qw::DrawTilesLayer* _drawTilesLayer;
    LevelData* _levelData;
    SignalBox* _signalBox;
    std::unique_ptr<qw::QWAnimatedSprite> _effects;
    double _targetFaceX = 0;
    double _targetFaceY = 0;
    double _targetFaceAlpha = 0;
    double _targeArrowtRotation = 0;
    platform::Connection _connections[3];
};

}  // namespace game
