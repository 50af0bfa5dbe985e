/*
 * Turns a render into a small opaque image and compares such an image with a stored one. The
 * comparison takes the worst colour channel of each pixel, counts the pixels beyond the tolerance
 * and reports once at the end, so one failure describes the whole image.
 */
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "platform/render/RenderTarget.h"

namespace testutil {

namespace {

// The largest difference over the red, green and blue channels; alpha is not compared.
int channelDifference(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    // Blue, green, then red. The casts to int matter: an unsigned 0x10 - 0x12 would wrap instead
    // of giving -2.
    for (int shift = 0; shift <= 16; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

}  // namespace

std::unique_ptr<platform::BitmapData> shrinkRender(RenderTarget& target, int width, int height, int factor) {
    // The factor must be at least 1. Leftover edge pixels are dropped: a width of 101 at factor 2
    // gives 50.
    const int w = width / factor, h = height / factor;
    auto shrunk = std::make_unique<platform::BitmapData>(w, h, false);
    const std::uint32_t n = static_cast<std::uint32_t>(factor * factor);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t sum[3] = {0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const std::uint32_t p = target.pixel(factor * x + dx, factor * y + dy);
                    for (int c = 0; c < 3; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
                }
            // sum[0] is blue and sum[2] red. Division rounds down: 10, 11, 11 and 11 average to 43
            // / 4 = 10.
            shrunk->setPixel32(x, y, 0xFF000000u | ((sum[2] / n) << 16) | ((sum[1] / n) << 8) | (sum[0] / n));
        }
    return shrunk;
}

void expectMatchesGolden(const platform::BitmapData& actual, const std::string& goldenPath,
                         const std::string& actualPath, int tolerance) {
    if (!std::filesystem::exists(goldenPath)) {
        actual.savePng(actualPath);
        // FAIL returns from this function, so the missing file is never opened.
        FAIL() << "no golden image; this render is in " << actualPath;
    }
    const auto golden = platform::BitmapData::fromFile(goldenPath);
    // These return on a mismatch, so the loops below can use one set of bounds for both images.
    ASSERT_EQ(golden->width(), actual.width());
    ASSERT_EQ(golden->height(), actual.height());
    int worst = 0, badPixels = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const int diff = channelDifference(golden->getPixel32(x, y), actual.getPixel32(x, y));
            worst = std::max(worst, diff);
            // A difference equal to the tolerance passes: with 3, a 3 is accepted and a 4 counts.
            if (diff > tolerance) ++badPixels;
        }
    if (badPixels > 0) actual.savePng(actualPath);
    EXPECT_EQ(badPixels, 0) << "worst channel difference " << worst << "; this render is in " << actualPath;
}

}  // namespace testutil
