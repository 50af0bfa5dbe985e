#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/RendererChoice.h"
#include "support/OffscreenVideo.h"

TEST(RendererChoice, OpenGlIsLeftForTheSoftwareRendererOnlyWhenItsDriverDrawsOnTheCpu) {
    struct Row {
        const char* glRenderer;
        bool cpu;
    };
    const Row rows[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-9-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"", false},
        {nullptr, false},
    };
    for (const Row& row : rows) EXPECT_EQ(platform::drawsOnTheCpu(row.glRenderer), row.cpu) << (row.glRenderer ? row.glRenderer : "(none)");
}

// The renderer a window gets and whether the software renderer presents without OpenGL, on
// machines told apart by the device probe. SDL's offscreen windows get Mesa's OpenGL here, which
// on a machine without a GPU draws on the CPU: a GPU device with that driver must fall back.
TEST(RendererChoice, TheSoftwareRendererIsTakenWhereOpenGlWouldDrawOnTheCpu) {
    testutil::OffscreenVideo video;
    if (const std::string why = testutil::OffscreenVideo::whyNoOpenGl(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // What OpenGL draws with on this machine.
    std::string glRenderer;
    {
        SDL_Window* window = SDL_CreateWindow("gl", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_GLContext context = SDL_GL_CreateContext(window);
        ASSERT_NE(context, nullptr) << SDL_GetError();
        using GetString = const unsigned char* (*)(unsigned);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        if (getString != nullptr && getString(0x1F01) != nullptr)  // GL_RENDERER
            glRenderer = reinterpret_cast<const char*>(getString(0x1F01));
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
    }
    const bool glOnCpu = platform::drawsOnTheCpu(glRenderer.c_str());
    struct Row {
        const char* machine;
        bool hardware, gpuDevice;
        const char* chosen;  // SDL_RENDER_DRIVER
        bool software;
    };
    const Row rows[] = {
        {"GPU device, this OpenGL driver", true, true, nullptr, glOnCpu},
        {"no GPU device", true, false, nullptr, true},
        {"hardware not asked for", false, true, nullptr, true},
        {"OpenGL chosen", true, false, "opengl", false},
        {"software chosen", true, true, "software", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.machine) + " (OpenGL draws with " + glRenderer + ")");
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        if (row.chosen != nullptr) SDL_SetHint(SDL_HINT_RENDER_DRIVER, row.chosen);
        else SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_Window* window = SDL_CreateWindow("choice", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_Renderer* renderer = platform::createWindowRenderer(window, row.hardware, false, row.gpuDevice);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        EXPECT_EQ(platform::isSoftwareRenderer(renderer), row.software);
        // The software renderer presents straight to the window; OpenGL kept is left as it is.
        const char* acceleration = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        EXPECT_EQ(acceleration != nullptr && std::string(acceleration) == "0", row.software);
        // It draws: a cleared frame reads back in the clear colour.
        SDL_SetRenderDrawColor(renderer, 0x20, 0x80, 0x40, 255);
        SDL_RenderClear(renderer);
        Uint32 pixel = 0;
        const SDL_Rect at{5, 5, 1, 1};
        ASSERT_EQ(SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0) << SDL_GetError();
        EXPECT_EQ(pixel & 0xFFFFFF, 0x208040u);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
