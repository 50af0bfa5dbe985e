/*
 * Draws a sprite's own graphics and then its children, passing the combined matrix and alpha down,
 * and searches for the pointer's target in the opposite order.
 */
#include "platform/Sprite.h"

namespace platform {

void Sprite::render(RenderContext& ctx, const Matrix& parentMatrix, double parentAlpha) {
    const double a = parentAlpha * alpha;
    if (!visible || a <= 0) return;
    Matrix m = localMatrix();
    m.concat(parentMatrix);
    if (!_graphics.empty()) _graphics.render(ctx, m, a);
    renderChildren(ctx, m, a);
}

DisplayObject* Sprite::hitTestPointer(const Point& stagePoint) {
    if (!visible) return nullptr;
    // Children lie above the sprite's own drawing.
    if (DisplayObject* hit = DisplayObjectContainer::hitTestPointer(stagePoint)) return hit;
    if (!mouseEnabled || _graphics.empty()) return nullptr;
    // The graphics are tested in the sprite's own coordinates, so the stage point goes through the
    // inverse matrix; a zero determinant, as from a scale of 0, has none.
    Matrix m = concatenatedMatrix();
    if (m.a * m.d - m.b * m.c == 0) return nullptr;  // squashed flat: covers nothing
    m.invert();
    const Point local = m.transformPoint(stagePoint);
    const bool hit =
        _graphics.hitTest(local.x, local.y) || (tilesTakePointer && _graphics.hitTestTiles(local.x, local.y));
    return hit ? this : nullptr;
}

}  // namespace platform
