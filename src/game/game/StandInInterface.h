#pragma once
// The least of the in-level interface a level needs until the real one is wired in: the grid
// cursor on its own layer of the game-interface sheet, and the end-of-level choice without a
// panel (after a death or a clear: the action control or a click plays on, the menu control
// returns to level select). It has the interface root's calls, so the real one replaces it
// in the play loop one for one.
#include <memory>

#include "platform/Signal.h"

namespace platform {
class Sprite;
}
namespace qw {
class QWTilesheet;
class DrawTilesLayer;
class TileSheetAnimationLibrary;
}  // namespace qw

namespace game {

class SignalBox;
class LevelData;
class CursorData;
class TutorialData;
class CursorView;

class StandInInterface {
public:
    StandInInterface(qw::QWTilesheet& gameUiSheet, SignalBox& signalBox, CursorData& cursorData,
                     TutorialData& tutorialData);
    virtual ~StandInInterface();
    StandInInterface(const StandInInterface&) = delete;
    StandInInterface& operator=(const StandInInterface&) = delete;

    // Once per frame, paused or not.
    virtual void update(double gridStartX, double gridStartY, double seconds);
    virtual void repositionToScreen() {}
    virtual void levelComplete();
    virtual void characterDied();
    virtual void restart(LevelData& levelData, TutorialData& tutorialData);
    virtual void destroy();

    CursorView& cursorView() { return *_cursorView; }

private:
    enum class Ending { None, Death, Clear };

    SignalBox* _signalBox;
    std::unique_ptr<platform::Sprite> _renderSprite;
    std::unique_ptr<qw::DrawTilesLayer> _layer;
    std::unique_ptr<qw::TileSheetAnimationLibrary> _cursorAnimations;
    std::unique_ptr<CursorView> _cursorView;
    Ending _ending = Ending::None;
    bool _clicked = false;
    platform::ListenerId _clickListener = 0;
    bool _destroyed = false;
};

}  // namespace game
