#pragma once
// SDL's offscreen video driver for one test, and back to the dummy one after it. Its windows get
// OpenGL through EGL (Mesa's llvmpipe on a machine without a GPU), so a test can see a renderer
// that is not SDL's software one without an X server.
#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace testutil {

class OffscreenVideo {
public:
    OffscreenVideo() {
        if (const char* driver = std::getenv("SDL_VIDEODRIVER")) _saved = driver;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    ~OffscreenVideo() {
        if (_saved) setenv("SDL_VIDEODRIVER", _saved->c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
    }
    OffscreenVideo(const OffscreenVideo&) = delete;
    OffscreenVideo& operator=(const OffscreenVideo&) = delete;

    // Why no OpenGL renderer can be made here (SDL's own words), or empty when one can. Leaves
    // SDL's video as it found it.
    static std::string whyNoOpenGl() {
        const bool running = SDL_WasInit(SDL_INIT_VIDEO) != 0;
        if (!running && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
        SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
        std::string why;
        if (context == nullptr) why = std::string("no OpenGL context: ") + SDL_GetError();
        else SDL_GL_DeleteContext(context);
        if (window != nullptr) SDL_DestroyWindow(window);
        if (!running) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return why;
    }

private:
    std::optional<std::string> _saved;
};

}  // namespace testutil
