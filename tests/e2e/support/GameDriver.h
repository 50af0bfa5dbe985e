#pragma once
// Runs the real game in-process, as the program's entry starts it, and steps its frames at a
// fixed 1/60 s with no pacing. Input reaches the game only as SDL events pushed into the real
// queue: the mouse at window coordinates, keys, and a virtual game controller.
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace platform {
class Application;
}
namespace game {
class AppBase;
class ContentSystem;
}  // namespace game

namespace e2e {

// A fresh temporary working directory (the save file lives there), entered for the object's life.
class WorkDir {
public:
    WorkDir();
    ~WorkDir();
    WorkDir(const WorkDir&) = delete;
    WorkDir& operator=(const WorkDir&) = delete;
    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path saveFile() const { return _path / "MurkwiggleSaveFile.xml"; }

private:
    std::filesystem::path _previous;
    std::filesystem::path _path;
};

class GameDriver {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    // Starts the game in the current working directory.
    GameDriver();
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Runs whole frames; the clock moves 1/60 s per frame. Every frame updates the whole game;
    // only every DRAW_EVERY-th is drawn (drawing is most of a frame's cost, and nothing the
    // game decides depends on it). MURKWIGGLE_E2E_DRAW_EVERY=1 draws them all.
    void step(int frames = 1);
    long long frame() const { return _frame; }

    // Steps until `ready` holds; fails the test naming `what` after `maxFrames` frames.
    // Returns whether it held.
    bool waitFor(const std::string& what, const std::function<bool()>& ready, int maxFrames = 600);

    // Mouse at window coordinates.
    void moveMouse(platform::Point window);
    void mouseButton(bool down);
    // Move there, then press and release on the following frames, as a hand does.
    void click(platform::Point window);
    // Keys by SDL key code; a press is down this frame and up the next.
    void keyDown(SDL_Keycode key);
    void keyUp(SDL_Keycode key);
    void pressKey(SDL_Keycode key);
    // A virtual game controller, plugged in on first use.
    void padButton(SDL_GameControllerButton button, bool down);
    void pressPad(SDL_GameControllerButton button);

    platform::Application& application() const { return *_application; }
    game::AppBase& appBase() const;
    game::ContentSystem* contentSystem() const;
    // The window as the stage measures it, and window units per stage pixel.
    platform::Point toWindow(platform::Point stagePixels) const;
    platform::Point toStage(platform::Point window) const;

    // CPU time each frame took, in seconds, over every driver in this process: the drawn frames
    // (update and draw, a whole frame as the player gets it) and the update-only ones.
    static const std::vector<double>& drawnFrameCpuSeconds();
    static const std::vector<double>& updateFrameCpuSeconds();
    static constexpr int DRAW_EVERY = 8;

private:
    void plugPad();

    platform::Application* _application = nullptr;
    long long _frame = 0;
    int _drawEvery = DRAW_EVERY;
    SDL_Joystick* _pad = nullptr;
    int _padIndex = -1;
    platform::Point _mouse;
};

}  // namespace e2e
