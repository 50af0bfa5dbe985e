#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>

#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/RenderContext.h"
#include "platform/Tilesheet.h"
#include "platform/render/RenderTarget.h"

using platform::BitmapData;
using platform::Graphics;
using platform::Matrix;
using platform::Point;
using platform::Rectangle;
using platform::RenderContext;
using platform::Tilesheet;

namespace {

// Four upright bands, so every row of a correctly drawn tile reads the same.
constexpr std::uint32_t BANDS[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

struct Case {
    int targetW, targetH, tileW, tileH;
    float x, y, scale;
};

// Screen pixels whose colour differs from the band the texture puts there.
int wrongPixels(const Case& c, std::string& where) {
    // The tile sits inside a larger sheet, as the game's do.
    auto image = std::make_shared<BitmapData>(c.tileW * 3, c.tileH * 2, true, 0xFF808080);
    const int band = c.tileW / 4;
    for (int i = 0; i < 4; ++i) image->fillRect(c.tileW + i * band, c.tileH / 2, band, c.tileH, 0xFF000000 | BANDS[i]);
    Tilesheet sheet(image);
    sheet.addTileRect(Rectangle(c.tileW, c.tileH / 2, c.tileW, c.tileH), Point(0, 0));
    Graphics g;
    // Mirrored left to right: the tile reaches left from x.
    sheet.drawTiles(g, {c.x, c.y, 0, -c.scale, 0, 0, c.scale}, false, Graphics::TILE_TRANS_2x2);
    testutil::RenderTarget target(c.targetW, c.targetH);
    target.clear();
    RenderContext ctx(target.renderer());
    g.render(ctx, Matrix(), 1);
    EXPECT_EQ(ctx.batches(), 1);

    int wrong = 0;
    const float bandOnScreen = band * c.scale;
    for (int b = 0; b < 4; ++b) {
        // Middle of the band on screen, skipping bands off the target.
        const int sx = static_cast<int>(std::lround(c.x - (b + 0.5f) * bandOnScreen));
        if (sx < 0 || sx >= c.targetW) continue;
        for (int sy = std::max(0, static_cast<int>(c.y) + 2); sy < std::min<float>(c.targetH, c.y + c.tileH * c.scale) - 2; sy += 7) {
            const std::uint32_t got = target.pixel(sx, sy);
            if (got != BANDS[b]) {
                if (wrong++ == 0) {
                    std::ostringstream s;
                    s << "first at (" << sx << "," << sy << ") got " << std::hex << got << " want " << BANDS[b];
                    where = s.str();
                }
            }
        }
    }
    return wrong;
}

}  // namespace

TEST(LargeTile, StretchedMirroredTilePastTheRightEdgeKeepsItsTexture) {
    const Case cases[] = {
        {2560, 1080, 180, 185, 3282.6f, -72, 6.6f},
        {2560, 1080, 200, 170, 2600, 0, 6.6f},
        {2560, 1080, 200, 170, 2560, 0, 6.6f},
        {2560, 1080, 200, 170, 2400, 0, 6.6f},
        {1280, 540, 200, 170, 1300, 0, 3.3f},
        {640, 270, 64, 64, 700, 0, 6.6f},
        {2560, 1080, 64, 64, 2600, 0, 6.6f},
    };
    for (const Case& c : cases) {
        std::string where;
        const int wrong = wrongPixels(c, where);
        EXPECT_EQ(wrong, 0) << c.targetW << "x" << c.targetH << " tile " << c.tileW << "x" << c.tileH << " at " << c.x
                            << " x" << c.scale << ": " << where;
    }
}

// A large mirrored tile drawn in pieces shows no seams between them, even at a fractional position.
TEST(LargeTile, StretchedTileHasNoSeams) {
    auto image = std::make_shared<BitmapData>(16, 16, true, 0xFF00FF00);
    Tilesheet sheet(image);
    sheet.addTileRect(Rectangle(0, 0, 16, 16), Point(0, 0));
    Graphics g;
    sheet.drawTiles(g, {769.4f, 10.4f, 0, -50.3f, 0, 0, 40.7f}, false, Graphics::TILE_TRANS_2x2);
    testutil::RenderTarget target(800, 660);
    target.clear();
    RenderContext ctx(target.renderer());
    g.render(ctx, Matrix(), 1);
    EXPECT_FALSE(target.anyPixelNot(0, 300, 769, 301, 0x00FF00));
    EXPECT_FALSE(target.anyPixelNot(400, 12, 401, 660, 0x00FF00));
}

// Tiles laid edge to edge at fractional positions (a tutorial bubble's centre stretched to its
// text, its sides beside it) cover every pixel between them: no hairline of the background.
TEST(LargeTile, TilesSharingAFractionalEdgeLeaveNoHairline) {
    auto image = std::make_shared<BitmapData>(64, 64, true, 0xFF808080);
    image->fillRect(0, 0, 32, 32, 0xFF0000FF);
    Tilesheet sheet(image);
    sheet.addTileRect(Rectangle(0, 0, 32, 32), Point(0, 0));
    for (const bool smooth : {false, true}) {
        for (const float start : {10.3f, 10.5f, 10.7f}) {
            for (const float scale : {0.37f, 1.0f, 1.61f}) {
                Graphics g;
                // Three tiles in a row and one below, each starting where the last one ends.
                const float side = 32 * scale;
                sheet.drawTiles(g, {start, start, 0, scale, 0, 0, scale,  //
                                    start + side, start, 0, scale * 1.3f, 0, 0, scale,
                                    start + side + side * 1.3f, start, 0, scale, 0, 0, scale,
                                    start, start + side, 0, scale, 0, 0, scale * 0.7f},
                                smooth, Graphics::TILE_TRANS_2x2);
                testutil::RenderTarget target(256, 160);
                target.clear();
                RenderContext ctx(target.renderer());
                g.render(ctx, Matrix(), 1);
                const int right = static_cast<int>(start + side * 3.3f) - 1;
                const int middle = static_cast<int>(start + side * 0.5f);
                for (int x = static_cast<int>(start) + 1; x < right; ++x)
                    EXPECT_EQ(target.pixel(x, middle), 0x0000FFu)
                        << "column " << x << ", start " << start << ", scale " << scale << ", smooth " << smooth;
                for (int y = static_cast<int>(start) + 1; y < static_cast<int>(start + side * 1.7f) - 1; ++y)
                    EXPECT_EQ(target.pixel(static_cast<int>(start + side * 0.5f), y), 0x0000FFu)
                        << "row " << y << ", start " << start << ", scale " << scale << ", smooth " << smooth;
            }
        }
    }
}
