#pragma once
// The cut scenes of a level: a skeletal animation over the whole level when the character dies
// ("Mouth" in a hole, "Tentacle" to a tentacle) or clears the level ("Love"), with a burst of
// flying babies on the event "CharacterCollision". Its end is reported on the signal hub.
#include <memory>
#include <string>
#include <vector>

#include "game/game/cutScene/view/BabySprite.h"
#include "platform/Signal.h"

namespace platform {
class Sprite;
}
namespace qw {
class QWTilesheet;
class DrawTilesLayer;
class SkeletonData;
class Skeleton;
class SpineAnimationController;
}  // namespace qw

namespace game {

class SignalBox;

class CutSceneView {
public:
    static constexpr const char* SKELETON_FILE = "spine/cutScenes/skeleton.json";
    static constexpr const char* CLEAR = "Love";
    static constexpr const char* HOLE = "Mouth";
    static constexpr const char* TENTACLE = "Tentacle";
    static constexpr const char* BABIES_EVENT = "CharacterCollision";
    static constexpr int BABIES_PER_EVENT = 50;

    CutSceneView(qw::QWTilesheet& tileSheet, SignalBox& signalBox);
    virtual ~CutSceneView();
    CutSceneView(const CutSceneView&) = delete;
    CutSceneView& operator=(const CutSceneView&) = delete;

    // One frame of `seconds`: advances and draws a playing or finished cut scene.
    virtual void update(double seconds);
    virtual void repositionToScreen();
    virtual void restart();
    virtual void destroy();
    // Starts a cut scene; one still on screen is ended first.
    virtual void makeSkeleton(const std::string& animationName);

    bool isPlaying() const { return _skeleton != nullptr; }
    const std::string& animationName() const { return _animationName; }
    const std::vector<std::unique_ptr<BabySprite>>& babies() const { return _babies; }
    qw::DrawTilesLayer& layer() { return *_displayLayer; }
    const qw::SpineAnimationController* animationController() const { return _animationController.get(); }

private:
    void onCharacterDeath(const std::string& cause);
    void onLevelComplete();
    void onAnimationEvent(const std::string& name);
    void onAnimationComplete();
    void makeBabies();
    void endCutScene();

    std::unique_ptr<platform::Sprite> _renderSprite;
    qw::QWTilesheet* _tileSheet;
    SignalBox* _signalBox;
    std::unique_ptr<qw::DrawTilesLayer> _displayLayer;
    std::unique_ptr<qw::SkeletonData> _skeletonData;
    std::unique_ptr<qw::Skeleton> _skeleton;
    std::unique_ptr<qw::SpineAnimationController> _animationController;
    std::string _animationName;
    std::vector<std::unique_ptr<BabySprite>> _babies;
    platform::Connection _connections[2];
    bool _destroyed = false;
};

}  // namespace game
