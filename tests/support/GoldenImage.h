#pragma once
// Comparing a headless render with a committed golden image.
#include <memory>
#include <string>

#include "platform/BitmapData.h"

namespace testutil {

class RenderTarget;

// The render as an opaque image, each `factor` x `factor` box averaged into one pixel
// (a factor of 1 copies it as it is).
std::unique_ptr<platform::BitmapData> shrinkRender(RenderTarget& target, int width, int height, int factor = 1);

// Fails the running test unless `actual` matches the image at `goldenPath` in size and, pixel by
// pixel, within `tolerance` on every colour channel (0..255). On a missing golden or a mismatch
// the render is saved at `actualPath` for a person to look at.
void expectMatchesGolden(const platform::BitmapData& actual, const std::string& goldenPath,
                         const std::string& actualPath, int tolerance);

}  // namespace testutil
