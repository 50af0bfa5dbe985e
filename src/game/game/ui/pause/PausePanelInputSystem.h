#pragma once
// The key and joypad grid of the pause, death and results panel: a highlighted cell moved by the
// four directions, reported with the action presses through the level's signal hub.
//
//   row | column 0      | column 1
//   0   | music         | full screen
//   1   | sound effects | (empty)
//   2   | menu          | restart
//   3   | (empty)       | next level (results only)
namespace qw {
class QWInputState;
}

namespace game {

class SignalBox;

class PausePanelInputSystem {
public:
    explicit PausePanelInputSystem(SignalBox& signalBox);
    virtual ~PausePanelInputSystem() = default;
    PausePanelInputSystem(const PausePanelInputSystem&) = delete;
    PausePanelInputSystem& operator=(const PausePanelInputSystem&) = delete;

    virtual void addEventHandling() {}
    virtual void destroy();
    // Pause or death (false) starts on restart; results (true) on next level, with row 3.
    virtual void init(bool levelFinished);
    // At most one move or press a frame: action, then left, right, down, up.
    virtual void update();
    virtual void changeRow(int delta);
    virtual void changeColumn(int delta);
    virtual void dispatchAnimationSignal();
    virtual void setUpKeyAndButtonInput();

    int column() const { return _buttonColumnIndex; }
    int row() const { return _buttonRowIndex; }

private:
    qw::QWInputState* _upState = nullptr;
    qw::QWInputState* _downState = nullptr;
    qw::QWInputState* _leftState = nullptr;
    qw::QWInputState* _rightState = nullptr;
    qw::QWInputState* _action1State = nullptr;
    SignalBox* _gameSignalBox;
    int _buttonRowIndex = 0;
    int _buttonColumnIndex = 0;
    bool _levelFinished = false;
};

}  // namespace game
