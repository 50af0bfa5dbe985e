#pragma once
// One action of one player: its bindings combined. Down when any binding is down; the counter
// and the times are the smallest over the bindings, so any binding's change restarts them.
#include <climits>
#include <vector>

#include "framework/input/IDeviceInputState.h"

namespace qw {

class QWInputState {
public:
    QWInputState() = default;
    virtual ~QWInputState() = default;

    // Puts the device state at 1-based position `bindingIndex`, replacing one already there.
    virtual void setInputState(IDeviceInputState* deviceState, int bindingIndex);

    // An action without bindings is never down, and reads INT_MAX frames and 0 seconds.
    virtual bool isDown() const;
    virtual int currentStateDurationFrames() const;
    virtual double upTimeSeconds() const;
    virtual double downTimeSeconds() const;

    bool pressed() const { return isDown() && currentStateDurationFrames() == 1; }
    bool released() const { return !isDown() && currentStateDurationFrames() == 1; }

private:
    std::vector<IDeviceInputState*> _inputStates;  // owned by the device layers; gaps are null
};

}  // namespace qw
