#include "framework/input/TimedInputState.h"

#include "framework/time/UpdateTime.h"

namespace qw {

bool TimedInputState::set_isDown(bool down) {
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

void TimedInputState::update() {
    const double step = UpdateTime::seconds();
    if (_isDown) {
        _downTimeSeconds += step;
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
