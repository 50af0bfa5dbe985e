#pragma once
// The SDL application: window from the configuration record, the event loop at the configured
// frame rate with our own pacing (no vsync), events turned into stage events, clean shutdown.
#include <memory>
#include <optional>
#include <string>

#include "platform/RenderContext.h"
#include "platform/Signal.h"
#include "platform/Stage.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Cursor;
union SDL_Event;

namespace platform {

struct WindowConfig {
    int antialiasing = 0;
    int background = 0xCC0B19;
    bool borderless = false;
    bool depthBuffer = false;
    int display = 0;
    bool fullscreen = false;
    bool hardware = true;
    int height = 640;
    std::string parameters = "{}";
    bool resizable = true;
    bool stencilBuffer = true;
    std::string title = "Murkwiggle";
    bool vsync = false;
    int width = 1024;
    std::optional<int> x;
    std::optional<int> y;
};

struct ApplicationConfig {
    std::string build = "62";
    std::string company = "Quennelworth";
    std::string file = "Murkwiggle";
    int fps = 60;
    std::string name = "Murkwiggle";
    std::string orientation = "landscape";
    std::string packageName = "com.quennelworth.murkwiggle";
    std::string version = "1.0.1";
    WindowConfig window;
};

class Application {
public:
    explicit Application(const ApplicationConfig& config);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* current();

    // Runs frames until the window closes or quit() is called; returns the exit status.
    // The environment variable MURKWIGGLE_EXIT_AFTER_FRAMES=N ends the loop after N frames
    // (used by the start-up test).
    int exec();
    void quit(int status = 0);
    // True once quit() was called: exec() returns at the end of the frame.
    bool quitRequested() const { return _quit; }
    int exitStatus() const { return _status; }

    // One whole frame without pacing: events, timers, enterFrame, render, present. A frame
    // run without `draw` updates everything but leaves the picture as it was (scripted play).
    void step(bool draw = true);

    Stage& stage() { return *_stage; }
    SDL_Window* window() const { return _window; }
    SDL_Renderer* renderer() const { return _renderer; }
    const ApplicationConfig& config() const { return _config; }
    // Batches drawn in the last frame (one per layer: see RenderContext).
    int batchesLastFrame() const { return _lastBatches; }
    // Pixels the last frame's batches covered, counted only once a bench asks for it.
    long long pixelsLastFrame() const { return _lastPixels; }
    void setCountingPixels(bool on) { _countingPixels = on; }
    long long frameCount() const { return _frames; }

    // Runs at the start of every frame, before timers and enterFrame (sound completions use it).
    Signal0 beforeFrame;

private:
    // A display object seen by the pointer, remembered across events; the token tells whether it still exists.
    struct PointerRef {
        DisplayObject* object = nullptr;
        std::weak_ptr<const bool> alive;
        DisplayObject* get() const { return alive.expired() ? nullptr : object; }
        void set(DisplayObject* o) { object = o; alive = o ? o->aliveToken() : std::weak_ptr<const bool>(); }
    };

    void pumpEvents();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void handlePointer(const SDL_Event& event);
    DisplayObject* pointerTarget();
    void setOverTarget(DisplayObject* target);
    Point toStagePixels(int windowX, int windowY) const;
    void applyDisplayState(const std::string& state);
    void render();
    void shutdown();

    ApplicationConfig _config;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<Stage> _stage;
    bool _quit = false;
    int _status = 0;
    int _lastBatches = 0;
    long long _lastPixels = 0;
    bool _countingPixels = false;
    long long _frames = 0;
    PointerRef _over;
    PointerRef _down;
    SDL_Cursor* _arrowCursor = nullptr;
    SDL_Cursor* _handCursor = nullptr;
};

}  // namespace platform
