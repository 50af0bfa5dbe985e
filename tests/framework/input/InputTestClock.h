#pragma once
// Drives UpdateTime by hand: each tick() is one frame of `stepMs` milliseconds.
#include "framework/time/UpdateTime.h"
#include "platform/Clock.h"

class InputTestClock {
public:
    explicit InputTestClock(int stepMs) : _stepMs(stepMs) {
        platform::setTimerOverride([this] { return _now; });
        qw::UpdateTime::resetForTests();
        _time = std::make_unique<qw::UpdateTime>();
    }
    ~InputTestClock() {
        _time.reset();
        qw::UpdateTime::resetForTests();
        platform::setTimerOverride({});
    }
    // Measures one frame step; call before aging the states of that frame.
    void tick() {
        _now += _stepMs;
        _time->update();
    }

private:
    int _stepMs;
    int _now = 1000;
    std::unique_ptr<qw::UpdateTime> _time;
};
