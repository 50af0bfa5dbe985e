// Prints the CPU time per frame over every frame the scripted player ran, once all tests end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "e2e/support/GameDriver.h"

namespace {

class FrameTimeReport : public ::testing::Environment {
public:
    void TearDown() override {
        print("drawn frames (update and draw)", e2e::GameDriver::drawnFrameCpuSeconds());
        print("update-only frames", e2e::GameDriver::updateFrameCpuSeconds());
    }

private:
    static void print(const char* what, std::vector<double> times) {
        if (times.empty()) return;
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        std::printf("CPU time per frame, %s, over %zu frames: median %.3f ms, worst %.3f ms\n", what, times.size(),
                    median * 1000.0, times.back() * 1000.0);
    }
};

const auto* const kReport = ::testing::AddGlobalTestEnvironment(new FrameTimeReport);

}  // namespace
