#pragma once
// Retained vector drawing of a Sprite: what is drawn stays until clear().
//
// drawTiles records one batch of tiles from a sheet and is replayed at render time as exactly
// one SDL_RenderGeometry call. A tile record is, in order: x, y, tile index, then
//   scale            when flags & TILE_SCALE (1)
//   rotation (rad)   when flags & TILE_ROTATION (2)
//   a, b, c, d       when flags & TILE_TRANS_2x2 (16); the transform replaces scale and
//                    rotation, which are then neither read nor part of the record
//   red, green, blue when flags & TILE_RGB (4)
//   alpha            when flags & TILE_ALPHA (8)
// Each tile is drawn with its sheet centre point at (x, y), transformed about that point by the
// 2x2 matrix (x' = a*u + c*v, y' = b*u + d*v) or the scale and rotation (clockwise, y down),
// with colour and alpha multiplied. Records whose tile index is not in the sheet are skipped.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

class Tilesheet;
class RenderContext;

class Graphics {
public:
    static constexpr int TILE_SCALE = 1;
    static constexpr int TILE_ROTATION = 2;
    static constexpr int TILE_RGB = 4;
    static constexpr int TILE_ALPHA = 8;
    static constexpr int TILE_TRANS_2x2 = 16;

    static int recordLength(int flags);

    void clear();
    void beginFill(std::uint32_t rgb, double alpha = 1.0);
    void endFill();
    void drawRect(double x, double y, double width, double height);
    void moveTo(double x, double y);
    void lineTo(double x, double y);

    // count < 0 draws every whole record in data.
    void drawTiles(Tilesheet& sheet, const std::vector<float>& data, bool smooth = false, int flags = 0,
                   int count = -1);

    // Whether a point in the owner's local space lies in a filled shape (even-odd rule).
    bool hitTest(double localX, double localY) const;
    // Whether a point in the owner's local space lies on a drawn tile: inside its sheet
    // rectangle as placed, its alpha not zero.
    bool hitTestTiles(double localX, double localY) const;
    bool empty() const { return _used == 0; }

    // Replays the recorded drawing; one batch (RenderContext::countBatch) per visible fill
    // and per non-empty drawTiles.
    void render(RenderContext& ctx, const Matrix& matrix, double alpha) const;

private:
    struct Command {
        enum Kind { FILL, TILES } kind = FILL;
        // FILL: a closed polygon in local space
        std::vector<Point> polygon;
        std::uint32_t rgb = 0;
        double fillAlpha = 1;
        // TILES
        std::weak_ptr<const bool> sheetAlive;  // expires when the sheet is destroyed
        Tilesheet* sheet = nullptr;
        std::vector<float> data;
        bool smooth = false;
        int flags = 0;
        int count = 0;
    };
    Command& nextCommand(Command::Kind kind);
    void closePath();
    void renderFill(RenderContext& ctx, const Command& cmd, const Matrix& matrix, double alpha) const;
    void renderTiles(RenderContext& ctx, const Command& cmd, const Matrix& matrix, double alpha) const;

    // Commands [0, _used) are live; the rest keep their buffers so that a frame that clears and
    // redraws the same batches allocates nothing.
    std::vector<Command> _commands;
    std::size_t _used = 0;
    bool _filling = false;
    std::uint32_t _fillRgb = 0;
    double _fillAlpha = 1;
    Point _pen;
    std::vector<Point> _path;
};

}  // namespace platform
