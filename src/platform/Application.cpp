/*
 * Owns the window, renderer and stage and drives the game one frame at a time. The constructor
 * builds them in order, and shutdown() takes them down, both from the destructor and after a
 * failed start. exec() repeats step() and sleeps until the next deadline. Pointer events also go
 * through _over and _down, which remember objects between events and notice when one has been
 * destroyed. quit() only sets a flag, so the current frame is finished first.
 */
#include "platform/Application.h"

#include <SDL.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/BitmapData.h"
#include "platform/Clock.h"
#include "platform/DisplayConnection.h"
#include "platform/Joystick.h"
#include "platform/Keyboard.h"
#include "platform/LargeAllocations.h"
#include "platform/RendererChoice.h"
#include "platform/StretchedTileCache.h"
#include "platform/Timer.h"
#include "platform/TurnedTileCache.h"

namespace platform {

namespace {
Application* gCurrent = nullptr;

constexpr double kDefaultFps = 60;  // frames per second when the stage asks for none
constexpr double kUploadMsPerFrame = 3;  // textures filled after a frame is shown

// Frames to run before ending, from MURKWIGGLE_EXIT_AFTER_FRAMES; -1 runs until quit.
long long exitAfterFrames() {
    const char* text = std::getenv("MURKWIGGLE_EXIT_AFTER_FRAMES");
    if (text == nullptr || *text == '\0') return -1;
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    // "300" gives 300 and "0" ends before the first frame; "12x" stops at the x and "-5" is
    // negative, so both count as unset.
    return (*end == '\0' && n >= 0) ? n : -1;
}

// The character a key types, for the printable ASCII keys and the few control keys with one.
unsigned charCodeFor(const SDL_Keysym& key) {
    // SDL gives keys without a character, such as the arrows, codes far above 127, so they yield
    // 0.
    if (key.sym <= 0 || key.sym >= 128) return 0;
    unsigned c = static_cast<unsigned>(key.sym);
    // Shift and Caps Lock cancel each other: 'a' (97) becomes 'A' (65) with one of them and stays
    // 97 with both.
    const bool upper = ((key.mod & KMOD_SHIFT) != 0) != ((key.mod & KMOD_CAPS) != 0);
    if (upper && c >= 'a' && c <= 'z') c -= 'a' - 'A';
    return c;
}
}  // namespace

Application* Application::current() { return gCurrent; }

Application::Application(const ApplicationConfig& config) : _config(config) {
    if (gCurrent != nullptr) throw std::logic_error("an application is already running");
    DisplayConnection::ignoreBrokenPipes();  // before any thread or connection starts
    // SDL works out the CPU's features on first use, unlocked. When two threads first ask at once
    // (the image decoders and the music loader), one can read "no SSE2"; the audio converters are
    // then left unset and the music fails to load. Asking here, before any other thread, settles it.
    (void)SDL_HasSSE2();
    (void)SDL_SIMDGetAlignment();
    LargeAllocations::install();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw std::runtime_error(std::string("SDL could not start: ") + SDL_GetError());
    // Sound and pads are optional: without them the game runs silent and keyboard-only.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no audio: %s", SDL_GetError());
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0)
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "no game pads: %s", SDL_GetError());

    // A constructor that throws gets no destructor call, so what was already created has to be
    // released here.
    try {
        const WindowConfig& w = _config.window;
        Uint32 flags = SDL_WINDOW_SHOWN;
        if (w.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (w.borderless) flags |= SDL_WINDOW_BORDERLESS;
        const int x = w.x ? *w.x : static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(w.display));
        const int y = w.y ? *w.y : static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(w.display));
        _window = SDL_CreateWindow(w.title.c_str(), x, y, w.width, w.height, flags);
        if (_window == nullptr) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
        DisplayConnection::watch();

        _renderer = createWindowRenderer(_window, w.hardware, w.vsync, gpuDevicePresent());
        if (_renderer == nullptr) throw std::runtime_error(std::string("SDL renderer: ") + SDL_GetError());
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);

        // The stage is sized in renderer pixels, which can outnumber window units on a
        // high-density display; the window size stands in if the query fails.
        int outW = w.width, outH = w.height;
        SDL_GetRendererOutputSize(_renderer, &outW, &outH);
        _stage = std::make_unique<Stage>(outW, outH);
        _stage->frameRate = _config.fps > 0 ? _config.fps : kDefaultFps;
        // Connected before the fullscreen request below, so that the request has a way to reach
        // the window.
        _stage->onDisplayStateRequest = [this](const std::string& state) { applyDisplayState(state); };
        if (w.fullscreen) _stage->setDisplayState("fullScreenInteractive");

        _arrowCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
        _handCursor = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    } catch (...) {
        shutdown();
        throw;
    }
    // Set last, so current() never returns a half-built application.
    gCurrent = this;
}

Application::~Application() { shutdown(); }

// Runs for half-built applications too, so each resource is checked before it is freed. The order
// matters: the stage goes while the renderer still exists, and SDL_Quit() comes after everything
// made through SDL.
void Application::shutdown() {
    if (gCurrent == this) gCurrent = nullptr;
    _over.set(nullptr);
    _down.set(nullptr);
    _stage.reset();
    if (_arrowCursor != nullptr) SDL_FreeCursor(_arrowCursor);
    if (_handCursor != nullptr) SDL_FreeCursor(_handCursor);
    _arrowCursor = _handCursor = nullptr;
    if (_renderer != nullptr) {
        // Destroying a renderer frees its textures, so images must let go of them first.
        BitmapData::releaseTextures(_renderer);  // images may outlive the renderer
        SDL_DestroyRenderer(_renderer);
    }
    if (_window != nullptr) SDL_DestroyWindow(_window);
    _renderer = nullptr;
    _window = nullptr;
    SDL_Quit();
}

int Application::exec() {
    const long long limit = exitAfterFrames();
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // Frames start on a fixed grid of deadlines, so sleeping late never adds up into drift.
    Uint64 deadline = SDL_GetPerformanceCounter();
    long long frames = 0;
    while (!_quit) {
        if (limit >= 0 && frames >= limit) {
            quit(0);
            break;
        }
        step();
        ++frames;
        if (_quit) break;

        const double fps = _stage->frameRate > 0 ? _stage->frameRate : kDefaultFps;
        const auto period = static_cast<Uint64>(static_cast<double>(frequency) / fps);
        deadline += period;
        const Uint64 now = SDL_GetPerformanceCounter();
        // A late frame skips the sleep. With a 16 ms period, being 10 ms late keeps the old grid
        // and the next frame starts at once; being 20 ms late moves the deadline to now.
        if (now >= deadline) {
            // More than a frame behind: start a fresh grid instead of rushing frames to catch up.
            if (now - deadline > period) deadline = now;
            continue;
        }
        // Whole milliseconds, rounded down: with 5.9 ms left it sleeps 5, so the rounding itself
        // never makes a frame late.
        const auto ms = static_cast<Uint32>((deadline - now) * 1000 / frequency);
        if (ms > 0) SDL_Delay(ms);
    }
    return _status;
}

void Application::quit(int status) {
    _quit = true;
    _status = status;
}

// Input comes before timers and enterFrame, so they see this frame's events, and drawing comes
// last to show the result. Without draw, the texture uploads and the tile caches' endFrame() are
// skipped too, but the frame still counts.
void Application::step(bool draw) {
    beforeFrame.dispatch();
    pumpEvents();
    Timer::runDueTimers(getTimer());
    _stage->dispatchEnterFrame();
    if (draw) render();
    ++_frames;
}

void Application::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void Application::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit(0);
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // OS key repeats stay keyDown events, as on the classic platform.
            KeyboardEvent key(event.type == SDL_KEYDOWN ? EventType::KEY_DOWN : EventType::KEY_UP,
                              keyCodeFromSDL(event.key.keysym.sym), charCodeFor(event.key.keysym));
            _stage->dispatchEvent(key);
            break;
        }
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handlePointer(event);
            break;
        default:
            Joystick::handleEvent(event);
            break;
    }
}

void Application::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            Event activate(EventType::ACTIVATE);
            _stage->dispatchEvent(activate);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            Event deactivate(EventType::DEACTIVATE);
            _stage->dispatchEvent(deactivate);
            break;
        }
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // The event carries window units; the stage counts renderer pixels.
            int winW = 0, winH = 0, outW = 0, outH = 0;
            SDL_GetWindowSize(_window, &winW, &winH);
            SDL_GetRendererOutputSize(_renderer, &outW, &outH);
            // Scaled by output over window: in a window 1024 units wide with 2048 pixels of
            // output, 1024 becomes 2048. A size of zero leaves the value unscaled, which also
            // avoids dividing by zero.
            const int w = winW > 0 && outW > 0 ? event.window.data1 * outW / winW : event.window.data1;
            const int h = winH > 0 && outH > 0 ? event.window.data2 * outH / winH : event.window.data2;
            _stage->setSize(w, h);
            break;
        }
        default:
            break;
    }
}

// Keeps fractions, unlike the resize code: with 1536 pixels for a 1024-unit window the scale is
// 1.5, so x 101 becomes 151.5.
Point Application::toStagePixels(int windowX, int windowY) const {
    int winW = 0, winH = 0, outW = 0, outH = 0;
    SDL_GetWindowSize(_window, &winW, &winH);
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    const double sx = winW > 0 && outW > 0 ? static_cast<double>(outW) / winW : 1.0;
    const double sy = winH > 0 && outH > 0 ? static_cast<double>(outH) / winH : 1.0;
    return Point(windowX * sx, windowY * sy);
}

// Uses the stage's stored mouse position, so setMousePosition() must run first.
DisplayObject* Application::pointerTarget() {
    return &_stage->pointerTarget(Point(_stage->mouseX(), _stage->mouseY()));
}

// Moves the hover to target and tells both objects. The old one comes from get(), which is null if
// it was destroyed since the last event, so no mouseOut goes to it.
void Application::setOverTarget(DisplayObject* target) {
    DisplayObject* old = _over.get();
    if (old == target) return;
    _over.set(target);

    auto* sprite = dynamic_cast<Sprite*>(target);
    SDL_Cursor* cursor = sprite != nullptr && sprite->buttonMode && sprite->useHandCursor ? _handCursor : _arrowCursor;
    if (cursor != nullptr && cursor != SDL_GetCursor()) SDL_SetCursor(cursor);

    if (old != nullptr) {
        MouseEvent out(EventType::MOUSE_OUT, _stage->mouseX(), _stage->mouseY());
        old->dispatchEvent(out);
    }
    // The mouseOut listener may have destroyed target or moved the hover elsewhere; either way
    // _over no longer yields it and mouseOver is left out.
    if (target != nullptr && target == _over.get()) {
        MouseEvent over(EventType::MOUSE_OVER, _stage->mouseX(), _stage->mouseY());
        target->dispatchEvent(over);
    }
}

void Application::handlePointer(const SDL_Event& event) {
    const bool motion = event.type == SDL_MOUSEMOTION;
    const Point p = motion ? toStagePixels(event.motion.x, event.motion.y) : toStagePixels(event.button.x, event.button.y);
    _stage->setMousePosition(p.x, p.y);
    DisplayObject* target = pointerTarget();
    // Taken before the hover events, since target itself can't be asked once it is gone.
    const auto alive = target->aliveToken();
    setOverTarget(target);
    if (alive.expired()) target = pointerTarget();  // a mouseOut/mouseOver listener destroyed it

    // SDL's present button state, not the event's own button, so moves during a drag report it
    // too.
    const bool leftHeld = (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0;
    auto send = [&](const char* type) {
        MouseEvent e(type, p.x, p.y);
        e.buttonDown = leftHeld;
        target->dispatchEvent(e);
    };

    if (motion) {
        send(EventType::MOUSE_MOVE);
        return;
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (event.button.button == SDL_BUTTON_LEFT) {
        if (down) {
            // Remembered before the listeners run, so if mouseDown destroys the target its token
            // expires and the release makes no click.
            _down.set(target);
            send(EventType::MOUSE_DOWN);
        } else {
            // A click needs press and release on the same object: pressing one and releasing over
            // another sends only mouseUp. The token stops the click when a mouseUp listener
            // destroyed the target.
            DisplayObject* pressed = _down.get();
            _down.set(nullptr);
            auto token = target->aliveToken();
            send(EventType::MOUSE_UP);
            if (pressed == target && !token.expired()) send(EventType::CLICK);
        }
    } else if (event.button.button == SDL_BUTTON_RIGHT) {
        send(down ? EventType::RIGHT_MOUSE_DOWN : EventType::RIGHT_MOUSE_UP);
    }
}

void Application::applyDisplayState(const std::string& state) {
    if (_window == nullptr) return;
    // Every state but "normal" means desktop fullscreen, which keeps the desktop's resolution.
    const Uint32 mode = state == "normal" ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(_window, mode) != 0)
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "display state %s: %s", state.c_str(), SDL_GetError());
}

void Application::render() {
    // The background is packed as 0xRRGGBB: 0xCC0B19 clears to red 204, green 11, blue 25.
    const int bg = _config.window.background;
    SDL_SetRenderDrawColor(_renderer, static_cast<Uint8>((bg >> 16) & 0xFF), static_cast<Uint8>((bg >> 8) & 0xFF),
                           static_cast<Uint8>(bg & 0xFF), 255);
    SDL_RenderClear(_renderer);
    RenderContext ctx(_renderer, _countingPixels);
    _stage->render(ctx, Matrix(), 1.0);
    _lastBatches = ctx.batches();
    _lastPixels = ctx.pixels();
    SDL_RenderPresent(_renderer);
    TurnedTileCache::endFrame();
    StretchedTileCache::endFrame();
    // Sheets read while loading get their textures a few milliseconds a frame.
    BitmapData::uploadPending(_renderer, kUploadMsPerFrame);
}

}  // namespace platform
