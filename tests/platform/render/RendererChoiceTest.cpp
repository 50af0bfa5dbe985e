#include <gtest/gtest.h>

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
