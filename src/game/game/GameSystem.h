#pragma once
// One level in play on screen: the level core (rules, records, input) with the views of the
// level, the in-level interface and the cut scenes. Four setup frames, then one in-game frame
// per platform frame; the end of the level is reported to the host as a code on `gameOver`:
// 0 restart, 1 next level, 2 level select. The level file is read anew on every build and restart.
#include <memory>
#include <vector>

#include "game/game/LevelCore.h"
#include "platform/Signal.h"

namespace qw {
class QWTilesheet;
}

namespace game {

class BackgroundView;
class HoleView;
class InteractivesView;
class CutSceneView;
class UIView;

class GameSystem {
public:
    static constexpr int SETUP_FRAMES = LevelCore::SETUP_FRAMES;
    static constexpr double CELL = 150;     // design units per grid cell
    static constexpr int RESTART = 0, NEXT_LEVEL = 1, LEVEL_SELECT = 2;

    GameSystem(double assetScale, qw::QWTilesheet& bgTileSheet, qw::QWTilesheet& holeTileSheet,
               qw::QWTilesheet& interactivesTileSheet, qw::QWTilesheet& gameUiTileSheet,
               qw::QWTilesheet& fontTileSheet, qw::QWTilesheet& cutSceneSheet);
    virtual ~GameSystem();
    GameSystem(const GameSystem&) = delete;
    GameSystem& operator=(const GameSystem&) = delete;

    // One frame, with the frame step measured by the frame loop.
    virtual void update();
    // One frame of `seconds`.
    virtual void update(double seconds);
    // Reads level CurrentLevel's index again: the same level (false) or another one (true).
    virtual void restart(bool newLevel);
    virtual void destroy();

    platform::Signal1<int> gameOver;
    platform::Signal0 setupCompleted;

    LevelCore& core() { return *_core; }
    BackgroundView& backgroundView() { return *_backgroundView; }
    HoleView& holeView() { return *_holeView; }
    InteractivesView& interactivesView() { return *_interactivesView; }
    CutSceneView& cutSceneView() { return *_cutSceneView; }
    UIView& interfaceView() { return *_uiView; }
    double gridStartX() const { return _gridStartX; }
    double gridStartY() const { return _gridStartY; }
    bool inGame() const { return _core->inGame(); }
    bool isDestroyed() const { return _destroyed; }

private:
    void addEventHandling();
    void removeEventHandling();
    void updateSetup(double seconds);
    void updateInGame(double seconds);
    void updateViews(double seconds);
    void render(double seconds);
    void onResize();
    void onCharacterDeath();
    void onLevelComplete();
    int levelNumber() const;

    std::unique_ptr<LevelCore> _core;
    std::unique_ptr<BackgroundView> _backgroundView;
    std::unique_ptr<HoleView> _holeView;
    std::unique_ptr<UIView> _uiView;  // the in-level interface
    std::unique_ptr<InteractivesView> _interactivesView;
    std::unique_ptr<CutSceneView> _cutSceneView;
    double _gridStartX = 0;
    double _gridStartY = -500;
    bool _destroyed = false;
    double _assetScale;
    double _graphicRenderScale = 1;
    double _stepSeconds = 0;  // the frame step handed to the views of this frame's steps
    platform::Connection _resizeConnection;
    std::vector<platform::Connection> _connections;
};

}  // namespace game
