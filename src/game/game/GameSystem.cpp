/*
 * Joins the rules of a level to the views that show them. Frames go to the core until it leaves
 * setup; after that the core runs first, calling updateViews back after a gameplay step, and
 * render draws the result. Signals from the core's hub lead to the interface, the statistics and
 * gameOver. A listener may destroy the system in the middle of a frame, so _destroyed is tested
 * again after calls that can raise signals. onResize sets the grid origin and scale the views are
 * drawn with.
 */
#include "game/game/GameSystem.h"

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/time/UpdateTime.h"
#include "game/game/LevelCompleteSystem.h"
#include "game/game/LevelCore.h"
#include "game/game/SignalBox.h"
#include "game/game/background/BackgroundView.h"
#include "game/game/cutScene/view/CutSceneView.h"
#include "game/game/input/InputSystem.h"
#include "game/game/interactives/InteractivesView.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/LevelFile.h"
#include "game/game/level/hole/HoleView.h"
#include "game/game/ui/UIView.h"
#include "game/stats/StatsManager.h"
#include "platform/Trace.h"

namespace game {

namespace {
// Gives 1 when there is no screen or its ratio is not positive, so that the scales worked out from
// it stay above zero.
double scaleRatio() {
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    return screen != nullptr && screen->scaleRatio > 0 ? screen->scaleRatio : 1.0;
}
}  // namespace

GameSystem::GameSystem(double assetScale, qw::QWTilesheet& bgTileSheet, qw::QWTilesheet& holeTileSheet,
                       qw::QWTilesheet& interactivesTileSheet, qw::QWTilesheet& gameUiTileSheet,
                       qw::QWTilesheet& fontTileSheet, qw::QWTilesheet& cutSceneSheet)
    : _assetScale(assetScale) {
    {
        // The document lives only inside this block, so the core has to take what it needs while
        // being built.
        const std::unique_ptr<pugi::xml_document> levels = LevelFile::read();
        _core = std::make_unique<LevelCore>(*levels, CurrentLevel::get_index());
    }
    LevelCore& c = *_core;
    _backgroundView = std::make_unique<BackgroundView>(c.levelData(), bgTileSheet);
    _holeView = std::make_unique<HoleView>(c.levelData(), holeTileSheet);
    _uiView = std::make_unique<UIView>(c.scoreData(), gameUiTileSheet, c.signalBox(), c.levelData(), c.cursorData(),
                                       fontTileSheet, c.tutorialData(), c.fastForwardData(), c.pauseData());
    _interactivesView = std::make_unique<InteractivesView>(c.signalBox(), c.levelData(), c.characterData(),
                                                           interactivesTileSheet, c.cursorData());
    _cutSceneView = std::make_unique<CutSceneView>(cutSceneSheet, c.signalBox());
    addEventHandling();
    const std::string n = std::to_string(levelNumber());
    StatsManager::trackEvent("level-start", "level-" + n, "Level Started - " + n);
}

GameSystem::~GameSystem() { destroy(); }

// Counted from 0, so the first level is reported as "level-0".
int GameSystem::levelNumber() const { return CurrentLevel::get_index(); }

void GameSystem::addEventHandling() {
    _core->addEventHandling();
    // The callback carries no step length; updateInGame leaves it in _stepSeconds.
    _core->afterGameplayStep = [this] { updateViews(_stepSeconds); };
    SignalBox& box = _core->signalBox();
    // Death and completion each come as two signals: the first is recorded at once, the second,
    // after the animation, reaches the interface.
    _connections.push_back(box.characterDied.connect([this](std::string) { onCharacterDeath(); }));
    _connections.push_back(box.deathAnimationComplete.connect([this] { _uiView->characterDied(); }));
    _connections.push_back(box.levelCompleted.connect([this] { onLevelComplete(); }));
    _connections.push_back(box.clearAnimationComplete.connect([this] { _uiView->levelComplete(); }));
    _connections.push_back(box.uiLevelSelectClicked.connect([this] { gameOver.dispatch(LEVEL_SELECT); }));
    _connections.push_back(box.uiNextLevelClicked.connect([this] { gameOver.dispatch(NEXT_LEVEL); }));
    _connections.push_back(box.uiLevelRestartClicked.connect([this] { gameOver.dispatch(RESTART); }));
    if (qw::QWScreenInfo* screen = qw::QWScreenInfo::access())
        _resizeConnection = screen->screenResized.connect([this] { onResize(); }, 0);
}

void GameSystem::removeEventHandling() {
    _resizeConnection.disconnect();
    setupCompleted.removeAll();
    gameOver.removeAll();
}

void GameSystem::update() { update(qw::UpdateTime::seconds()); }

void GameSystem::update(double seconds) {
    if (_destroyed) return;
    if (!_core->inGame())
        updateSetup(seconds);
    else
        updateInGame(seconds);
}

// The level core counts the setup frames, so a level played without views keeps the same clock.
void GameSystem::updateSetup(double seconds) {
    // Goes on only when the core returns true. The layout comes before setupCompleted, so
    // listeners find the views already placed and drawn.
    if (!_core->frame(seconds)) return;
    onResize();
    setupCompleted.dispatch();
}

void GameSystem::updateInGame(double seconds) {
    // Stored before the core runs, because updateViews reads it from inside that call.
    _stepSeconds = seconds;
    _core->frame(seconds);
    if (!_destroyed) render(seconds);
}

// The views follow the rules after every gameplay step.
void GameSystem::updateViews(double seconds) {
    if (_destroyed) return;
    _backgroundView->update(_gridStartX, _gridStartY, seconds);
    _holeView->update(_gridStartX, _gridStartY, seconds);
    _interactivesView->update(_gridStartX, _gridStartY, seconds);
}

// Every in-game frame, paused or not; the interface and the cut scenes advance here, once a frame.
void GameSystem::render(double seconds) {
    const double ratio = scaleRatio();
    _backgroundView->render(ratio, _graphicRenderScale, false);
    _holeView->render(ratio, _graphicRenderScale);
    _interactivesView->render(ratio, _graphicRenderScale);
    _uiView->update(_gridStartX, _gridStartY);
    // A click handled in the interface update can end in gameOver, whose listener may destroy the
    // views.
    if (_destroyed) return;
    _cutSceneView->update(seconds);
}

void GameSystem::onResize() {
    if (_destroyed) return;
    const double ratio = scaleRatio();
    _graphicRenderScale = ratio / _assetScale;
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    const platform::Rectangle rect = screen != nullptr ? screen->localScreenRect : platform::Rectangle(0, 0, 2048, 1536);
    const LevelData& level = _core->levelData();
    // Centres the grid: ten columns in a width of 2048 start at (2048 - 1500) * 0.5 = 274. A grid
    // wider than the screen gets a negative start.
    _gridStartX = (rect.width - level.gridWidth * CELL) * 0.5;
    _gridStartY = (rect.height - level.gridHeight * CELL) * 0.5;
    // Input needs the same origin as the views, or a pointer position would be matched to the
    // wrong cell.
    _core->inputSystem().setGridStart(_gridStartX, _gridStartY);
    _backgroundView->update(_gridStartX, _gridStartY, 0);
    _backgroundView->render(ratio, _graphicRenderScale, true);
    _holeView->update(_gridStartX, _gridStartY, 0);
    _holeView->render(ratio, _graphicRenderScale);
    _interactivesView->onScreenResize();
    _interactivesView->update(_gridStartX, _gridStartY, 0);
    _interactivesView->render(ratio, _graphicRenderScale);
    _uiView->repositionToScreen();
    _cutSceneView->repositionToScreen();
}

void GameSystem::onCharacterDeath() {
    const std::string n = std::to_string(levelNumber());
    StatsManager::trackEvent("death", "level-" + n, "Death - " + n);
}

void GameSystem::onLevelComplete() {
    const std::string n = std::to_string(levelNumber());
    StatsManager::trackEvent("clear", "level-" + n, "Level Clear - " + n);
    // The temporary does its whole work, saving included, in its constructor.
    LevelCompleteSystem(_core->scoreData(), _core->levelData());
}

// Keeps the views and connections and gives them the level read anew. The hole view is renewed
// only for another level; interactives, interface and cut scenes are reset either way. onResize
// follows because the new grid may have other dimensions.
void GameSystem::restart(bool newLevel) {
    if (_destroyed) return;
    {
        const std::unique_ptr<pugi::xml_document> levels = LevelFile::read();
        _core->restart(*levels, CurrentLevel::get_index());
    }
    LevelData& level = _core->levelData();
    if (newLevel) {
        _backgroundView->newLevel(level);
        _holeView->newLevel(level);
    } else {
        _backgroundView->restart(level);
    }
    _interactivesView->newLevel(level);
    _uiView->restart(level, _core->tutorialData());
    _cutSceneView->restart();
    onResize();
    const std::string n = std::to_string(levelNumber());
    StatsManager::trackEvent("level-start", "level-" + n, "Level Started - " + n);
    StatsManager::trackEvent("level-restart", "level-" + n, "Level Started - " + n);
}

// Views go before the hub they listen to; the hub goes last.
void GameSystem::destroy() {
    if (_destroyed) return;
    platform::trace("destroy()");
    removeEventHandling();
    // Set before the teardown, so an update, resize or second destroy arriving meanwhile returns
    // at once. The destructor relies on this after an explicit destroy.
    _destroyed = true;
    // Cut before the core and views go, so a hub signal raised during their teardown no longer
    // reaches this object.
    _connections.clear();
    _core->destroy();
    _interactivesView->destroy();
    _backgroundView->destroy();
    _holeView->destroy();
    _uiView->destroy();
    _cutSceneView->destroy();
    _core->destroySignals();
}

}  // namespace game
