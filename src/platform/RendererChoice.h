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
// software renderer only; `gpuDevice` says whether the machine has a GPU device at all
// (gpuDevicePresent(), handed in so that a test can stand in for another machine).
SDL_Renderer* createWindowRenderer(SDL_Window* window, bool hardware, bool vsync, bool gpuDevice);

// Whether the machine has a GPU device node (Linux): without one OpenGL can only be Mesa's CPU
// rasteriser, and making its context alone costs a tenth of a second before the splash.
bool gpuDevicePresent();

// Whether an OpenGL renderer's driver rasterises on the CPU (llvmpipe, softpipe, swrast).
bool drawsOnTheCpu(const char* glRendererName);

// Whether SDL draws on the CPU itself (its software renderer), not through a graphics API.
bool isSoftwareRenderer(SDL_Renderer* renderer);

}  // namespace platform
