// The real game on a real window (run under Xvfb by bench/window.sh), as a player without a GPU
// gets it: whichever renderer SDL picks (SDL_RENDER_DRIVER=software or opengl forces one), paced at
// 60 frames per second like the game's own loop. One run per process, so that start-up and peak
// memory are the process's own:
//
//   bench_window <title|level> <width> <height> [measured frames]
//
// It prints one line of name=value figures:
//   renderer            the renderer SDL made
//   app_create_ms       making the window and the renderer
//   splash_ms           launch (MW_LAUNCH_NS, the launcher's CLOCK_REALTIME) to the splash presented
//   loading_frame_ms    the longest start-up loading frame (splash to first screen), wall time
//   loading_frame_cpu_ms  the same frame's main-thread CPU time
//   longest_frame_ms    the longest frame from the splash until the scene is ready (the curtain
//                       into a level included)
//   frame_cpu_ms        CPU time of the whole process (renderer threads included) per measured frame
//   frame_main_cpu_ms   the main thread's share of it
//   frame_wall_ms / frame_wall_p95_ms  median and 95th percentile of a measured frame's own length
//   pixels              pixels blended per measured frame (screens of overdraw = pixels / (w*h))
//   peak_mb             the process's peak resident memory at the end
// The save it starts from goes in a fresh working directory; MW_LEVEL picks the level (default 0).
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
#include <vector>

#include <time.h>
#include <unistd.h>

#include "game/AppBase.h"
#include "game/ContentSystem.h"
#include "game/DocumentClass.h"
#include "game/game/GameSystem.h"
#include "game/game/LevelCore.h"
#include "game/game/PauseData.h"
#include "game/game/input/InputSystem.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/general/Transition.h"
#include "game/screens/GameScreen.h"
#include "game/stats/Stats.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Stage.h"

namespace {

using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

double realtimeMs() { return cpuMs(CLOCK_REALTIME); }

double peakMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// A first-run save whose last played level is `level`: the title's play key goes straight there.
std::string saveFor(int level) {
    std::string levels;
    for (int i = 0; i < 80; ++i)
        levels += "<level cleared=\"false\" beatTime=\"false\" bestTime=\"99999\" beatMoves=\"false\" bestMoves=\"99999\"/>";
    return "<data><options><sound on=\"true\"/><music on=\"true\"/><language current=\"en\"/><fullscreen "
           "on=\"false\"/></options><levels lastplayed=\"" +
           std::to_string(level) + "\">" + levels + "</levels></data>";
}

struct Run {
    game::DocumentClass& document;
    long long frame = 0;
    long long awakeAt = -1;
    std::vector<std::pair<long long, SDL_Keycode>> releases;

    game::ContentSystem* content() const {
        return dynamic_cast<game::ContentSystem*>(dynamic_cast<game::AppBase*>(document.appBase())->contentSystem());
    }
    static void push(SDL_Keycode key, Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // Down now, up a few frames later: the menus poll their actions once a frame.
    void pressKey(SDL_Keycode key) {
        push(key, SDL_KEYDOWN);
        releases.emplace_back(frame + 3, key);
    }
    void releaseDueKeys() {
        std::erase_if(releases, [this](const auto& r) {
            if (r.first > frame) return false;
            push(r.second, SDL_KEYUP);
            return true;
        });
    }

    bool titleReady() {
        game::ContentSystem* c = content();
        return c != nullptr && c->currentScreenName() == "home" && !c->transition().isShown() && frame > 150;
    }
    // In play, the creature awake a moment after the player's first action.
    bool levelReady() {
        game::ContentSystem* c = content();
        if (c == nullptr) return false;
        if (c->currentScreenName() == "home" && !c->transition().isShown() && frame % 30 == 0) pressKey(SDLK_SPACE);
        auto* screen = dynamic_cast<game::GameScreen*>(c->currentScreen());
        if (screen == nullptr || screen->gameSystem() == nullptr || c->transition().isShown()) return false;
        game::GameSystem& level = *screen->gameSystem();
        if (!level.inGame() || !level.core().characterData().spriteReady) return false;
        if (level.core().pauseData().isPreGamePaused) {
            level.core().inputSystem().doPreGamePauseCheck();
            awakeAt = frame;
        }
        return awakeAt >= 0 && frame >= awakeAt + 40;
    }
};

int bench(const std::string& scene, int width, int height, int measured) {
    const double launchMs = [] {
        const char* ns = std::getenv("MW_LAUNCH_NS");
        return ns != nullptr ? std::strtod(ns, nullptr) / 1e6 : 0.0;
    }();
    platform::Assets::init(nullptr);
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("murkwiggle-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    std::filesystem::current_path(work);
    const char* levelText = std::getenv("MW_LEVEL");
    std::ofstream(work / "MurkwiggleSaveFile.xml") << saveFor(levelText != nullptr ? std::atoi(levelText) : 0);

    std::ostringstream out;
    {
        platform::ApplicationConfig config;
        config.window.width = width;
        config.window.height = height;
        auto created = Clock::now();
        platform::Application app{config};
        const double createMs = ms(Clock::now() - created);
        app.setCountingPixels(true);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(app.renderer(), &info);
        auto document = std::make_unique<game::DocumentClass>();
        platform::Event resize(platform::EventType::RESIZE);
        app.stage().dispatchEvent(resize);
        auto* appBase = dynamic_cast<game::AppBase*>(document->appBase());
        Run run{*document, 0, -1, {}};

        const auto period = std::chrono::microseconds(1000000 / 60);
        auto deadline = Clock::now();
        app.step();
        const double splashMs = launchMs > 0 ? realtimeMs() - launchMs : 0;
        double loadingFrameMs = 0, loadingFrameCpuMs = 0, longestFrameMs = 0;
        const auto frame = [&](double& wall, double& mainCpu) {
            deadline += period;
            const auto now = Clock::now();
            if (now < deadline) std::this_thread::sleep_until(deadline);
            else if (now - deadline > period) deadline = now;  // as the game's loop: a fresh grid
            run.releaseDueKeys();
            const auto start = Clock::now();
            const double cpuStart = cpuMs(CLOCK_THREAD_CPUTIME_ID);
            app.step();
            ++run.frame;
            wall = ms(Clock::now() - start);
            mainCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
            // MW_SLOW_FRAMES=<ms>: every frame longer than that on standard error, with its screen.
            static const double slow = std::getenv("MW_SLOW_FRAMES") ? std::atof(std::getenv("MW_SLOW_FRAMES")) : -1;
            if (slow >= 0 && wall > slow) {
                game::ContentSystem* c = run.content();
                std::fprintf(stderr, "frame %lld: %.1f ms (cpu %.1f) on %s\n", run.frame, wall, mainCpu,
                             c != nullptr ? c->currentScreenName().c_str() : "the splash");
            }
        };
        double wall = 0, mainCpu = 0;
        while (appBase->splash() != nullptr && run.frame < 1200) {
            frame(wall, mainCpu);
            loadingFrameMs = std::max(loadingFrameMs, wall);
            loadingFrameCpuMs = std::max(loadingFrameCpuMs, mainCpu);
            longestFrameMs = std::max(longestFrameMs, wall);
        }
        bool ready = false;
        while (!ready && run.frame < 2400) {
            frame(wall, mainCpu);
            longestFrameMs = std::max(longestFrameMs, wall);
            ready = scene == "title" ? run.titleReady() : run.levelReady();
        }
        if (!ready) {
            std::fprintf(stderr, "Error : the %s scene was not reached\n", scene.c_str());
            return -1;
        }
        std::vector<double> walls;
        double mainCpuSum = 0;
        long long pixels = 0;
        const double processStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
        for (int i = 0; i < measured; ++i) {
            frame(wall, mainCpu);
            walls.push_back(wall);
            mainCpuSum += mainCpu;
            pixels += app.pixelsLastFrame();
        }
        const double processCpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart;
        std::sort(walls.begin(), walls.end());
        char line[1024];
        std::snprintf(line, sizeof line,
                      "renderer=%s app_create_ms=%.1f splash_ms=%.1f loading_frame_ms=%.1f loading_frame_cpu_ms=%.1f "
                      "longest_frame_ms=%.1f frame_cpu_ms=%.2f frame_main_cpu_ms=%.2f frame_wall_ms=%.2f "
                      "frame_wall_p95_ms=%.2f pixels=%lld peak_mb=%.0f",
                      info.name, createMs, splashMs, loadingFrameMs, loadingFrameCpuMs, longestFrameMs,
                      processCpu / measured, mainCpuSum / measured, walls[walls.size() / 2],
                      walls[walls.size() * 95 / 100], pixels / measured, peakMegabytes());
        out << line;
        document.reset();
        game::Stats::shutdown();
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(work);
    std::printf("%s\n", out.str().c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <title|level> <width> <height> [measured frames]\n", argv[0]);
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    unsetenv("MURKWIGGLE_STATS_ACCOUNT");
    unsetenv("MURKWIGGLE_EXIT_AFTER_FRAMES");
    try {
        const std::string scene = argv[1];
        if (scene != "title" && scene != "level") throw std::invalid_argument("scene must be title or level");
        const int measured = argc > 4 ? std::max(1, std::atoi(argv[4])) : 180;
        return bench(scene, std::atoi(argv[2]), std::atoi(argv[3]), measured);
    } catch (const std::exception& e) {
        std::printf("Error : %s\n", e.what());
        return -1;
    }
}
