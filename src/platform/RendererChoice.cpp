#include "platform/RendererChoice.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>

namespace platform {
namespace {

// The GL driver's own name for the renderer that is current (SDL made its context current).
const char* currentGlRendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    return getString != nullptr ? reinterpret_cast<const char*>(getString(GL_RENDERER_NAME)) : nullptr;
}

}  // namespace

bool gpuDevicePresent() {
#ifdef __linux__
    std::error_code error;
    for (const char* node : {"/dev/dri", "/dev/nvidiactl", "/dev/nvidia0"})
        if (std::filesystem::exists(node, error)) return true;
    return false;
#else
    return true;
#endif
}

bool drawsOnTheCpu(const char* glRendererName) {
    if (glRendererName == nullptr) return false;
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(glRendererName, cpu) != nullptr) return true;
    return false;
}

bool isSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, bool hardware, bool vsync, bool gpuDevice) {
    SDL_Renderer* renderer = nullptr;
    const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool chosen = forced != nullptr && *forced != '\0';
    const bool softwareChosen = chosen && SDL_strcasecmp(forced, "software") == 0;
    if (hardware && !softwareChosen && (chosen || gpuDevice)) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        SDL_RendererInfo info{};
        if (renderer != nullptr && !chosen && SDL_GetRendererInfo(renderer, &info) == 0 &&
            std::strncmp(info.name, "opengl", 6) == 0 && drawsOnTheCpu(currentGlRendererName())) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }
    if (renderer == nullptr) {
        // The software renderer would otherwise present through an OpenGL texture on X11: Mesa
        // and LLVM mapped (about 90 MB) and a second copy of every frame. (The environment's
        // SDL_FRAMEBUFFER_ACCELERATION still wins.)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    return renderer;
}

}  // namespace platform
