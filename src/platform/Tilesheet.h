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
    explicit Tilesheet(std::shared_ptr<BitmapData> image);
    ~Tilesheet();

    int addTileRect(const Rectangle& rect, const Point& centre = Point());  // returns the new index
    int tileCount() const { return static_cast<int>(_rects.size()); }
    const Rectangle& tileRect(int index) const { return _rects.at(index); }
    const Point& tileCentre(int index) const { return _centres.at(index); }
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
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace platform
