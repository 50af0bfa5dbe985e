#pragma once
// Where something is drawn on the screen, as a box in design units: a tile (the inked rectangle
// its sheet keeps for its image, through the tile's global placement) or a bitmap on the stage
// (placed in pixels, so divided by the screen's scale).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>

#include "framework/display/QWSprite.h"
#include "framework/display/drawtiles/DrawTilesDisplayable.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Tilesheet.h"

namespace game_test {

struct DrawnBox {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;

    bool empty() const { return right < left || bottom < top; }
    void add(double x, double y) {
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x), bottom = std::max(bottom, y);
    }
    void add(const DrawnBox& other) {
        if (other.empty()) return;
        add(other.left, other.top);
        add(other.right, other.bottom);
    }
    bool overlaps(const DrawnBox& other) const {
        return !empty() && !other.empty() && left < other.right && other.left < right && top < other.bottom &&
               other.top < bottom;
    }
    bool contains(const DrawnBox& other) const {
        return !empty() && !other.empty() && left <= other.left && other.right <= right && top <= other.top &&
               other.bottom <= bottom;
    }
};

inline std::ostream& operator<<(std::ostream& out, const DrawnBox& b) {
    return out << "[" << b.left << ", " << b.top << " .. " << b.right << ", " << b.bottom << "]";
}

// A tile of the sheet its layer draws from; nothing when it is hidden or fully transparent.
inline DrawnBox drawnBox(qw::QWSprite& sprite, const platform::Tilesheet& sheet) {
    DrawnBox box;
    const qw::PositionInfo& g = sprite.getGlobal();
    if (!g.visible || g.alpha <= 0) return box;
    const platform::Tilesheet::TileQuad& q = sheet.tileQuad(sprite.tile().tileSheetImageIndex());
    double a, b, c, d, tx, ty;
    if (g.matrix) {
        a = g.matrix->a, b = g.matrix->b, c = g.matrix->c, d = g.matrix->d, tx = g.matrix->tx, ty = g.matrix->ty;
    } else {
        a = g.scaleX * std::cos(g.rotation), b = g.scaleX * std::sin(g.rotation);
        c = -g.scaleY * std::sin(g.rotation), d = g.scaleY * std::cos(g.rotation), tx = g.x, ty = g.y;
    }
    for (double x : {q.left, q.right})
        for (double y : {q.top, q.bottom}) box.add(tx + a * x + c * y, ty + b * x + d * y);
    return box;
}

// A bitmap on the stage, turned about its top-left corner: the rectangle of its inked pixels
// (its clear margins are not drawn); nothing when it is hidden.
inline DrawnBox drawnBox(const platform::Bitmap& bitmap, double scaleRatio) {
    DrawnBox box;
    if (!bitmap.visible || bitmap.alpha <= 0 || !bitmap.bitmapData) return box;
    const platform::BitmapData& picture = *bitmap.bitmapData;
    DrawnBox ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.getPixel32(x, y) >> 24) != 0) ink.add(x, y), ink.add(x + 1, y + 1);
    if (ink.empty()) return box;
    const double turn = bitmap.rotation * std::numbers::pi / 180;
    for (double x : {ink.left, ink.right})
        for (double y : {ink.top, ink.bottom}) {
            const double sx = x * bitmap.scaleX, sy = y * bitmap.scaleY;
            box.add((bitmap.x + sx * std::cos(turn) - sy * std::sin(turn)) / scaleRatio,
                    (bitmap.y + sx * std::sin(turn) + sy * std::cos(turn)) / scaleRatio);
        }
    return box;
}

}  // namespace game_test
