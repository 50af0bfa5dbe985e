#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/RendererChoice.h"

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

namespace {

// The name OpenGL gives its renderer on this machine, or empty with `why` set when SDL can make
// no OpenGL context.
std::string glRendererName(std::string& why) {
    SDL_Window* window = SDL_CreateWindow("gl", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    std::string name;
    if (context == nullptr) {
        why = std::string("no OpenGL context: ") + SDL_GetError();
    } else {
        using GetString = const unsigned char* (*)(unsigned);
        constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
        name = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        SDL_GL_DeleteContext(context);
    }
    if (window != nullptr) SDL_DestroyWindow(window);
    return name;
}

void expectRenderers(const std::string& glRenderer) {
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
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0) << SDL_GetError();
        EXPECT_EQ(pixel & 0xFFFFFF, 0x208040u);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
}

}  // namespace

// The renderer a window gets, and whether the software renderer presents without OpenGL, on
// machines told apart by the device probe. SDL's offscreen video driver gives its windows OpenGL
// without an X server; on a machine without a GPU that is Mesa's CPU rasteriser, so a GPU device
// with that driver must fall back to the software renderer.
TEST(RendererChoice, TheSoftwareRendererIsTakenWhereOpenGlWouldDrawOnTheCpu) {
    // Mesa keeps memory of its own until the process ends and is unloaded before that, which the
    // leak checker would blame on us: the checks run in a child that ends without it.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int status = 2;  // no OpenGL here
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::printf("no offscreen video: %s\n", SDL_GetError());
        } else {
            std::string why;
            const std::string glRenderer = glRendererName(why);
            if (!why.empty()) std::printf("%s\n", why.c_str());
            else {
                expectRenderers(glRenderer);
                status = ::testing::Test::HasFailure() ? 1 : 0;
            }
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        std::fflush(nullptr);
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "SDL can make no OpenGL context here (why: printed above)";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the checks printed above failed";
}
