#pragma once
// The frame step in seconds, measured once per frame after the game's update, so every update
// reads the previous frame's step. Never more than MAX_STEP; 0 before the first measurement.
#include "platform/EventDispatcher.h"

namespace platform {
class Stage;
}

namespace qw {

class UpdateTime {
public:
    static constexpr double MAX_STEP = 0.1;  // seconds; caps the step after a stall

    UpdateTime();
    virtual ~UpdateTime();

    // Measures on every "enterFrame" of the stage from now on.
    virtual void start(platform::Stage& stage);
    virtual void onEnterFrame(platform::Event& event);
    virtual void update();
    virtual void resume();
    virtual void pause();

    // The step of the first UpdateTime made; a later one never takes over.
    static double seconds();

    // Tests only: forget the first instance.
    static void resetForTests();
    // A driver stepping frames without pacing fixes every step to `seconds`; 0 measures again.
    static void setFixedStep(double seconds);

private:
    static double now();

    double _seconds = 0;
    double _previousCheckTime = 0;
    platform::Stage* _stage = nullptr;
    platform::ListenerId _listener = 0;
    static UpdateTime* _instance;
    static double _fixedStep;
};

}  // namespace qw
