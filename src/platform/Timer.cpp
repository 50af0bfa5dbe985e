#include "platform/Timer.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Clock.h"

namespace platform {

namespace {
// The running timers, in the order they were started.
std::vector<Timer*>& runningTimers() {
    static std::vector<Timer*> timers;
    return timers;
}

void unregister(Timer* timer) {
    auto& timers = runningTimers();
    timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
}
}  // namespace

Timer::Timer(int delayMs, std::function<void(Timer&)> action)
    : _delay(std::max(0, delayMs)), _action(std::make_shared<std::function<void(Timer&)>>(std::move(action))) {}

Timer::~Timer() { unregister(this); }

void Timer::start() {
    if (_running) return;
    _running = true;
    _next = getTimer() + _delay;
    runningTimers().push_back(this);
}

void Timer::stop() {
    if (!_running) return;
    _running = false;
    unregister(this);
}

void Timer::runDueTimers(int nowMs) {
    // Work on a copy: an action may start, stop or destroy any timer, itself included.
    const std::vector<Timer*> snapshot = runningTimers();
    for (Timer* timer : snapshot) {
        const auto& live = runningTimers();
        if (std::find(live.begin(), live.end(), timer) == live.end()) continue;
        if (nowMs < timer->_next) continue;
        // The next tick keeps the original rhythm; after a long stall it restarts from now
        // instead of firing a burst to catch up.
        timer->_next += std::max(1, timer->_delay);
        if (timer->_next <= nowMs) timer->_next = nowMs + timer->_delay;
        auto action = timer->_action;  // outlives the timer if the action destroys it
        if (*action) (*action)(*timer);
    }
}

}  // namespace platform
