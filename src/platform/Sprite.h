#pragma once
#include "platform/DisplayObject.h"
#include "platform/Graphics.h"

namespace platform {

// A container with its own vector graphics, drawn below its children. Pointer events reach it
// where its graphics are filled, whatever its alpha.
class Sprite : public DisplayObjectContainer {
public:
    Graphics& graphics() { return _graphics; }
    const Graphics& graphics() const { return _graphics; }

    bool buttonMode = false;
    bool useHandCursor = true;
    // Its drawn tiles take pointer events too, as its filled shapes do: a panel drawn with tiles
    // then keeps a click on it from whatever lies under it.
    bool tilesTakePointer = false;

    void render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) override;
    DisplayObject* hitTestPointer(const Point& stagePoint) override;

private:
    Graphics _graphics;
};

}  // namespace platform
