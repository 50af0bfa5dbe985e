#pragma once
// An image with numbered tile rectangles, each with a centre point in pixels measured from the
// rectangle's top-left corner. Tiles are drawn in batches through Graphics::drawTiles.
#include <memory>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/Geometry.h"

namespace platform {

class Graphics;

class Tilesheet {
public:
    // What a batch needs per tile, worked out once when the tile is added: the corners
    // relative to the centre point and the texture coordinates (0..1).
    struct TileQuad {
        float left, top, right, bottom;
        float u0, v0, u1, v1;
    };

    explicit Tilesheet(std::shared_ptr<BitmapData> image);
    ~Tilesheet();
    Tilesheet(const Tilesheet&) = delete;
    Tilesheet& operator=(const Tilesheet&) = delete;

    int addTileRect(const Rectangle& rect, const Point& centre = Point());  // returns the new index
    int tileCount() const { return static_cast<int>(_rects.size()); }
    const Rectangle& tileRect(int index) const { return _rects.at(index); }
    const Point& tileCentre(int index) const { return _centres.at(index); }
    const TileQuad& tileQuad(int index) const { return _quads[static_cast<std::size_t>(index)]; }
    BitmapData& bitmapData() { return *_image; }
    const std::shared_ptr<BitmapData>& image() const { return _image; }

    // The batched draw: records the tiles on the graphics (see Graphics.h for the record layout).
    void drawTiles(Graphics& graphics, const std::vector<float>& data, bool smooth = false, int flags = 0,
                   int count = -1);

    std::weak_ptr<const bool> aliveToken() const { return _alive; }

private:
    std::shared_ptr<BitmapData> _image;
    std::vector<Rectangle> _rects;
    std::vector<Point> _centres;
    std::vector<TileQuad> _quads;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace platform
