/*
 * Combines the device states bound to one action. Binding code fills numbered slots through
 * setInputState, and each getter walks the slots anew, skipping empty ones, so the answers follow
 * the device states as they age.
 */
#include "framework/input/QWInputState.h"

namespace qw {

namespace {
// The smallest value over the bound states; on ties the earlier binding wins. `none` without any.
template <typename T, typename Get>
T smallest(const std::vector<IDeviceInputState*>& states, T none, Get get) {
    // Needed because `none` can be 0, which would otherwise beat every real time. Bindings at 3
    // and 7 frames give 3.
    bool any = false;
    T best = none;
    for (auto* s : states) {
        if (s == nullptr) continue;
        const T value = get(*s);
        if (!any || value < best) best = value;
        any = true;
    }
    return best;
}
}  // namespace

void QWInputState::setInputState(IDeviceInputState* deviceState, int bindingIndex) {
    if (bindingIndex < 1) return;
    // Position 3 on an empty list makes three slots, the first two null.
    if (static_cast<int>(_inputStates.size()) < bindingIndex) _inputStates.resize(bindingIndex, nullptr);
    _inputStates[bindingIndex - 1] = deviceState;
}

bool QWInputState::isDown() const {
    for (auto* s : _inputStates)
        if (s != nullptr && s->isDown()) return true;
    return false;
}

int QWInputState::currentStateDurationFrames() const {
    // INT_MAX keeps pressed() and released() false for an action without bindings, since both want
    // a counter of 1.
    return smallest(_inputStates, INT_MAX, [](const IDeviceInputState& s) { return s.currentStateDurationFrames(); });
}

double QWInputState::upTimeSeconds() const {
    return smallest(_inputStates, 0.0, [](const IDeviceInputState& s) { return s.upTimeSeconds(); });
}

double QWInputState::downTimeSeconds() const {
    return smallest(_inputStates, 0.0, [](const IDeviceInputState& s) { return s.downTimeSeconds(); });
}

}  // namespace qw
