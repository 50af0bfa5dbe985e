// The real game on the software renderer (SDL's dummy video driver), paced at 60 frames per
// second like the game's own loop, steered by the menus' play key:
//   FromSave:  start-up -> home -> level select -> a level  (a save with cleared levels)
//   FirstRun:  start-up -> home -> the first level          (no save)
// For each stage, the longest frame, the longest frame while the splash or the loading curtain
// is up (the loading behind it), that frame's longest main-thread CPU time (the frame's own work,
// without the waits for images still decoding on worker threads), and the process's resident
// memory when the stage ends; for the whole run, the peak resident memory (VmHWM, reset at the
// run's start). Memory the allocator kept from an earlier run stays counted, so each program run
// should take one of them (--benchmark_filter=FromSave, then FirstRun), several times over.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <time.h>

#include <benchmark/benchmark.h>

#include "framework/content/QWContentScreen.h"
#include "game/AppBase.h"
#include "game/ContentSystem.h"
#include "game/DocumentClass.h"
#include "game/general/Transition.h"
#include "game/shell/ChildProcess.h"
#include "game/stats/Stats.h"
#include "platform/Application.h"
#include "platform/Stage.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Milliseconds of CPU time the calling thread has used.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A line of /proc/self/status in megabytes (the kernel counts kB).
double statusMb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024;
    return 0;
}

// Starts the peak (VmHWM) again from the current resident size.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// English, the first `cleared` levels cleared with three stars each.
std::string saveWith(int cleared) {
    std::string levels;
    for (int i = 0; i < 80; ++i) {
        const bool done = i < cleared;
        levels += std::string("<level cleared=\"") + (done ? "true" : "false") + "\" beatTime=\"false\" bestTime=\"" +
                  (done ? "1" : "99999") + "\" beatMoves=\"false\" bestMoves=\"" + (done ? "1" : "99999") + "\"/>";
    }
    return "<data><options><sound on=\"true\"/><music on=\"true\"/><language current=\"en\"/><fullscreen "
           "on=\"false\"/></options><levels lastplayed=\"" +
           std::to_string(std::max(cleared - 1, 0)) + "\">" + levels + "</levels></data>";
}

class Game {
public:
    Game() : _document(std::make_unique<game::DocumentClass>()) {
        platform::Event resize(platform::EventType::RESIZE);
        _app.stage().dispatchEvent(resize);
    }
    ~Game() {
        _document.reset();
        game::Stats::shutdown();
    }

    game::AppBase& appBase() const { return *dynamic_cast<game::AppBase*>(_document->appBase()); }
    game::ContentSystem* content() const { return dynamic_cast<game::ContentSystem*>(appBase().contentSystem()); }

    bool loading() const {
        const game::ContentSystem* c = content();
        return appBase().splash() != nullptr || (c != nullptr && c->transition().isShown());
    }
    // The screen is current, has said it is set up, and nothing covers it.
    bool ready(const std::string& name) const {
        game::ContentSystem* c = content();
        if (c == nullptr || loading() || c->state() != qw::QWContentSystem::State::CURRENT_SCREEN) return false;
        qw::QWContentScreen* screen = c->currentScreen();
        return c->currentScreenName() == name && screen != nullptr && !screen->setupCompleted.has(c);
    }

    // Frames until screen `name` is ready; the play key goes down every second on a ready screen
    // that is not it. Counters are named after the stage.
    bool stage(benchmark::State& state, const std::string& name, const std::string& label) {
        double longest = 0, longestLoading = 0, longestLoadingCpu = 0;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (ready(name)) {
                state.counters[label + "_longest_frame_ms"] = longest;
                state.counters[label + "_longest_loading_frame_ms"] = longestLoading;
                state.counters[label + "_longest_loading_frame_cpu_ms"] = longestLoadingCpu;
                state.counters[label + "_rss_mb"] = statusMb("VmRSS");
                return true;
            }
            game::ContentSystem* c = content();
            if (frame % 60 == 59 && c != nullptr && !loading() && c->state() == qw::QWContentSystem::State::CURRENT_SCREEN)
                pressPlay();
            _deadline += std::chrono::microseconds(1000000 / 60);
            std::this_thread::sleep_until(_deadline);
            const bool wasLoading = loading();
            const auto start = Clock::now();
            const double cpuStart = threadCpuMs();
            _app.step();
            const double took = ms(Clock::now() - start), cpu = threadCpuMs() - cpuStart;
            longest = std::max(longest, took);
            if (wasLoading || loading()) {
                longestLoading = std::max(longestLoading, took);
                longestLoadingCpu = std::max(longestLoadingCpu, cpu);
            }
            if (_keyUpIn > 0 && --_keyUpIn == 0) push(SDL_KEYUP);
        }
        state.SkipWithError(("screen " + name + " never became ready").c_str());
        return false;
    }

private:
    // Up again a few frames later: the menus poll keys once a frame.
    void pressPlay() {
        push(SDL_KEYDOWN);
        _keyUpIn = 3;
    }
    void push(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_SPACE;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }

    platform::Application _app{platform::ApplicationConfig{}};
    std::unique_ptr<game::DocumentClass> _document;
    Clock::time_point _deadline = Clock::now();
    int _keyUpIn = 0;
};

void run(benchmark::State& state, const std::string& save, const std::vector<std::pair<std::string, std::string>>& stages) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    unsetenv("MURKWIGGLE_EXIT_AFTER_FRAMES");
    unsetenv("MURKWIGGLE_STATS_ACCOUNT");
    for (auto _ : state) {
        testsupport::TempDir work;
        const std::string previous = std::filesystem::current_path();
        std::filesystem::current_path(work.path());
        if (!save.empty()) std::ofstream("MurkwiggleSaveFile.xml") << save;
        resetPeak();
        const auto begin = Clock::now();
        {
            Game game;
            for (const auto& [screen, label] : stages)
                if (!game.stage(state, screen, label)) break;
            state.counters["peak_rss_mb"] = statusMb("VmHWM");
        }
        state.SetIterationTime(ms(Clock::now() - begin) / 1000);
        std::filesystem::current_path(previous);
    }
}

void FromSave(benchmark::State& state) {
    run(state, saveWith(12), {{"home", "1_home"}, {"levelSelect", "2_levelSelect"}, {"game", "3_level"}});
}
BENCHMARK(FromSave)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void FirstRun(benchmark::State& state) { run(state, "", {{"home", "1_home"}, {"game", "2_level"}}); }
BENCHMARK(FirstRun)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
