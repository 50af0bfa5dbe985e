#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/application/QWMain.h"
#include "framework/debug/QWFPS.h"
#include "framework/time/UpdateTime.h"
#include "platform/Clock.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace {

// Steps are differences of two clock readings in seconds: whole milliseconds up to rounding.
constexpr double MS_ROUNDING = 1e-12;

// Drives the clock by hand for one test.
class ManualClock : public ::testing::Test {
protected:
    void SetUp() override {
        qw::UpdateTime::resetForTests();
        platform::setTimerOverride([this] { return now; });
    }
    void TearDown() override {
        platform::setTimerOverride({});
        qw::UpdateTime::resetForTests();
    }
    int now = 5000;  // ms
};

using UpdateTimeTest = ManualClock;
using QWFPSTest = ManualClock;
using FrameLoopTest = ManualClock;

TEST_F(UpdateTimeTest, StepIsZeroFirstThenWholeMillisecondsCappedAfterAStall) {
    qw::UpdateTime clock;
    EXPECT_EQ(qw::UpdateTime::seconds(), 0);

    now += 17;
    clock.update();
    EXPECT_NEAR(qw::UpdateTime::seconds(), 0.017, MS_ROUNDING);

    now += 2000;
    clock.update();
    EXPECT_EQ(qw::UpdateTime::seconds(), 0.1);

    now += 100;  // exactly at the cap
    clock.update();
    EXPECT_NEAR(qw::UpdateTime::seconds(), 0.1, MS_ROUNDING);

    now += 1;
    clock.update();
    EXPECT_NEAR(qw::UpdateTime::seconds(), 0.001, MS_ROUNDING);
}

TEST_F(UpdateTimeTest, ASecondClockLeavesTheFirstInCharge) {
    qw::UpdateTime first;
    now += 20;
    first.update();
    qw::UpdateTime second;
    now += 50;
    second.update();
    EXPECT_NEAR(qw::UpdateTime::seconds(), 0.02, MS_ROUNDING);
}

TEST_F(QWFPSTest, CountsTheFramesOfTheLastSecond) {
    platform::Sprite host;
    qw::QWFPS fps(host);
    EXPECT_EQ(qw::QWFPS::count(), 0);
    auto frame = [&](int at) {
        now = at;
        platform::Event e(platform::EventType::ENTER_FRAME);
        host.dispatchEventHere(e);
        return qw::QWFPS::count();
    };
    EXPECT_EQ(frame(1000), 1);
    EXPECT_EQ(frame(1500), 2);
    EXPECT_EQ(frame(1999), 3);
    EXPECT_EQ(frame(2000), 3);  // the reading at 1000 is exactly one second old: gone
    EXPECT_EQ(frame(2500), 3);  // and the one at 1500
    EXPECT_EQ(frame(9000), 1);  // the newest reading always stays
}

// Records the frame step the game sees in each of its updates.
class RecordingAppBase : public qw::QWAppBase {
public:
    explicit RecordingAppBase(std::vector<double>& seen) : _seen(seen) {}
    void update() override { _seen.push_back(qw::UpdateTime::seconds()); }

private:
    std::vector<double>& _seen;
};

class RecordingMain : public qw::QWMain {
public:
    explicit RecordingMain(std::vector<double>& seen)
        : QWMain(nullptr, "Test", "1", 60, 2048, 1536, true, 2), _seen(seen) {
        addAppBase();
    }
    void addAppBase() override { _appBase = std::make_unique<RecordingAppBase>(_seen); }

private:
    std::vector<double>& _seen;
};

TEST_F(FrameLoopTest, GameUpdatesBeforeTheClockAndPausesWhileInactive) {
    platform::Stage stage(1024, 640);
    std::vector<double> seen;
    RecordingMain main(seen);

    now += 30;
    stage.dispatchEnterFrame();  // reads 0, then measures 30 ms
    now += 16;
    stage.dispatchEnterFrame();  // reads the previous frame's 30 ms
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], 0);
    EXPECT_NEAR(seen[1], 0.03, MS_ROUNDING);

    platform::Event deactivate(platform::EventType::DEACTIVATE);
    stage.dispatchEvent(deactivate);
    for (int i = 0; i < 10; ++i) {
        now += 500;
        stage.dispatchEnterFrame();
    }
    EXPECT_EQ(seen.size(), 2u);  // no game update while inactive

    platform::Event activate(platform::EventType::ACTIVATE);
    stage.dispatchEvent(activate);
    now += 16;
    stage.dispatchEnterFrame();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], 0.1);  // the last inactive frame's step, capped: idle time never piles up
}

}  // namespace
