#pragma once
// A repeating millisecond timer whose action runs on the main thread (from the frame loop).
// The action may stop the timer, or destroy it.
#include <functional>
#include <memory>

namespace platform {

class Timer {
public:
    Timer(int delayMs, std::function<void(Timer&)> action);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void start();
    void stop();
    bool running() const { return _running; }
    int delay() const { return _delay; }

    // Runs every due timer at most once; called once per frame by the application.
    static void runDueTimers(int nowMs);

private:
    int _delay;
    int _next = 0;
    bool _running = false;
    std::shared_ptr<std::function<void(Timer&)>> _action;
};

}  // namespace platform
