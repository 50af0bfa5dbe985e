#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Clock.h"
#include "platform/Timer.h"

using namespace platform;

namespace {
// Drives the clock by hand for one test.
struct ManualClock {
    int now = 1000;
    ManualClock() { setTimerOverride([this] { return now; }); }
    ~ManualClock() { setTimerOverride({}); }
};
}  // namespace

TEST(Timer, RepeatsOnItsOwnRhythmAndDropsMissedTicksAfterAStall) {
    ManualClock clock;
    std::vector<int> fired;
    Timer t(20, [&](Timer&) { fired.push_back(clock.now); });
    t.start();
    for (int now : {1010, 1020, 1025, 1041, 1060, 1200, 1210, 1220}) {
        clock.now = now;
        Timer::runDueTimers(now);
    }
    // 1041 is late but the next tick stays at 1060; after the stall to 1200 one tick, then +20.
    EXPECT_EQ(fired, (std::vector<int>{1020, 1041, 1060, 1200, 1220}));
}

TEST(Timer, ActionMayStopOrDestroyItsTimer) {
    ManualClock clock;
    int stopped = 0, destroyedRuns = 0, other = 0;
    Timer stopper(10, [&](Timer& self) {
        ++stopped;
        self.stop();
    });
    std::unique_ptr<Timer> doomed;
    doomed = std::make_unique<Timer>(10, [&](Timer&) {
        ++destroyedRuns;
        doomed.reset();
    });
    Timer bystander(10, [&](Timer&) { ++other; });
    stopper.start();
    doomed->start();
    bystander.start();
    for (int now = 1010; now <= 1050; now += 10) Timer::runDueTimers(now);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(stopper.running());
    EXPECT_EQ(destroyedRuns, 1);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_EQ(other, 5);

    clock.now = 1050;
    stopper.start();  // a stopped timer starts again from now
    Timer::runDueTimers(1055);
    Timer::runDueTimers(1060);
    EXPECT_EQ(stopped, 2);
}
