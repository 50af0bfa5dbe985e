// The real start-up on the software renderer (SDL's dummy video driver), paced at 60 frames per
// second like the game's own loop: when the splash is first drawn, the longest frame while the
// sheets load (wall time, and main-thread CPU time), and when the first screen is built and
// drawn. The first run also counts the time from the process's start to main (read from /proc,
// 10 ms resolution). With STARTUP_FRAMES set, each loading frame's length is listed on standard
// error.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <time.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "game/shell/ChildProcess.h"
#include "game/AppBase.h"
#include "game/DocumentClass.h"
#include "game/stats/Stats.h"
#include "platform/Application.h"
#include "platform/Stage.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Milliseconds of CPU time the calling thread has used: a loading frame's own work, without its
// waits for images still decoding on worker threads.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Milliseconds between the process's start and now, from the kernel's clock ticks since boot.
double sinceProcessStartMs() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) fields >> field;  // field 22: start time in ticks since boot
    const double startSeconds = std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream uptimeFile("/proc/uptime");
    double uptime = 0;
    uptimeFile >> uptime;
    return (uptime - startSeconds) * 1000;
}

const double kMainAfterStartMs = sinceProcessStartMs();  // read as the program loads

void StartUp(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    unsetenv("MURKWIGGLE_EXIT_AFTER_FRAMES");
    unsetenv("MURKWIGGLE_STATS_ACCOUNT");
    static bool firstRun = true;
    for (auto _ : state) {
        testsupport::TempDir work;
        const std::string previous = std::filesystem::current_path();
        std::filesystem::current_path(work.path());
        const auto begin = Clock::now();
        double splashMs = 0, firstScreenMs = 0, firstScreenDrawnMs = 0, longestLoadingFrameMs = 0;
        double longestLoadingFrameCpuMs = 0;
        int loadingFrames = 0;
        {
            platform::Application app{platform::ApplicationConfig{}};
            auto document = std::make_unique<game::DocumentClass>();
            platform::Event resize(platform::EventType::RESIZE);
            app.stage().dispatchEvent(resize);
            auto* appBase = dynamic_cast<game::AppBase*>(document->appBase());
            const auto period = std::chrono::microseconds(1000000 / 60);
            auto deadline = Clock::now();
            app.step();
            splashMs = ms(Clock::now() - begin);
            while (appBase->splash() != nullptr && loadingFrames < 600) {
                deadline += period;
                std::this_thread::sleep_until(deadline);
                const auto frameStart = Clock::now();
                const double cpuStart = threadCpuMs();
                app.step();
                longestLoadingFrameMs = std::max(longestLoadingFrameMs, ms(Clock::now() - frameStart));
                longestLoadingFrameCpuMs = std::max(longestLoadingFrameCpuMs, threadCpuMs() - cpuStart);
                if (std::getenv("STARTUP_FRAMES")) std::fprintf(stderr, "%.1f ", ms(Clock::now() - frameStart));
                ++loadingFrames;
            }
            firstScreenMs = ms(Clock::now() - begin);
            // The frame after: the first screen's own drawing, textures made on the way.
            app.step();
            firstScreenDrawnMs = ms(Clock::now() - begin);
            document.reset();
            game::Stats::shutdown();
        }
        std::filesystem::current_path(previous);
        const double offset = firstRun ? kMainAfterStartMs : 0;
        state.SetIterationTime(firstScreenDrawnMs / 1000);
        state.counters["splash_ms"] = splashMs + offset;
        state.counters["longest_loading_frame_ms"] = longestLoadingFrameMs;
        state.counters["longest_loading_frame_cpu_ms"] = longestLoadingFrameCpuMs;
        state.counters["loading_frames"] = loadingFrames;
        state.counters["first_screen_ms"] = firstScreenMs + offset;
        state.counters["first_screen_drawn_ms"] = firstScreenDrawnMs + offset;
        state.counters["process_to_main_ms"] = offset;
        firstRun = false;
    }
}
BENCHMARK(StartUp)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace
