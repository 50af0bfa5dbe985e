/*
 * Opens the game on a clock derived from a frame counter, then advances it one application step at
 * a time. Input methods mostly just queue SDL events or set pad state, which the game can act on
 * once step runs, so the press and click helpers put a step after each change. The clock override
 * and fixed step are process-wide and the clock reads this object, so one driver must be gone
 * before the next is made.
 */
#include "e2e/support/GameDriver.h"

#include <gtest/gtest.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/time/UpdateTime.h"
#include "game/AppBase.h"
#include "game/ApplicationMain.h"
#include "game/ContentSystem.h"
#include "game/DocumentClass.h"
#include "platform/Application.h"
#include "platform/Clock.h"

namespace e2e {

namespace {
// Function-local statics outlive each driver, so the times of successive tests gather in the same
// two lists.
std::vector<double>& cpuTimes(bool drawn) {
    static std::vector<double> drawnTimes, updateTimes;
    return drawn ? drawnTimes : updateTimes;
}

// Counts CPU time of the calling thread alone, so waiting and work on other threads are left out.
double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

WorkDir::WorkDir() : _previous(std::filesystem::current_path()) {
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and the finished name is
    // read back from the same string.
    std::string pattern = (std::filesystem::temp_directory_path() / "murkwiggle-e2e-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    _path = pattern;
    std::filesystem::current_path(_path);
}

WorkDir::~WorkDir() {
    // Step out first, so the process is not left in a directory that is being removed. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::current_path(_previous);
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

GameDriver::GameDriver() {
    // The clock moves by whole frames: timers and the frame step see exactly the frames run.
    platform::setTimerOverride([this] { return static_cast<int>(std::llround(static_cast<double>(_frame) * 1000.0 / 60.0)); });
    // Both clock settings are in place before open() below, so start-up already runs on frame
    // time. Milliseconds are rounded from the total count, giving 0, 17, 33, 50, so rounding
    // errors do not build up.
    qw::UpdateTime::setFixedStep(FRAME_SECONDS);
    unsetenv("MURKWIGGLE_STATS_ACCOUNT");  // no statistics leave a test
    // The dummy window never has focus, and SDL drops pad events for a window without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Text that is not a number reads as 0 and is raised to 1, which keeps the modulo in step()
    // from dividing by zero.
    if (const char* every = std::getenv("MURKWIGGLE_E2E_DRAW_EVERY")) _drawEvery = std::max(1, std::atoi(every));
    game::ApplicationMain::config = game::ApplicationMain::makeConfig();
    _application = &game::ApplicationMain::open();
}

GameDriver::~GameDriver() {
    if (_pad != nullptr) {
        SDL_JoystickClose(_pad);
        SDL_JoystickDetachVirtual(_padIndex);
    }
    // The game closes while the frame clock still stands; the override goes last because its
    // lambda holds this object.
    game::ApplicationMain::close();
    qw::UpdateTime::setFixedStep(0);
    platform::setTimerOverride({});
}

void GameDriver::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // With the default of 8, frames 0, 8 and 16 are drawn. The counter rises only after the
        // step, so the first frame runs at time 0.
        const bool draw = _frame % _drawEvery == 0;
        const double before = threadCpuSeconds();
        _application->step(draw);
        cpuTimes(draw).push_back(threadCpuSeconds() - before);
        ++_frame;
    }
}

bool GameDriver::waitFor(const std::string& what, const std::function<bool()>& ready, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (ready()) return true;
        step();
    }
    // The condition is tested before each step and once more here, so a result of the last
    // permitted frame still counts. The failure is non-fatal: callers must look at the return
    // value to stop.
    if (ready()) return true;
    ADD_FAILURE() << "gave up waiting for " << what << " after " << maxFrames << " frames (frame " << _frame << ")";
    return false;
}

game::AppBase& GameDriver::appBase() const {
    // Needs an open document whose app base really is a game::AppBase, whereas contentSystem()
    // gives null when a link in the chain is absent.
    return *dynamic_cast<game::AppBase*>(game::ApplicationMain::document()->appBase());
}

game::ContentSystem* GameDriver::contentSystem() const {
    auto* document = game::ApplicationMain::document();
    if (document == nullptr || document->appBase() == nullptr) return nullptr;
    return dynamic_cast<game::ContentSystem*>(document->appBase()->contentSystem());
}

platform::Point GameDriver::toWindow(platform::Point stagePixels) const {
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(_application->window(), &winW, &winH);
    SDL_GetRendererOutputSize(_application->renderer(), &outW, &outH);
    // An output 1600 wide in an 800 wide window gives 0.5, so stage x 100 becomes window x 50. An
    // output size of zero falls back to a scale of 1.
    const double sx = outW > 0 ? static_cast<double>(winW) / outW : 1.0;
    const double sy = outH > 0 ? static_cast<double>(winH) / outH : 1.0;
    return platform::Point(stagePixels.x * sx, stagePixels.y * sy);
}

platform::Point GameDriver::toStage(platform::Point window) const {
    // Mapping (1, 1) yields the two scale factors themselves, which works because toWindow only
    // scales and adds no offset.
    const platform::Point unit = toWindow(platform::Point(1, 1));
    return platform::Point(window.x / unit.x, window.y / unit.y);
}

void GameDriver::moveMouse(platform::Point window) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(_application->window());
    e.motion.x = static_cast<Sint32>(std::lround(window.x));
    e.motion.y = static_cast<Sint32>(std::lround(window.y));
    // Subtracting rounded positions keeps the relative moves in line with the absolute ones: from
    // 10.4 to 12.6 is 13 - 10 = 3.
    e.motion.xrel = e.motion.x - static_cast<Sint32>(std::lround(_mouse.x));
    e.motion.yrel = e.motion.y - static_cast<Sint32>(std::lround(_mouse.y));
    _mouse = window;
    SDL_PushEvent(&e);
}

void GameDriver::mouseButton(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(_application->window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    // Uses the position stored by the last moveMouse, so move before pressing.
    e.button.x = static_cast<Sint32>(std::lround(_mouse.x));
    e.button.y = static_cast<Sint32>(std::lround(_mouse.y));
    SDL_PushEvent(&e);
}

void GameDriver::click(platform::Point window) {
    moveMouse(window);
    step();
    mouseButton(true);
    step();
    mouseButton(false);
    step();
}

void GameDriver::keyDown(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = SDL_GetWindowID(_application->window());
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    // The scancode is looked up from the key code, so the event carries both forms of the key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

void GameDriver::keyUp(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(_application->window());
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    SDL_PushEvent(&e);
}

void GameDriver::pressKey(SDL_Keycode key) {
    keyDown(key);
    step();
    keyUp(key);
    step();
}

void GameDriver::plugPad() {
    // Later calls return here, so only the first pad input spends the two extra frames below.
    if (_pad != nullptr) return;
    _padIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(_padIndex, 0) << "virtual pad: " << SDL_GetError();
    _pad = SDL_JoystickOpen(_padIndex);
    ASSERT_NE(_pad, nullptr) << "virtual pad: " << SDL_GetError();
    step(2);  // the game hears of the new pad
}

void GameDriver::padButton(SDL_GameControllerButton button, bool down) {
    plugPad();
    // A failed ASSERT in plugPad returns from that function only, so the pad can still be null
    // here.
    if (_pad == nullptr) return;
    // SDL applies the new state at its next joystick update, hence the step after each change in
    // pressPad.
    SDL_JoystickSetVirtualButton(_pad, button, down ? SDL_PRESSED : SDL_RELEASED);
}

void GameDriver::pressPad(SDL_GameControllerButton button) {
    padButton(button, true);
    step();
    padButton(button, false);
    step();
}

// The reference is to the live list, which grows as further frames run.
const std::vector<double>& GameDriver::drawnFrameCpuSeconds() { return cpuTimes(true); }
const std::vector<double>& GameDriver::updateFrameCpuSeconds() { return cpuTimes(false); }

}  // namespace e2e
