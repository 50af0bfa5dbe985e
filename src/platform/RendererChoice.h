#pragma once
// Which renderer a window gets. Under X, SDL's first choice is OpenGL; on a machine without a
// GPU driver that is Mesa's CPU rasteriser (llvmpipe), which burns several cores a frame on the
// game's overdraw, more than SDL's own software renderer needs for the same picture. So OpenGL
// is tried only when the machine has a GPU device and kept only when its driver draws on the
// GPU; SDL_RENDER_DRIVER in the environment still picks one outright.
struct SDL_Window;
struct SDL_Renderer;

namespace platform {

// The renderer for the window, or null (SDL_GetError says why). `hardware` false asks for the
// software renderer only.
SDL_Renderer* createWindowRenderer(SDL_Window* window, bool hardware, bool vsync);

// Whether an OpenGL renderer's driver rasterises on the CPU (llvmpipe, softpipe, swrast).
bool drawsOnTheCpu(const char* glRendererName);

}  // namespace platform
