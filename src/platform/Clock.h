#pragma once
#include <functional>

namespace platform {

// Whole milliseconds since the process started.
int getTimer();

// Tests drive time by hand with this; an empty function restores the real clock.
void setTimerOverride(std::function<int()> source);

}  // namespace platform
