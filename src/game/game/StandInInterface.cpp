/*
 * Draws the grid cursor and turns the player's choice at the end of a level into a hub signal.
 * `levelComplete` and `characterDied` only note which ending is pending. `update` then weighs that
 * against the click flag, set by a stage listener, and the two controls, and dispatches at most
 * one signal per call. `restart` clears both the ending and the click.
 */
#include "game/game/StandInInterface.h"

#include <vector>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/RootLayers.h"
#include "framework/display/animation/TileSheetAnimationLibrary.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/input/QWInput.h"
#include "framework/input/QWInputState.h"
#include "framework/input/QWUserInput.h"
#include "game/game/SignalBox.h"
#include "game/game/input/CursorView.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace game {

StandInInterface::StandInInterface(qw::QWTilesheet& gameUiSheet, SignalBox& signalBox, CursorData& cursorData,
                                   TutorialData& tutorialData)
    : _signalBox(&signalBox) {
    _renderSprite = std::make_unique<platform::Sprite>();
    _renderSprite->name = "interface";
    qw::RootLayers::add(*_renderSprite, qw::RootSlot::Interface);
    // The layer draws into the sprite and the cursor view is given the layer and the animations,
    // so they are built in that order.
    _layer = std::make_unique<qw::DrawTilesLayer>(*_renderSprite, gameUiSheet, true,
                                                  qw::DrawTilesLayer::FLAGS_TRANSFORM_ALPHA);
    _cursorAnimations = std::make_unique<qw::TileSheetAnimationLibrary>(
        std::vector<std::string>{CursorView::DEFAULT, CursorView::HOLDING, CursorView::ERROR, CursorView::INTERACT,
                                 CursorView::PICK_UP},
        gameUiSheet);
    _cursorView = std::make_unique<CursorView>(cursorData, *_layer, *_cursorAnimations, &tutorialData);
    // The listener captures this object, so `destroy` must take it off the stage. With no current
    // stage none is added and the id stays 0.
    if (platform::Stage* stage = platform::Stage::current())
        _clickListener = stage->addEventListener(platform::EventType::CLICK, [this](platform::Event&) { _clicked = true; });
}

StandInInterface::~StandInInterface() { destroy(); }

void StandInInterface::levelComplete() { _ending = Ending::Clear; }

void StandInInterface::characterDied() { _ending = Ending::Death; }

void StandInInterface::update(double gridStartX, double gridStartY, double seconds) {
    _cursorView->updateAnimation(seconds);
    _cursorView->update(gridStartX, gridStartY);
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    // Without screen information the cursor is drawn unscaled.
    const double ratio = screen != nullptr ? screen->scaleRatio : 1;
    _renderSprite->graphics().clear();
    _layer->render(ratio, ratio);

    // Taken and cleared on every call, even with no ending pending, so that a click made during
    // play does not answer an ending that comes frames later.
    const bool clicked = _clicked;
    _clicked = false;
    if (_ending == Ending::None) return;
    const qw::QWInputState* action = qw::QWUserInput::getInputState(qw::QWInput::ACTION1);
    const qw::QWInputState* menu = qw::QWUserInput::getInputState(qw::QWInput::MENU);
    // Copied because the member is reset before the dispatch. A listener may restart or destroy
    // this object, so nothing of it is touched once the signal is sent.
    const Ending ending = _ending;
    // The menu control wins when it and a click or the action control arrive in the same frame.
    if (menu != nullptr && menu->pressed()) {
        _ending = Ending::None;
        _signalBox->uiLevelSelectClicked.dispatch();
    } else if (clicked || (action != nullptr && action->pressed())) {
        _ending = Ending::None;
        if (ending == Ending::Clear)
            _signalBox->uiNextLevelClicked.dispatch();
        else
            _signalBox->uiLevelRestartClicked.dispatch();
    }
}

void StandInInterface::restart(LevelData&, TutorialData& tutorialData) {
    _ending = Ending::None;
    _clicked = false;
    _cursorView->setTutorialData(tutorialData);
}

void StandInInterface::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    // The listener goes first, then the cursor view, its layer and the sprite, so that each part
    // is released before what it draws on.
    if (platform::Stage* stage = platform::Stage::current(); stage != nullptr && _clickListener != 0)
        stage->removeEventListener(platform::EventType::CLICK, _clickListener);
    if (_cursorView) _cursorView->destroy();
    _cursorView.reset();
    if (_layer) _layer->destroy();
    _layer.reset();
    if (_renderSprite) qw::RootLayers::remove(*_renderSprite);
    _renderSprite.reset();
}

}  // namespace game
