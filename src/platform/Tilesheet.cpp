/*
 * Stores each tile's rectangle, centre and precomputed quad under one shared index, and passes
 * batches on to Graphics, which draws from the sheet.
 */
#include "platform/Tilesheet.h"

#include <utility>

#include "platform/Graphics.h"

namespace platform {

Tilesheet::Tilesheet(std::shared_ptr<BitmapData> image) : _image(std::move(image)) {}

Tilesheet::~Tilesheet() = default;

int Tilesheet::addTileRect(const Rectangle& rect, const Point& centre) {
    _rects.push_back(rect);
    _centres.push_back(centre);
    TileQuad q{};
    q.left = static_cast<float>(-centre.x);
    q.top = static_cast<float>(-centre.y);
    q.right = static_cast<float>(rect.width - centre.x);
    q.bottom = static_cast<float>(rect.height - centre.y);
    const double w = _image ? _image->width() : 0, h = _image ? _image->height() : 0;
    // Coordinates are fractions of the image size at this moment: in an image 64 wide, a tile at x
    // 16 and 16 wide spans 0.25 to 0.5. Without an image they stay zero.
    if (w > 0 && h > 0) {
        q.u0 = static_cast<float>(rect.x / w);
        q.v0 = static_cast<float>(rect.y / h);
        q.u1 = static_cast<float>(rect.right() / w);
        q.v1 = static_cast<float>(rect.bottom() / h);
    }
    _quads.push_back(q);
    return tileCount() - 1;
}

void Tilesheet::drawTiles(Graphics& graphics, const std::vector<float>& data, bool smooth, int flags, int count) {
    graphics.drawTiles(*this, data, smooth, flags, count);
}

}  // namespace platform
