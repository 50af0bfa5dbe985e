#pragma once
// The input rules of a level: the mouse and the polled actions move the grid cursor, pick pieces
// up and put them down, click switches, hold fast forward, toggle pause and start play.
#include "platform/Signal.h"

namespace platform {
struct Event;
class Stage;
}  // namespace platform

namespace qw {
class QWInputState;
}

namespace game {

class SignalBox;
class LevelData;
class CursorData;
class FastForwardData;
class PauseData;
class TutorialData;
class CharacterData;

class InputSystem {
public:
    static constexpr double CELL_SIZE = 150;    // design units per grid cell
    static constexpr double CORNER_SIZE = 200;  // design units: the fast-forward and pause corners
    static constexpr int LEVEL_WITH_ONE_TARGET = 0;
    static constexpr int ONE_TARGET_X = 5, ONE_TARGET_Y = 3;

    InputSystem(SignalBox& signalBox, LevelData& levelData, CursorData& cursorData, FastForwardData& fastForwardData,
                PauseData& pauseData, TutorialData& tutorialData, CharacterData& characterData);
    virtual ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    virtual void setUpKeyAndButtonInput();
    virtual void destroy();
    virtual void disablePause();
    virtual void enablePause();
    virtual void updateKeyboard();
    virtual void updateMouse();
    virtual void update();
    virtual void changeCursorPosition(int dx, int dy);
    virtual void setGridStart(double x, double y);
    virtual void restart(LevelData& levelData);
    virtual void removeEventHandling();
    virtual void addEventHandling();
    virtual void onRightMouseUp(platform::Event& event);
    virtual void onRightMouseDown(platform::Event& event);
    virtual void onMouseDown(platform::Event& event);
    virtual void onMouseUp(platform::Event& event);
    virtual void deactivateFastForward();
    virtual void activateFastForward(bool byMouse);
    virtual void onMouseClick(platform::Event& event);
    virtual bool doOnPlayAreaCheck(int x, int y);
    virtual void togglePause();
    virtual void onActionDown(int x, int y);
    virtual void onActionUp(int x, int y);
    virtual void onUserActionPressed(int x, int y);
    virtual void doSwitchClick(int x, int y);
    virtual void doPlaceCheck(int x, int y);
    virtual void doPickUpCheck(int x, int y, bool dragging = false);
    virtual bool isTutorialMouseAllowed();
    virtual void doPreGamePauseCheck();

    bool isDragging() const { return _dragging; }
    bool isPauseDisabled() const { return _isPauseDisabled; }

private:
    void mouseCell(int& x, int& y) const;
    void refreshOverTile();
    // Whether this step may act on press/release edges: once per frame, however many steps run.
    bool takeEdges(long long& lastFrame);

    double _gridStartX = 0;
    double _gridStartY = 0;
    LevelData* _levelData;
    SignalBox* _signalBox;
    CursorData* _cursorData;
    PauseData* _pauseData;
    CharacterData* _characterData;
    qw::QWInputState* _upState = nullptr;
    qw::QWInputState* _downState = nullptr;
    qw::QWInputState* _leftState = nullptr;
    qw::QWInputState* _rightState = nullptr;
    qw::QWInputState* _action1State = nullptr;
    qw::QWInputState* _action2State = nullptr;
    qw::QWInputState* _menuState = nullptr;
    double _oldMouseX = 0;
    double _oldMouseY = 0;
    FastForwardData* _fastForwardData;
    bool _isPauseDisabled = false;
    TutorialData* _tutorialData;
    bool _dragging = false;
    double _currentMouseX = 0;
    double _currentMouseY = 0;
    bool _rightMouseDown = false;

    int _pressCellX = -1, _pressCellY = -1;  // the cell of the latest left-button press
    long long _edgeFrame = -1;     // the frame whose press/release edges were acted on
    long long _releaseFrame = -1;  // the frame whose ACTION1 release was acted on
    platform::Stage* _stage = nullptr;
    platform::ListenerId _listeners[5] = {0, 0, 0, 0, 0};
};

}  // namespace game
