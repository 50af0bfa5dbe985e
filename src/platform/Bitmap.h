#pragma once
#include <memory>

#include "platform/BitmapData.h"
#include "platform/DisplayObject.h"

namespace platform {

// Shows a BitmapData at its natural size from its top-left corner. Not a pointer target.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
    std::shared_ptr<BitmapData> bitmapData;
    bool smoothing = false;

    void render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) override;
    DisplayObject* hitTestPointer(const Point&) override { return nullptr; }
};

}  // namespace platform
