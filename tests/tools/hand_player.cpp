// Plays the stored solutions on an X display as a person's hand does, through the X server: the
// game runs as it runs for a player (its own frame loop, paced to 60 frames a second, frame steps
// measured), and a second thread sends XTest events at the real moments the plan gives, on a
// clock of its own that never looks at the game's frames. The pointer travels to each pick's and
// click's cell (at most `--travel` ms, at rest `--rest` ms before the press), drags a picked piece
// to its put, holds each click `--hold` ms, and the fast-forward key goes down and up at the
// plan's moments; every event lands `--phase` of a frame after the frame before its planned one,
// so runs at several phases meet the game's frames at every offset. Levels run one after another
// from the results panel; each prints whether it cleared with its moves within its time target.
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/tests/tools/hand_player --first 0 --count 80 --hold 90 --phase 0.5
//
// Exits 0 when every level played earned both targets, 1 otherwise. HAND_DEBUG=1 prints each event
// the hand sends and each frame of the level, in ms from the level's first frame.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/GameData.h"
#include "e2e/support/GameDriver.h"
#include "e2e/support/GameLook.h"
#include "e2e/support/LevelPlayer.h"
#include "framework/time/UpdateTime.h"
#include "game/game/GameSystem.h"
#include "game/game/LevelCore.h"
#include "game/game/PauseData.h"
#include "game/game/SignalBox.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelData.h"
#include "game/game/score/ScoreData.h"
#include "game/game/fastforward/FastForwardData.h"
#include "game/game/ui/UIView.h"
#include "game/game/ui/pause/PausePanel.h"
#include "game/support/LevelRunner.h"
#include "platform/Application.h"
#include "platform/Clock.h"

namespace {

using Clock = std::chrono::steady_clock;
using game_test::RunnerAction;
constexpr double FRAME_MS = 1000.0 / 60.0;
constexpr int FIRST_INPUT = game_test::LevelRunner::SOLUTION_FIRST_INPUT_STEP;

struct Options {
    int first = 0;
    int count = 80;
    double holdMs = 90;
    double phase = 0.5;  // of a frame, after the frame before the planned one
    double travelMs = 200;
    double restMs = 20;
};

Clock::time_point plus(Clock::time_point t, double ms) {
    return t + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}
double between(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// One X input at a moment of the hand's clock: the pointer to a root-window point, the left
// button, or a key.
struct HandEvent {
    Clock::time_point at;
    enum Kind { Motion, Button, Key, Focus } kind = Motion;
    int x = 0, y = 0;
    bool down = false;
    KeySym key = 0;
};

// The hand: its own X connection and thread, sending each event when its moment comes.
class XTestHand {
public:
    XTestHand() : _thread([this] { run(); }) {}
    ~XTestHand() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        _thread.join();
    }
    void add(std::vector<HandEvent> events) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            for (HandEvent& e : events) _queue.push_back(e);
            std::stable_sort(_queue.begin(), _queue.end(), [](const HandEvent& a, const HandEvent& b) { return a.at < b.at; });
        }
        _wake.notify_all();
    }
    bool idle() {
        std::lock_guard<std::mutex> lock(_mutex);
        return _queue.empty() && !_busy;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(_mutex);
        _queue.clear();
    }
    std::atomic<unsigned long> window{0};
    std::atomic<double> lateMs{0};  // the latest any event went out after its moment
    Clock::time_point debugFrom;     // when set, each event is printed with its time from here

private:
    void run() {
        Display* display = XOpenDisplay(nullptr);
        if (display == nullptr) {
            std::fprintf(stderr, "hand: no X display\n");
            std::exit(2);
        }
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor)) {
            std::fprintf(stderr, "hand: the X server has no XTest\n");
            std::exit(2);
        }
        std::unique_lock<std::mutex> lock(_mutex);
        while (!_stop) {
            if (_queue.empty()) {
                _wake.wait(lock);
                continue;
            }
            const HandEvent next = _queue.front();
            // Asleep until a millisecond before the moment, then watching the clock for the rest.
            if (Clock::now() < plus(next.at, -1)) {
                _wake.wait_until(lock, plus(next.at, -1));
                continue;
            }
            if (Clock::now() < next.at) {
                lock.unlock();
                while (Clock::now() < next.at) std::this_thread::yield();
                lock.lock();
                continue;
            }
            _queue.pop_front();
            _busy = true;
            lock.unlock();
            const double late = std::chrono::duration<double, std::milli>(Clock::now() - next.at).count();
            if (late > lateMs) lateMs = late;
            send(display, next);
            if (debugFrom != Clock::time_point{})
                std::printf("  sent %d %s at %.1f ms\n", next.kind, next.down ? "down" : "up", between(debugFrom, Clock::now()));
            lock.lock();
            _busy = false;
        }
        XCloseDisplay(display);
    }
    void send(Display* display, const HandEvent& e) {
        switch (e.kind) {
            case HandEvent::Motion: XTestFakeMotionEvent(display, -1, e.x, e.y, CurrentTime); break;
            case HandEvent::Button: XTestFakeButtonEvent(display, 1, e.down, CurrentTime); break;
            case HandEvent::Key: XTestFakeKeyEvent(display, XKeysymToKeycode(display, e.key), e.down, CurrentTime); break;
            case HandEvent::Focus:
                if (window != 0) XSetInputFocus(display, static_cast<Window>(window.load()), RevertToParent, CurrentTime);
                break;
        }
        XFlush(display);
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<HandEvent> _queue;
    bool _stop = false;
    bool _busy = false;
    std::thread _thread;
};

HandEvent motion(Clock::time_point at, platform::Point p) {
    HandEvent e;
    e.at = at;
    e.kind = HandEvent::Motion;
    e.x = static_cast<int>(std::lround(p.x));
    e.y = static_cast<int>(std::lround(p.y));
    return e;
}
HandEvent button(Clock::time_point at, bool down) {
    HandEvent e;
    e.at = at;
    e.kind = HandEvent::Button;
    e.down = down;
    return e;
}
HandEvent key(Clock::time_point at, KeySym sym, bool down) {
    HandEvent e;
    e.at = at;
    e.kind = HandEvent::Key;
    e.key = sym;
    e.down = down;
    return e;
}

// The pointer moving from `from` to `to` between two moments, a motion every 4 ms, easing in and out.
void travel(std::vector<HandEvent>& out, platform::Point from, platform::Point to, Clock::time_point start, Clock::time_point end) {
    const double ms = between(start, end);
    const int moves = std::max(1, static_cast<int>(ms / 4));
    for (int i = 1; i <= moves; ++i) {
        const double u = static_cast<double>(i) / moves;
        const double s = u * u * (3 - 2 * u);
        out.push_back(motion(plus(start, ms * u), platform::Point(from.x + (to.x - from.x) * s, from.y + (to.y - from.y) * s)));
    }
}

// A stored solution and the in-game frame each of its actions is made in, as the timing check reads it.
struct Plan {
    std::vector<RunnerAction> script;
    std::vector<int> frames;
};

// Played in logic before the game starts: the level runner's environment is the process's own.
std::vector<Plan> plans(const std::vector<std::string>& names) {
    const std::string levels = e2e::readText(std::filesystem::path(MURKWIGGLE_SOURCE_ROOT) / "assets" / "level" / "Levels.xml");
    std::vector<Plan> out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        Plan p;
        p.script = game_test::parseScript(e2e::solutionOf(names[i]));
        std::stable_sort(p.script.begin(), p.script.end(), [](const RunnerAction& a, const RunnerAction& b) { return a.step < b.step; });
        game::CurrentLevel::set_index(static_cast<int>(i));
        game_test::LevelRunner runner(levels, static_cast<int>(i), game_test::FRAME_STEP, FIRST_INPUT);
        p.frames = runner.run(p.script).actionFrames;
        out.push_back(std::move(p));
    }
    game::CurrentLevel::set_index(0);
    return out;
}

class Session {
public:
    Session(const Options& options, e2e::GameDriver& driver, e2e::GameLook& look, e2e::LevelPlayer& player, XTestHand& hand,
            const std::vector<Plan>& plans)
        : _o(options), _driver(driver), _look(look), _player(player), _hand(hand), _names(e2e::levelNames()), _plans(plans) {}

    int failures = 0;
    int played = 0;

    void frame() {
        const Clock::time_point now = Clock::now();
        if (_lastFrame != Clock::time_point{}) _longestGapMs = std::max(_longestGapMs, between(_lastFrame, now));
        _lastFrame = now;
        ++_frames;
        if (_stage == Stage::Menus) menus(now);
        else if (_stage == Stage::Level) level(now);
        else if (_stage == Stage::Results) results(now);
    }

private:
    enum class Stage { Menus, Level, Results, Done };

    platform::Point root(platform::Point window) const {
        int x = 0, y = 0;
        SDL_GetWindowPosition(_driver.application().window(), &x, &y);
        return platform::Point(window.x + x, window.y + y);
    }
    platform::Point cell(int x, int y) const { return root(_player.cellInWindow(x, y)); }

    void tapSpace(Clock::time_point now) {
        _hand.add({key(plus(now, 5), XK_space, true), key(plus(now, 5 + _o.holdMs), XK_space, false)});
        _lastTap = _frames;
    }

    void menus(Clock::time_point now) {
        if (!_focused) {
            SDL_SysWMinfo info;
            SDL_VERSION(&info.version);
            if (SDL_GetWindowWMInfo(_driver.application().window(), &info) && info.subsystem == SDL_SYSWM_X11)
                _hand.window = static_cast<unsigned long>(info.info.x11.window);
            int w = 0, h = 0;
            SDL_GetWindowSize(_driver.application().window(), &w, &h);
            HandEvent focus;
            focus.at = now;
            focus.kind = HandEvent::Focus;
            _hand.add({motion(now, root(platform::Point(w / 2.0, h / 2.0))), focus});
            _focused = true;
        }
        if (_look.screenName() == "game") {
            startLevel(now);
            return;
        }
        if (!_look.screenReady()) return;
        if (_frames - _lastTap > 40 && _hand.idle()) tapSpace(now);
    }

    // The level's first in-game frame seen: the hand's whole plan for the level, on its clock.
    void startLevel(Clock::time_point now) {
        game::GameSystem* g = _player.game();
        if (g == nullptr || !g->inGame() || g->core().levelStepCount() > 30) return;
        game::LevelCore& core = g->core();
        _index = _look.levelIndex();
        if (std::getenv("HAND_DEBUG")) std::printf("level %d seen at step %lld\n", _index, core.levelStepCount());
        _name = _names[static_cast<std::size_t>(_index)];
        const Plan& plan = _plans[static_cast<std::size_t>(_index)];
        const std::vector<RunnerAction>& script = plan.script;
        const std::vector<int>& frames = plan.frames;
        if (frames.size() != script.size()) {
            report("the plan does not play in logic");
            return;
        }
        // The level's in-game frame k begins at t0 + k frames (the frame loop keeps a fixed grid of
        // deadlines); until the first input every frame is one gameplay step.
        const Clock::time_point t0 = plus(now, -FRAME_MS * static_cast<double>(core.levelStepCount()));
        const auto moment = [&](int frame) { return plus(t0, FRAME_MS * (frame - 1 + _o.phase)); };

        std::vector<HandEvent> events;
        const bool firstIsPress = !script.empty() && frames[0] == FIRST_INPUT &&
                                  (script[0].kind == RunnerAction::PickUp || script[0].kind == RunnerAction::Click);
        platform::Point pointer = firstIsPress ? cell(script[0].x, script[0].y) : cell(0, 0);
        events.push_back(motion(now, pointer));
        Clock::time_point free = now;  // the hand is free to move from here on
        if (!firstIsPress) {
            // The wake-up: a click on the border ring, which touches no piece.
            const Clock::time_point at = moment(FIRST_INPUT);
            events.push_back(button(at, true));
            events.push_back(button(plus(at, _o.holdMs), false));
            free = plus(at, _o.holdMs);
        }
        platform::Point grabbed = pointer;
        for (std::size_t i = 0; i < script.size(); ++i) {
            const RunnerAction& a = script[i];
            const Clock::time_point at = moment(frames[i]);
            switch (a.kind) {
                case RunnerAction::FastForwardOn:
                case RunnerAction::FastForwardOff:
                    events.push_back(key(at, XK_f, a.kind == RunnerAction::FastForwardOn));
                    break;
                case RunnerAction::PickUp:
                case RunnerAction::Click: {
                    const platform::Point to = cell(a.x, a.y);
                    if (to.x != pointer.x || to.y != pointer.y) {
                        const Clock::time_point end = plus(at, -_o.restMs);
                        const Clock::time_point start = std::max(free, plus(end, -_o.travelMs));
                        if (between(start, end) < 8) report("no time for the pointer's travel before step " + std::to_string(a.step));
                        travel(events, pointer, to, start, end);
                        pointer = to;
                    }
                    events.push_back(button(at, true));
                    if (a.kind == RunnerAction::Click) {
                        events.push_back(button(plus(at, _o.holdMs), false));
                        free = plus(at, _o.holdMs);
                    } else {
                        grabbed = pointer;
                        free = at;
                    }
                    break;
                }
                case RunnerAction::PutDown: {
                    // The piece is dragged along from its pick, at rest on the put's cell before the release.
                    const platform::Point to = cell(a.x, a.y);
                    const Clock::time_point end = plus(at, -_o.restMs);
                    const Clock::time_point start = plus(free, _o.restMs);
                    if (to.x != grabbed.x || to.y != grabbed.y) travel(events, pointer, to, start, end);
                    pointer = to;
                    events.push_back(button(at, false));
                    free = at;
                    break;
                }
            }
        }
        _hand.clear();
        if (std::getenv("HAND_DEBUG")) _hand.debugFrom = t0;
        _t0 = t0;
        _hand.add(std::move(events));
        _hand.lateMs = 0;
        _longestGapMs = 0;
        _outcome = Outcome::Playing;
        _lastActionAt = moment(frames.empty() ? FIRST_INPUT : frames.back());
        _cleared = core.signalBox().levelCompleted.connect([this] { onEnd(true, ""); });
        _died = core.signalBox().characterDied.connect([this](std::string letter) { onEnd(false, "died on " + letter); });
        _stage = Stage::Level;
    }

    void onEnd(bool cleared, const std::string& why) {
        if (_outcome != Outcome::Playing) return;
        game::GameSystem* g = _player.game();
        if (cleared && g != nullptr) {
            game::LevelCore& core = g->core();
            _seconds = core.scoreData().timeTakenSeconds;
            _moves = static_cast<int>(core.scoreData().movesTaken);
            _targetSeconds = core.levelData().targetTime;
            _targetMoves = core.levelData().targetMoves;
        }
        _outcome = cleared ? Outcome::Cleared : Outcome::Lost;
        _why = why;
    }

    void level(Clock::time_point now) {
        if (std::getenv("HAND_DEBUG") && _outcome == Outcome::Playing)
            if (game::GameSystem* g = _player.game())
                std::printf("frame at %.1f ms: step %lld ff %d timer %.4f\n", between(_t0, now), g->core().levelStepCount(),
                            g->core().fastForwardData().isActive,
                            g->core().levelData().timerTiles.empty() ? -1.0 : g->core().levelData().timerTiles[0]->timer);
        if (_outcome == Outcome::Playing) {
            if (between(_lastActionAt, now) > 20000) onEnd(false, "not cleared 20 s after the plan's last input");
            return;
        }
        _cleared.disconnect();
        _died.disconnect();
        const bool won = _outcome == Outcome::Cleared && std::floor(_seconds) <= _targetSeconds && _moves <= _targetMoves;
        if (_outcome == Outcome::Cleared) {
            char text[200];
            std::snprintf(text, sizeof text, "cleared in %.2f s (target %d), %d moves (target %d)", _seconds, _targetSeconds, _moves,
                          _targetMoves);
            _why = text;
        }
        ++played;
        if (!won) ++failures;
        std::printf("%s hold %.0f ms phase %.2f: %s %s; hand late at most %.1f ms, longest frame %.1f ms\n", _name.c_str(), _o.holdMs,
                    _o.phase, won ? "EARNED" : "MISSED", _why.c_str(), _hand.lateMs.load(), _longestGapMs);
        std::fflush(stdout);
        if (!won || played >= _o.count) {
            _stage = Stage::Done;
            _driver.application().quit(0);
            return;
        }
        // Both hands let go over the results.
        _hand.clear();
        _hand.add({key(plus(now, 200), XK_f, false), button(plus(now, 200), false)});
        _stage = Stage::Results;
        _resultsSince = _frames;
    }

    void results(Clock::time_point now) {
        game::GameSystem* g = _player.game();
        if (std::getenv("HAND_DEBUG") && _frames % 60 == 0 && g != nullptr)
            std::printf("results: index %d inGame %d frame %lld paused %d end %d idle %d\n", _look.levelIndex(), g->inGame(),
                        g->core().frameCount(), g->core().pauseData().isPaused, g->interfaceView().pausePanel().endOfLevel(), _hand.idle());
        if (g != nullptr && _look.levelIndex() != _index && g->inGame() && g->core().levelStepCount() <= 30) {
            startLevel(now);
            return;
        }
        if (g == nullptr || !_hand.idle()) return;
        const game::PausePanel& panel = g->interfaceView().pausePanel();
        if (g->core().pauseData().isPaused && panel.endOfLevel() && _frames - _lastTap > 60 && _frames - _resultsSince > 90) tapSpace(now);
    }

    void report(const std::string& what) { std::printf("%s: %s\n", _name.c_str(), what.c_str()); }

    enum class Outcome { Playing, Cleared, Lost };
    const Options& _o;
    e2e::GameDriver& _driver;
    e2e::GameLook& _look;
    e2e::LevelPlayer& _player;
    XTestHand& _hand;
    std::vector<std::string> _names;
    const std::vector<Plan>& _plans;
    Stage _stage = Stage::Menus;
    long long _frames = 0, _lastTap = -1000, _resultsSince = 0;
    bool _focused = false;
    int _index = -1;
    std::string _name;
    Outcome _outcome = Outcome::Playing;
    std::string _why;
    double _seconds = 0;
    int _moves = 0, _targetSeconds = 0, _targetMoves = 0;
    Clock::time_point _lastActionAt, _lastFrame, _t0;
    double _longestGapMs = 0;
    platform::Connection _cleared, _died;
};

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const double value = std::atof(argv[i + 1]);
        if (name == "--first") o.first = static_cast<int>(value);
        else if (name == "--count") o.count = static_cast<int>(value);
        else if (name == "--hold") o.holdMs = value;
        else if (name == "--phase") o.phase = value;
        else if (name == "--travel") o.travelMs = value;
        else if (name == "--rest") o.restMs = value;
        else {
            std::fprintf(stderr, "usage: hand_player [--first N] [--count N] [--hold MS] [--phase F] [--travel MS] [--rest MS]\n");
            std::exit(2);
        }
    }
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = parse(argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "hand_player plays on an X display: run it under xvfb-run\n");
        return 2;
    }
    unsetenv("SDL_VIDEODRIVER");
    if (std::getenv("SDL_AUDIODRIVER") == nullptr) setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::vector<Plan> all = plans(e2e::levelNames());
    e2e::WorkDir dir;
    e2e::seedSave(dir.saveFile(), options.first);
    XTestHand hand;
    int failures = 0;
    {
        e2e::GameDriver driver;
        // The game's own clock from here: frames paced by its loop, steps measured.
        qw::UpdateTime::setFixedStep(0);
        platform::setTimerOverride({});
        e2e::GameLook look(driver);
        e2e::LevelPlayer player(driver, look);
        Session session(options, driver, look, player, hand, all);
        platform::Connection each = driver.application().beforeFrame.connect([&] { session.frame(); });
        driver.application().exec();
        each.disconnect();
        failures = session.failures + (session.played < options.count ? 1 : 0);
        std::printf("%d of %d played earned both targets\n", session.played - session.failures, session.played);
    }
    return failures == 0 ? 0 : 1;
}
