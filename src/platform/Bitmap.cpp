/*
 * Draws its image through the local matrix followed by the parent's, multiplying the alphas: 0.5
 * under a parent at 0.5 gives 0.25.
 */
#include "platform/Bitmap.h"

#include <utility>

namespace platform {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing_) : bitmapData(std::move(data)), smoothing(smoothing_) {}

void Bitmap::render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) {
    if (!visible || !bitmapData) return;
    Matrix m = localMatrix();
    m.concat(parentMatrix);
    bitmapData->drawTo(ctx, m, alpha * parentAlpha, smoothing);
}

}  // namespace platform
