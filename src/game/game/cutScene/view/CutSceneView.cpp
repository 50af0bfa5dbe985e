/*
 * Plays one skeletal animation at a time, started by the death and level-complete signals, and
 * reports its end with a signal of its own. makeSkeleton builds the data, skeleton and controller;
 * update then advances the controller, poses the skeleton and draws the layer. The controller
 * calls back into this class, and a listener may end the cut scene during such a call, so
 * _skeleton has to be tested again after each controller update. A finished animation stays on
 * screen until restart, destroy or the next cut scene.
 */
#include "game/game/cutScene/view/CutSceneView.h"

#include <stdexcept>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/RootLayers.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/spine/animation/SpineAnimationController.h"
#include "framework/spine/display/SpineQWSprite.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"
#include "framework/utils/SafeRelease.h"
#include "game/game/SignalBox.h"
#include "platform/Assets.h"
#include "platform/Sprite.h"

namespace game {

CutSceneView::CutSceneView(qw::QWTilesheet& tileSheet, SignalBox& signalBox)
    : _tileSheet(&tileSheet), _signalBox(&signalBox) {
    _renderSprite = std::make_unique<platform::Sprite>();
    _renderSprite->name = "cutScenes";
    qw::RootLayers::add(*_renderSprite, qw::RootSlot::CutScenes);
    _displayLayer = std::make_unique<qw::DrawTilesLayer>(*_renderSprite, tileSheet, true,
                                                         qw::DrawTilesLayer::FLAGS_TRANSFORM_ALPHA);
    _connections[0] = signalBox.characterDied.connect([this](std::string cause) { onCharacterDeath(cause); });
    _connections[1] = signalBox.levelCompleted.connect([this] { onLevelComplete(); });
}

CutSceneView::~CutSceneView() { destroy(); }

void CutSceneView::onCharacterDeath(const std::string& cause) {
    // Other causes start no cut scene, so this class sends no deathAnimationComplete for them.
    if (cause == "H")
        makeSkeleton(HOLE);
    else if (cause == "J" || cause == "K")
        makeSkeleton(TENTACLE);
}

void CutSceneView::onLevelComplete() { makeSkeleton(CLEAR); }

void CutSceneView::makeSkeleton(const std::string& animationName) {
    endCutScene();
    _animationName = animationName;
    auto data = std::make_unique<qw::SkeletonData>(platform::Assets::getText(SKELETON_FILE), SKELETON_FILE);
    const qw::SpineAnimationData* animation = data->getAnimation(animationName);
    // The check comes before the data is stored, so a missing animation leaves no half-built cut
    // scene behind.
    if (animation == nullptr)
        throw std::runtime_error(std::string(SKELETON_FILE) + ": missing animation \"" + animationName + "\"");
    // The animation pointer stays valid across this move, because only the ownership changes
    // hands. The data has to live as long as the skeleton and controller that use it.
    _skeletonData = std::move(data);
    qw::DrawTilesLayer& layer = *_displayLayer;
    _skeleton = std::make_unique<qw::Skeleton>(*_skeletonData, [&layer](const std::string& image) {
        return std::make_unique<qw::SpineQWSprite>(image, layer);
    });
    _animationController = std::make_unique<qw::SpineAnimationController>(
        animation, *_skeleton, false, [this](qw::SpineAnimationController&) { onAnimationComplete(); }, 0,
        [this](const std::string& name, const std::string&, std::int32_t, double) { onAnimationEvent(name); });
    // The first drawn frame already shows the first pose.
    _animationController->update(0.001);
    // Even this tiny first step can fire an event or the end, and a listener may have ended the
    // cut scene by now.
    if (!_skeleton) return;
    _skeleton->updatePosition();
    repositionToScreen();
}

void CutSceneView::onAnimationEvent(const std::string& name) {
    if (name == BABIES_EVENT) makeBabies();
}

void CutSceneView::makeBabies() {
    for (int i = 0; i < BABIES_PER_EVENT; ++i) _babies.push_back(std::make_unique<BabySprite>(*_displayLayer));
}

void CutSceneView::onAnimationComplete() {
    // The animation name decides which signal goes out. The dispatch comes last because a listener
    // may restart the level and end this cut scene.
    if (_animationName == CLEAR)
        _signalBox->clearAnimationComplete.dispatch();
    else
        _signalBox->deathAnimationComplete.dispatch();
}

void CutSceneView::update(double seconds) {
    if (!_skeleton) return;
    _animationController->update(seconds);
    if (!_skeleton) return;  // a listener of the end restarted the level
    _skeleton->updatePosition();
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    const double ratio = screen != nullptr ? screen->scaleRatio : 1;
    _renderSprite->graphics().clear();
    _displayLayer->render(ratio, ratio);
    // Babies move after the draw, so their new places show in the next frame.
    for (auto& baby : _babies) baby->move(seconds);
}

void CutSceneView::repositionToScreen() {
    if (!_skeleton) return;
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    const platform::Rectangle r = screen != nullptr ? screen->localScreenRect : platform::Rectangle(0, 0, 2048, 1536);
    // This sets the local position alone; the next updatePosition carries it to the bones.
    _skeleton->local().x = r.width / 2;
    _skeleton->local().y = r.height / 2;
}

// The skeleton may be ended from inside its own controller's callback: both are kept until
// the end of the frame.
void CutSceneView::endCutScene() {
    // The controller goes first because it works on the skeleton, and the data goes last because
    // the skeleton was built from it.
    if (_animationController) {
        _animationController->destroy();
        qw::SafeRelease::release(std::move(_animationController));
    }
    if (_skeleton) {
        _skeleton->destroy();
        qw::SafeRelease::release(std::move(_skeleton));
    }
    if (_skeletonData) qw::SafeRelease::release(std::move(_skeletonData));
    for (auto& baby : _babies) baby->destroy();
    _babies.clear();
}

void CutSceneView::restart() {
    endCutScene();
    // With no skeleton update returns before its own clear, so the last picture would stay on
    // screen without this.
    if (_renderSprite) _renderSprite->graphics().clear();
}

void CutSceneView::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    // Signals are cut first so that none can start a new cut scene during teardown. Then the
    // sprites go before their layer, and the layer before the render sprite it draws on.
    for (auto& c : _connections) c.disconnect();
    endCutScene();
    if (_displayLayer) _displayLayer->destroy();
    _displayLayer.reset();
    if (_renderSprite) {
        _renderSprite->graphics().clear();
        qw::RootLayers::remove(*_renderSprite);
    }
    _renderSprite.reset();
    _tileSheet = nullptr;
    _signalBox = nullptr;
}

}  // namespace game
