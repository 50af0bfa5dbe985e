/*
 * Counts milliseconds on a steady clock, which system time changes do not move, unless an override
 * supplies the number.
 */
#include "platform/Clock.h"

#include <chrono>

namespace platform {
namespace {
const auto kStart = std::chrono::steady_clock::now();
// Function-local, so it is constructed before its first use.
std::function<int()>& overrideSource() {
    static std::function<int()> s;
    return s;
}
}  // namespace

int getTimer() {
    if (overrideSource()) return overrideSource()();
    auto elapsed = std::chrono::steady_clock::now() - kStart;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void setTimerOverride(std::function<int()> source) { overrideSource() = std::move(source); }

}  // namespace platform
