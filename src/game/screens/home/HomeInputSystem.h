#pragma once
// Polls player 0's actions once a frame and turns the home screen's presses into signals.
namespace qw {
class QWInputState;
}

namespace game {

class HomeSignalBox;

class HomeInputSystem {
public:
    explicit HomeInputSystem(HomeSignalBox& signalBox);
    virtual ~HomeInputSystem() = default;
    HomeInputSystem(const HomeInputSystem&) = delete;
    HomeInputSystem& operator=(const HomeInputSystem&) = delete;

    virtual void addEventHandling() {}
    virtual void destroy();
    virtual void update();
    virtual void setUpKeyAndButtonInput();

private:
    qw::QWInputState* _upState = nullptr;
    qw::QWInputState* _downState = nullptr;
    qw::QWInputState* _action1State = nullptr;
    qw::QWInputState* _menuState = nullptr;
    HomeSignalBox* _signalBox;
};

}  // namespace game
