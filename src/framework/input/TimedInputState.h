#pragma once
// The frame and time bookkeeping that keys and joypad buttons share, with auto-fire: a held
// input shows a fresh press (counter 1) each time its down time exceeds start + delay, and its
// down time then restarts at start.
// A press is never lost: an input pressed and released between the same two updates stays
// down through the next update (a press, counter 1), and its release shows at the update after.
// So a quick tap during a frame that runs long (a slow machine, a busy moment) still counts.
#include "framework/input/IDeviceInputState.h"

namespace qw {

class TimedInputState : public IDeviceInputState {
public:
    TimedInputState(bool useAutoFire, double autoFireStart, double autoFireDelay)
        : _autoFireStart(autoFireStart), _autoFireReFire(autoFireStart + autoFireDelay), useAutoFire(useAutoFire) {}

    bool isDown() const override { return _isDown; }
    bool set_isDown(bool down) override;
    int currentStateDurationFrames() const override { return _currentStateDurationFrames; }
    double upTimeSeconds() const override { return _upTimeSeconds; }
    double downTimeSeconds() const override { return _downTimeSeconds; }
    // Ages the state by the frame step (UpdateTime::seconds).
    void update() override;
    // Up at once, also after a press no update has seen yet (focus lost, device gone).
    void releaseNow();

private:
    double _autoFireStart;
    double _autoFireReFire;

public:
    bool useAutoFire;

private:
    double _downTimeSeconds = 0;
    double _upTimeSeconds = 0;
    int _currentStateDurationFrames = 0;
    bool _isDown = false;
    bool _pressUnseen = false;      // went down since the last update
    bool _releaseDeferred = false;  // let go before that press was seen
};

}  // namespace qw
