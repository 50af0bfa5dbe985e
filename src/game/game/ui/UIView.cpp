/*
 * Builds and runs the whole in-game interface: counters, level label, corner buttons, cursor,
 * targets, tutorial bubble and pause panel. The parts share one tile layer, with a second layer
 * for bitmap text, and both draw into a single root sprite. Each update() copies the score into
 * the counters, updates the parts and redraws. Signals toggle the pause panel and hide or remove
 * the tutorial, while the owner calls restart(), levelComplete() and characterDied() directly.
 * destroy() frees the parts before the layers they draw on.
 */
#include "game/game/ui/UIView.h"

#include <cmath>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/RootLayers.h"
#include "framework/display/animation/TileSheetAnimationLibrary.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "framework/spine/display/SpineQWSprite.h"
#include "framework/text/QWBitmapFont.h"
#include "framework/time/UpdateTime.h"
#include "framework/utils/SafeRelease.h"
#include "game/game/SignalBox.h"
#include "game/game/input/CursorView.h"
#include "game/game/level/LevelData.h"
#include "game/game/score/ScoreData.h"
#include "game/game/ui/FastForwardButton.h"
#include "game/game/ui/LevelUI.h"
#include "game/game/ui/PauseButton.h"
#include "game/game/ui/ScoreUI.h"
#include "game/game/ui/pause/PausePanel.h"
#include "game/game/ui/targets/TargetView.h"
#include "game/game/ui/tutorial/TutorialData.h"
#include "game/game/ui/tutorial/TutorialView.h"
#include "platform/Assets.h"
#include "platform/Sprite.h"

namespace game {

UIView::UIView(ScoreData& scoreData, qw::QWTilesheet& tileSheet, SignalBox& signalBox, LevelData& levelData,
               CursorData& cursorData, qw::QWTilesheet& fontTileSheet, TutorialData& tutorialData,
               FastForwardData& fastForwardData, PauseData& pauseData)
    : _scoreData(&scoreData),
      _tileSheet(&tileSheet),
      _fontTileSheet(&fontTileSheet),
      _signalBox(&signalBox),
      _tutorialData(&tutorialData) {
    // The layers and the animation library come first because the parts below are built with
    // references to them.
    makeDisplayLayer();
    addAnimations();
    _fastForwardButton = std::make_unique<FastForwardButton>(*_displayLayer, fastForwardData);
    _cursorView = std::make_unique<CursorView>(cursorData, *_displayLayer, *_animationLibrary);
    _cursorView->setTutorialData(*_tutorialData);
    // The view exists exactly while a tutorial runs, the same test the tutorial reader uses.
    if (TutorialData::hasTutorial(levelData.tutorialIndex) && _tutorialData->inProgress)
        _tutorialView = std::make_unique<TutorialView>(*_displayLayer, *_tutorialData);
    // The factory captures this view, so it may be called only while the view and its display
    // layer exist.
    auto factory = [this](const std::string& image) { return getSpineView(image); };
    _pausePanel = std::make_unique<PausePanel>(factory, *_signalBox, levelData, *_scoreData, *_displayLayer);
    // The font has to exist before the two views that show text.
    makeBitmapFont();
    _targetView = std::make_unique<TargetView>(factory, levelData, pauseData);
    _scoreUI = std::make_unique<ScoreUI>(*_displayLayer, *_textDisplayLayer, *_bitmapFont);
    _levelUI = std::make_unique<LevelUI>(*_displayLayer, *_textDisplayLayer, *_bitmapFont);
    _pauseButton = std::make_unique<PauseButton>(*_displayLayer, pauseData);
    addEventHandling();
    // Needs every part in place, since it calls them without null checks.
    repositionToScreen();
}

UIView::~UIView() { destroy(); }

void UIView::makeDisplayLayer() {
    _renderSprite = std::make_unique<platform::Sprite>();
    _renderSprite->name = "interface";
    // The root list is given a reference while this view keeps ownership, so destroy() takes the
    // sprite out again before freeing it.
    qw::RootLayers::add(*_renderSprite, qw::RootSlot::Interface);
    _displayLayer = std::make_unique<qw::DrawTilesLayer>(*_renderSprite, *_tileSheet, false,
                                                         qw::DrawTilesLayer::FLAGS_TRANSFORM_ALPHA);
    _textDisplayLayer = std::make_unique<qw::DrawTilesLayer>(*_renderSprite, *_fontTileSheet, true,
                                                             qw::DrawTilesLayer::FLAGS_TRANSFORM_ALPHA);
}

void UIView::addAnimations() {
    // The cursor view is built on this library, so a new cursor animation has to be named here as
    // well.
    _animationLibrary = std::make_unique<qw::TileSheetAnimationLibrary>(
        std::vector<std::string>{CursorView::DEFAULT, CursorView::HOLDING, CursorView::ERROR, CursorView::INTERACT,
                                 CursorView::PICK_UP},
        *_tileSheet);
}

void UIView::makeBitmapFont() {
    pugi::xml_document description;
    // The parse result counts as false on malformed XML, and the error then names the font file.
    if (!description.load_string(platform::Assets::getText(BITMAP_FONT_FILE).c_str()))
        throw std::runtime_error(std::string(BITMAP_FONT_FILE) + ": not a readable XML document");
    _bitmapFont = std::make_unique<qw::QWBitmapFont>(description, BITMAP_FONT_KERNING);
}

std::unique_ptr<qw::ISpineAttachmentView> UIView::getSpineView(const std::string& imageName) {
    return std::make_unique<qw::SpineQWSprite>(imageName, *_displayLayer);
}

void UIView::addEventHandling() {
    // The returned handles are kept because removeEventHandling() needs them to take out exactly
    // these listeners.
    _pauseListener = _signalBox->pauseClicked.add([this] { onPauseClick(); });
    _deathListener = _signalBox->characterDied.add([this](const std::string&) { onCharacterDeath(); });
    // The bubble goes the moment the level is cleared, as at a death.
    _clearListener = _signalBox->levelCompleted.add([this] { onLevelCompleted(); });
    _tutorialListener = _signalBox->tutorialComplete.add([this] { onTutorialComplete(); });
}

void UIView::removeEventHandling() {
    if (_signalBox == nullptr) return;
    _signalBox->pauseClicked.remove(_pauseListener);
    _signalBox->characterDied.remove(_deathListener);
    _signalBox->levelCompleted.remove(_clearListener);
    _signalBox->tutorialComplete.remove(_tutorialListener);
}

// Paused by a key before the first action, the targets card is still in: it steps aside for
// the panel, as it does when the pause corner's press starts the level, and comes back after.
void UIView::onPauseClick() {
    // The panel's own visible flag decides the direction, so no second paused flag can drift from
    // it. The button shows the play icon while the panel is open and the pause icon otherwise.
    if (_pausePanel->visible) {
        if (_tutorialView) _tutorialView->show();
        _targetView->setShown(true);
        _pausePanel->hide();
        _pauseButton->setToPause();
    } else {
        if (_tutorialView) _tutorialView->hide();
        _targetView->setShown(false);
        _pausePanel->show(true);
        _pauseButton->setToPlay();
    }
}

void UIView::onCharacterDeath() {
    // The signal only hides the bubble; the panel opens later, when the owner calls
    // characterDied().
    if (_tutorialView) _tutorialView->hide();
}

void UIView::onLevelCompleted() {
    if (_tutorialView) _tutorialView->hide();
}

void UIView::onTutorialComplete() {
    // Runs inside the tutorial rules' dispatch: the view is freed once the frame is over.
    if (_tutorialView) {
        // The view is shut down right away; only freeing its memory waits.
        _tutorialView->destroy();
        qw::SafeRelease::release(std::move(_tutorialView));
    }
}

std::string UIView::formatTime(double seconds) {
    // Rounds down to whole seconds, so 12.9 shows as "12" and the counter changes only when a
    // second is complete.
    return std::to_string(static_cast<long long>(std::floor(seconds)));
}

void UIView::update(double gridStartX, double gridStartY) {
    if (_destroyed) return;
    _scoreUI->setText(formatTime(_scoreData->timeTakenSeconds),
                      std::to_string(static_cast<long long>(_scoreData->movesTaken)));
    _scoreUI->updatePosition();
    if (_tutorialView) _tutorialView->update(gridStartX, gridStartY);
    _targetView->update();
    _cursorView->updateAnimation(qw::UpdateTime::seconds());
    _cursorView->update(gridStartX, gridStartY);
    _pausePanel->update();
    // If destroy() ran during the panel's update, the buttons and layers used below are already
    // gone.
    if (_destroyed) return;
    _fastForwardButton->updatePosition();
    _pauseButton->updatePosition();
    render();
}

void UIView::render() {
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    const double ratio = screen != nullptr ? screen->scaleRatio : 1;
    // Both layers draw into the same graphics, so it is cleared once, before the first of them.
    // The text layer is rendered second and lands on top of the badges.
    _renderSprite->graphics().clear();
    _displayLayer->render(ratio, ratio);
    _textDisplayLayer->render(ratio, ratio);
}

void UIView::repositionToScreen() {
    _pausePanel->repositionToScreen();
    _pauseButton->repositionToScreen();
    _targetView->resizeToScreen();
    _fastForwardButton->repositionToScreen();
    _scoreUI->positionToScreen();
    _levelUI->positionToScreen();
}

void UIView::restart(LevelData& levelData, TutorialData& tutorialData) {
    // Set before the branch below, because a newly made tutorial view is built from this pointer.
    _tutorialData = &tutorialData;
    // With a tutorial running, an existing view is restarted and a missing one is created; without
    // one, a leftover view is destroyed.
    if (TutorialData::hasTutorial(levelData.tutorialIndex) && tutorialData.inProgress) {
        if (_tutorialView)
            _tutorialView->restart();
        else
            _tutorialView = std::make_unique<TutorialView>(*_displayLayer, *_tutorialData);
    } else if (_tutorialView) {
        _tutorialView->destroy();
        _tutorialView.reset();
    }
    _cursorView->setTutorialData(tutorialData);
    _targetView->restart(levelData);
    // Reads the index from CurrentLevel and not from levelData, so the current level has to be set
    // before this call.
    _levelUI->restart();
    // Undoes the hide() of a death or a cleared level; the pause icon is then set separately, in
    // case the panel was open.
    _pauseButton->show();
    _pauseButton->setToPause();
    _pausePanel->restart(levelData);
}

void UIView::levelComplete() {
    // The button goes away with the end-of-level panel and stays hidden until restart() shows it.
    _pausePanel->showEndOfLevel();
    _pauseButton->hide();
}

void UIView::characterDied() {
    // Passes false where a pause passes true, so the panel can tell a death from a pause.
    _pausePanel->show(false);
    _pauseButton->hide();
}

void UIView::destroy() {
    if (_destroyed) return;
    // Set first, so that the destructor's call, or a repeated one, returns at once and an update()
    // in progress can notice.
    _destroyed = true;
    // Has to run while the signal box pointer is still set, otherwise it returns without removing
    // anything.
    removeEventHandling();
    if (_tutorialView) _tutorialView->destroy();
    _tutorialView.reset();
    if (_cursorView) _cursorView->destroy();
    _cursorView.reset();
    // These views destroy themselves in their destructors and still refer to the layers, so they
    // are freed before the layers are.
    _scoreUI.reset();
    _levelUI.reset();
    _targetView.reset();
    _fastForwardButton.reset();
    _pauseButton.reset();
    _pausePanel.reset();
    if (_textDisplayLayer) _textDisplayLayer->destroy();
    if (_displayLayer) _displayLayer->destroy();
    _textDisplayLayer.reset();
    _displayLayer.reset();
    // The layers that draw into the sprite are gone by now; it leaves the root list before it is
    // freed, so the list keeps no dangling entry.
    if (_renderSprite) qw::RootLayers::remove(*_renderSprite);
    _renderSprite.reset();
    _tileSheet = nullptr;
    _signalBox = nullptr;
}

}  // namespace game
