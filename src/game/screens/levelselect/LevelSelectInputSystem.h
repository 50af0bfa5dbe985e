#pragma once
// Polls player 0's actions once a frame and turns the level select's presses into signals.
namespace qw {
class QWInputState;
}

namespace game {

class LevelSelectData;
class LevelSelectSignalBox;

class LevelSelectInputSystem {
public:
    // The level list is accepted and not used.
    LevelSelectInputSystem(LevelSelectData& levelSelectData, LevelSelectSignalBox& signalBox);
    virtual ~LevelSelectInputSystem() = default;
    LevelSelectInputSystem(const LevelSelectInputSystem&) = delete;
    LevelSelectInputSystem& operator=(const LevelSelectInputSystem&) = delete;

    virtual void addEventHandling() {}
    virtual void destroy();
    virtual void update();
    virtual void setUpKeyAndButtonInput();

private:
    LevelSelectSignalBox* _levelSelectSignalBox;
    qw::QWInputState* _upState = nullptr;
    qw::QWInputState* _downState = nullptr;
    qw::QWInputState* _leftState = nullptr;
    qw::QWInputState* _rightState = nullptr;
    qw::QWInputState* _action1State = nullptr;
    qw::QWInputState* _action2State = nullptr;
    qw::QWInputState* _menuState = nullptr;
};

}  // namespace game
