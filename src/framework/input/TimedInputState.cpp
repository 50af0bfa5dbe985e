/*
 * Turns up and down reports into a frame counter and times. set_isDown records changes between
 * updates and may postpone a release, which a later update() carries out before ageing the state.
 */
#include "framework/input/TimedInputState.h"

#include "framework/time/UpdateTime.h"

namespace qw {

bool TimedInputState::set_isDown(bool down) {
    // A new press cancels a postponed release, so the input simply stays down.
    if (down) _releaseDeferred = false;
    if (!down && _isDown && _pressUnseen) {
        _releaseDeferred = true;
        return down;
    }
    if (down && !_isDown) _pressUnseen = true;
    // Resets only the time of the state being entered; the other keeps its last value.
    if (down != _isDown) {
        _currentStateDurationFrames = 0;
        if (down)
            _downTimeSeconds = 0;
        else
            _upTimeSeconds = 0;
    }
    _isDown = down;
    return down;
}

void TimedInputState::releaseNow() {
    // Both flags are cleared first, or set_isDown(false) would postpone the release again.
    _pressUnseen = false;
    _releaseDeferred = false;
    set_isDown(false);
}

void TimedInputState::update() {
    if (_releaseDeferred && !_pressUnseen) {
        _releaseDeferred = false;
        set_isDown(false);
    }
    _pressUnseen = false;
    const double step = UpdateTime::seconds();
    if (_isDown) {
        _downTimeSeconds += step;
        // With start 0.5 and delay 0.25 this fires once the down time passes 0.75. Returning early
        // leaves the counter at 1, which reads as a press.
        if (useAutoFire && _downTimeSeconds > _autoFireReFire) {
            _currentStateDurationFrames = 1;
            _downTimeSeconds = _autoFireStart;
            return;
        }
    } else {
        _upTimeSeconds += step;
    }
    ++_currentStateDurationFrames;
}

}  // namespace qw
