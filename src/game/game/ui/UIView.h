#pragma once
// The interface of a level in play: counters, level label, fast-forward and pause buttons, the
// targets panel, the pause/death/results panel, the tutorial bubble and the grid cursor, drawn
// in two batched tile layers (the interface sheet, then the bitmap font) into one host in the
// Interface slot.
#include <memory>
#include <string>

#include "platform/Signal.h"

namespace platform {
class Sprite;
}
namespace qw {
class QWTilesheet;
class DrawTilesLayer;
class QWBitmapFont;
class TileSheetAnimationLibrary;
class ISpineAttachmentView;
}  // namespace qw

namespace game {

class ScoreData;
class SignalBox;
class LevelData;
class CursorData;
class TutorialData;
class FastForwardData;
class PauseData;
class PausePanel;
class PauseButton;
class FastForwardButton;
class ScoreUI;
class LevelUI;
class TutorialView;
class TargetView;
class CursorView;

class UIView {
public:
    static constexpr const char* BITMAP_FONT_FILE = "spritesheets/bitmapFont.xml";
    static constexpr double BITMAP_FONT_KERNING = 10;

    UIView(ScoreData& scoreData, qw::QWTilesheet& tileSheet, SignalBox& signalBox, LevelData& levelData,
           CursorData& cursorData, qw::QWTilesheet& fontTileSheet, TutorialData& tutorialData,
           FastForwardData& fastForwardData, PauseData& pauseData);
    virtual ~UIView();
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    // Every in-game frame, also while paused: gridStartX/Y is the grid's top-left corner on
    // the screen in design units.
    virtual void update(double gridStartX, double gridStartY);
    virtual void repositionToScreen();
    virtual void restart(LevelData& levelData, TutorialData& tutorialData);
    // After the clearing and the death cut scenes.
    virtual void levelComplete();
    virtual void characterDied();
    virtual void destroy();

    // The time text: whole seconds, rounded down.
    static std::string formatTime(double seconds);

    std::unique_ptr<qw::ISpineAttachmentView> getSpineView(const std::string& imageName);

    platform::Sprite& renderSprite() const { return *_renderSprite; }
    PausePanel& pausePanel() const { return *_pausePanel; }
    PauseButton& pauseButton() const { return *_pauseButton; }
    FastForwardButton& fastForwardButton() const { return *_fastForwardButton; }
    ScoreUI& scoreUI() const { return *_scoreUI; }
    LevelUI& levelUI() const { return *_levelUI; }
    TargetView& targetView() const { return *_targetView; }
    CursorView& cursorView() const { return *_cursorView; }
    TutorialView* tutorialView() const { return _tutorialView.get(); }
    qw::DrawTilesLayer& displayLayer() const { return *_displayLayer; }
    qw::QWBitmapFont& bitmapFont() const { return *_bitmapFont; }

private:
    void makeDisplayLayer();
    void makeBitmapFont();
    void addAnimations();
    void addEventHandling();
    void removeEventHandling();
    void onPauseClick();
    void onCharacterDeath();
    void onLevelCompleted();
    void onTutorialComplete();
    void render();

    std::unique_ptr<platform::Sprite> _renderSprite;
    ScoreData* _scoreData;
    std::unique_ptr<PausePanel> _pausePanel;
    qw::QWTilesheet* _tileSheet;
    qw::QWTilesheet* _fontTileSheet;
    std::unique_ptr<qw::DrawTilesLayer> _displayLayer;
    std::unique_ptr<qw::DrawTilesLayer> _textDisplayLayer;
    std::unique_ptr<qw::TileSheetAnimationLibrary> _animationLibrary;  // the cursor's looks
    SignalBox* _signalBox;
    std::unique_ptr<PauseButton> _pauseButton;
    std::unique_ptr<FastForwardButton> _fastForwardButton;
    std::unique_ptr<ScoreUI> _scoreUI;
    std::unique_ptr<LevelUI> _levelUI;
    std::unique_ptr<CursorView> _cursorView;
    std::unique_ptr<qw::QWBitmapFont> _bitmapFont;
    std::unique_ptr<TutorialView> _tutorialView;
    TutorialData* _tutorialData;
    std::unique_ptr<TargetView> _targetView;
    platform::ListenerId _pauseListener = 0, _deathListener = 0, _clearListener = 0, _tutorialListener = 0;
    bool _destroyed = false;
};

}  // namespace game
