/*
 * Checks what a recorded drawing puts on screen and where it takes the pointer. Tiles and filled
 * shapes are first recorded into a Graphics, then rendered through a RenderContext onto a small
 * software target, whose pixels are read back and whose batch count is compared. Tile tests share
 * one three-tile sheet, and one table of cases serves both the drawing and the hit test, so the
 * two have to agree. Recording and rendering are separate steps, which lets tests change or
 * destroy things in between. The smoothing test alone opens an SDL window.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/RenderContext.h"
#include "platform/Sprite.h"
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

// Colours without alpha, the form RenderTarget::pixel returns, so they compare directly. Sheet
// fills need 0xFF in the top byte as well.
constexpr std::uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, WHITE = 0xFFFFFF, BLACK = 0;

// Compares channel by channel, because a difference of the whole numbers would weigh red far above
// blue. Half of 0xFF may round to 0x7F or 0x80; both pass as 0x800000 with a tolerance of 3.
bool near(std::uint32_t got, std::uint32_t want, int tolerance) {
    for (int shift : {16, 8, 0})
        if (std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF)) > tolerance) return false;
    return true;
}

// Tile 0: 8x8 red, centre (4,4). Tile 1: 8x8 green with a blue top-left quadrant, centre (4,4).
// Tile 2: 8x4 white, centre at its top-left corner.
std::unique_ptr<Tilesheet> makeSheet() {
    // The image starts fully transparent, so the lower half of the 8x8 cell that holds the white
    // tile stays empty.
    auto image = std::make_shared<BitmapData>(32, 8, true, 0);
    image->fillRect(0, 0, 8, 8, 0xFFFF0000);
    image->fillRect(8, 0, 8, 8, 0xFF00FF00);
    image->fillRect(8, 0, 4, 4, 0xFF0000FF);
    image->fillRect(16, 0, 8, 4, 0xFFFFFFFF);
    auto sheet = std::make_unique<Tilesheet>(image);
    // Tiles are numbered in the order they are added, and records refer to them by that number.
    // The second argument is the point of the tile that lands on a record's x and y: with (4,4), a
    // tile at (20,20) covers 16 to 24 both ways.
    sheet->addTileRect(Rectangle(0, 0, 8, 8), Point(4, 4));
    sheet->addTileRect(Rectangle(8, 0, 8, 8), Point(4, 4));
    sheet->addTileRect(Rectangle(16, 0, 8, 4), Point(0, 0));
    return sheet;
}

struct Probe {
    int x, y;
    std::uint32_t rgb;
};

// One row of the table. The layout of data depends on flags: x, y and tile number, then the values
// the flags call for. The matrix and alpha are the owner's, applied at render time on top of the
// records.
struct TileCase {
    std::string name;
    int flags;
    std::vector<float> data;
    Matrix matrix;
    double alpha;
    std::vector<Probe> probes;
};

}  // namespace

TEST(Graphics, RecordLengthFollowsFlags) {
    // A record starts with three values. Scale, rotation and alpha add one each, colour three and
    // the 2x2 transform four, so 28 gives 3 + 4 + 3 + 1 = 11. 31 gives 11 too, since its scale and
    // rotation bits add nothing beside the transform.
    const std::pair<int, int> cases[] = {
        {0, 3}, {Graphics::TILE_SCALE, 4}, {Graphics::TILE_ROTATION, 4}, {3, 5}, {Graphics::TILE_RGB, 6},
        {Graphics::TILE_ALPHA, 4}, {Graphics::TILE_TRANS_2x2, 7}, {24, 8}, {28, 11},
        // the 2x2 transform replaces scale and rotation
        {Graphics::TILE_TRANS_2x2 | Graphics::TILE_SCALE | Graphics::TILE_ROTATION, 7}, {31, 11}};
    for (auto [flags, length] : cases) EXPECT_EQ(Graphics::recordLength(flags), length) << "flags " << flags;
}

namespace {

// Where tiles land: each case draws one batch and probes pixels of a 64 x 64 target.
std::vector<TileCase> tileCases() {
    // With y pointing down, a quarter turn takes (u,v) to (-v,u). The 8x4 white tile pinned at
    // (20,20) then covers x 16 to 20 and y 20 to 28, which is why (18,26) is white and (25,21)
    // black.
    const float HALF_PI = static_cast<float>(M_PI / 2);
    // The owner's offset moves a tile at (20,20) to (30,25), covering x 26 to 34 and y 21 to 29.
    // The old place at (22,22) must therefore stay black.
    Matrix shifted;
    shifted.translate(10, 5);
    // Probes sit at least a pixel inside or outside the expected edges, so they don't depend on
    // how an edge pixel is rounded. In the 2x2 scale case a = 2 and d = 0.5 turn the 8x8 tile into
    // 16x4: x 12 to 28, y 18 to 22.
    return {
        {"position", 0, {20, 20, 0}, Matrix(), 1,
         {{17, 17, RED}, {22, 22, RED}, {14, 20, BLACK}, {25, 20, BLACK}, {20, 14, BLACK}, {20, 25, BLACK}}},
        {"centre at the corner", 0, {20, 20, 2}, Matrix(), 1,
         {{21, 21, WHITE}, {27, 23, WHITE}, {19, 21, BLACK}, {21, 25, BLACK}}},
        {"scale", Graphics::TILE_SCALE, {20, 20, 0, 2}, Matrix(), 1,
         {{13, 13, RED}, {26, 26, RED}, {10, 20, BLACK}, {29, 20, BLACK}}},
        {"rotation turns clockwise", Graphics::TILE_ROTATION, {20, 20, 2, HALF_PI}, Matrix(), 1,
         {{17, 21, WHITE}, {18, 26, WHITE}, {22, 22, BLACK}, {25, 21, BLACK}}},
        {"alpha", Graphics::TILE_ALPHA, {20, 20, 0, 0.5f}, Matrix(), 1, {{20, 20, 0x800000}}},
        {"colour", Graphics::TILE_RGB, {20, 20, 2, 1, 0.5f, 0}, Matrix(), 1, {{24, 22, 0xFF8000}}},
        {"quadrants unmirrored", 24, {20, 20, 1, 1, 0, 0, 1, 1}, Matrix(), 1,
         {{17, 17, BLUE}, {22, 17, GREEN}, {17, 22, GREEN}, {22, 22, GREEN}}},
        {"mirrored by a", 24, {20, 20, 1, -1, 0, 0, 1, 1}, Matrix(), 1,
         {{17, 17, GREEN}, {22, 17, BLUE}, {17, 22, GREEN}}},
        {"mirrored by d", 24, {20, 20, 1, 1, 0, 0, -1, 1}, Matrix(), 1,
         {{17, 17, GREEN}, {17, 22, BLUE}, {22, 22, GREEN}}},
        {"mirrored both ways", 24, {20, 20, 1, -1, 0, 0, -1, 1}, Matrix(), 1,
         {{17, 17, GREEN}, {22, 22, BLUE}}},
        {"2x2 scale with colour and alpha", 28, {20, 20, 0, 2, 0, 0, 0.5f, 0.5f, 1, 1, 1}, Matrix(), 1,
         {{13, 18, 0x800000}, {26, 21, 0x800000}, {10, 20, BLACK}, {20, 16, BLACK}}},
        {"owner matrix and alpha", 0, {20, 20, 0}, shifted, 0.5, {{31, 26, 0x800000}, {22, 22, BLACK}}},
        {"unknown tile index skipped", 0, {20, 20, 7, 40, 40, 0}, Matrix(), 1,
         {{20, 20, BLACK}, {40, 40, RED}}},
    };
}

}  // namespace

TEST(Graphics, TilesLandWherePositionScaleRotationAndAlphaSay) {
    const std::vector<TileCase> cases = tileCases();
    auto sheet = makeSheet();
    testutil::RenderTarget target(64, 64);
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The target is shared by all cases; pixels left from the previous one would fail the
        // black probes.
        target.clear();
        Graphics g;
        sheet->drawTiles(g, c.data, false, c.flags);
        RenderContext ctx(target.renderer());
        g.render(ctx, c.matrix, c.alpha);
        // Holds for the case with an unknown tile number too: the bad record drops out, while the
        // good one beside it still makes a batch.
        EXPECT_EQ(ctx.batches(), 1);
        for (const Probe& p : c.probes)
            EXPECT_TRUE(near(target.pixel(p.x, p.y), p.rgb, 3))
                << "at (" << p.x << "," << p.y << ") got " << std::hex << target.pixel(p.x, p.y) << " want " << p.rgb;
    }
}

// Tiles take the pointer exactly where they are drawn: each probe of the table above is on a
// tile when it shows a tile's colour. A tile drawn invisible covers nothing, and a sprite's tiles
// take the pointer only when it asks for it.
TEST(Graphics, TilesHitTestWhereTheyAreDrawn) {
    auto sheet = makeSheet();
    for (const TileCase& c : tileCases()) {
        SCOPED_TRACE(c.name);
        Graphics g;
        sheet->drawTiles(g, c.data, false, c.flags);
        // Probes are in target pixels but the hit test works in the Graphics' own coordinates, so
        // the owner matrix is undone first. For the shifted case the centre of pixel (31,26)
        // becomes (21.5,21.5), inside the tile's 16 to 24.
        Matrix toLocal = c.matrix;
        toLocal.invert();
        for (const Probe& p : c.probes) {
            const Point local = toLocal.transformPoint(Point(p.x + 0.5, p.y + 0.5));  // the pixel's centre
            EXPECT_EQ(g.hitTestTiles(local.x, local.y), p.rgb != BLACK) << "at (" << p.x << "," << p.y << ")";
        }
    }
    Graphics invisible;
    sheet->drawTiles(invisible, {20, 20, 0, 0}, false, Graphics::TILE_ALPHA);
    EXPECT_FALSE(invisible.hitTestTiles(20, 20));

    platform::Sprite panel;
    sheet->drawTiles(panel.graphics(), {20, 20, 0}, false, 0);
    // The same point is asked before and after the flag is set, so the flag alone makes the
    // difference. The last probe, x = 30, lies past the tile's right edge at 24.
    EXPECT_EQ(panel.hitTestPointer(Point(20, 20)), nullptr);
    panel.tilesTakePointer = true;
    EXPECT_EQ(panel.hitTestPointer(Point(20, 20)), &panel);
    EXPECT_EQ(panel.hitTestPointer(Point(30, 20)), nullptr);
}

TEST(Graphics, OneBatchPerDrawTilesAndClearEmpties) {
    auto sheet = makeSheet();
    testutil::RenderTarget target(64, 64);
    Graphics g;
    std::vector<float> many;
    // Fifty records of eight values, going through the three tiles in turn. Switching tiles within
    // one call must not split the batch.
    for (int i = 0; i < 50; ++i) many.insert(many.end(), {float(i), float(i), float(i % 3), 1, 0, 0, 1, 1});
    g.drawTiles(*sheet, many, true, 24);
    g.drawTiles(*sheet, many, false, 24, 3);  // only the first three
    g.beginFill(0x00FF00);
    g.drawRect(40, 0, 10, 10);
    g.endFill();
    RenderContext ctx(target.renderer());
    g.render(ctx, Matrix(), 1);
    // Two drawTiles calls and one filled rectangle.
    EXPECT_EQ(ctx.batches(), 3);

    g.clear();
    EXPECT_TRUE(g.empty());
    target.clear();
    // The context keeps counting across renders, so without this the three earlier batches would
    // still show.
    ctx.resetBatches();
    g.render(ctx, Matrix(), 1);
    EXPECT_EQ(ctx.batches(), 0);
    EXPECT_FALSE(target.anyPixelNot(0, 0, 64, 64, BLACK));
    // (45,5) was inside the rectangle recorded above, so clearing has to drop the hit shapes along
    // with the drawing.
    EXPECT_FALSE(g.hitTest(45, 5));
}

TEST(Graphics, PartialRecordsAndCountLimitTheBatch) {
    auto sheet = makeSheet();
    testutil::RenderTarget target(64, 64);
    target.clear();
    Graphics g;
    // Two whole tiles and a stray value; count 1 keeps only the first.
    g.drawTiles(*sheet, {10, 10, 0, 40, 40, 0, 5}, false, 0, 1);
    RenderContext ctx(target.renderer());
    g.render(ctx, Matrix(), 1);
    EXPECT_EQ(target.pixel(10, 10), RED);
    EXPECT_EQ(target.pixel(40, 40), BLACK);
}

TEST(Graphics, DestroyedSheetIsSkipped) {
    auto sheet = makeSheet();
    testutil::RenderTarget target(32, 32);
    target.clear();
    Graphics g;
    g.drawTiles(*sheet, {10, 10, 0});
    // The record outlives its sheet here. Rendering must notice that and leave the batch out, of
    // the count as well as of the picture.
    sheet.reset();
    RenderContext ctx(target.renderer());
    g.render(ctx, Matrix(), 1);
    EXPECT_EQ(ctx.batches(), 0);
    EXPECT_EQ(target.pixel(10, 10), BLACK);
}

TEST(Graphics, FilledRectangleCoversItsPixelsThroughTheMatrix) {
    testutil::RenderTarget target(64, 64);
    target.clear(WHITE);
    Graphics g;
    g.beginFill(0x000000);
    g.drawRect(0, 0, 10, 20);
    g.endFill();
    Matrix m;
    // Scaling comes before moving, so the offset isn't doubled: x 0 to 10 becomes 0 to 20, then 5
    // to 25, and y 0 to 20 becomes 5 to 25. The far edges are exclusive, hence white at 25.
    m.scale(2, 1);
    m.translate(5, 5);
    RenderContext ctx(target.renderer());
    g.render(ctx, m, 1);
    EXPECT_EQ(ctx.batches(), 1);
    EXPECT_FALSE(target.anyPixelNot(5, 5, 25, 25, BLACK));
    EXPECT_EQ(target.pixel(4, 10), WHITE);
    EXPECT_EQ(target.pixel(25, 10), WHITE);
    EXPECT_EQ(target.pixel(10, 25), WHITE);
    EXPECT_EQ(target.pixel(10, 4), WHITE);
}

TEST(Graphics, InvisibleFillStillHitTests) {
    testutil::RenderTarget target(16, 16);
    target.clear();
    Graphics g;
    g.beginFill(0x00FF00, 1);
    g.drawRect(0, 0, 10, 10);
    g.endFill();
    RenderContext ctx(target.renderer());
    g.render(ctx, Matrix(), 0);  // the owner's alpha is 0
    EXPECT_EQ(ctx.batches(), 0);
    // Hit testing a fill looks at its shape and not at the alpha it was rendered with, unlike a
    // tile recorded with alpha 0.
    EXPECT_TRUE(g.hitTest(5, 5));
}

TEST(Graphics, PolygonHitTestUsesEvenOdd) {
    Graphics g;
    g.beginFill(0x00FF00);
    // A bounding box drawn the way hit areas are: y flipped, so it lies above the origin.
    g.moveTo(0, 0);
    g.lineTo(100, 0);
    g.lineTo(100, -50);
    g.lineTo(0, -50);
    g.lineTo(0, 0);
    g.endFill();
    // A concave L-shape beside it.
    g.beginFill(0x00FF00);
    // The L stops at (200,60) with no line back to its start, unlike the box above. Its notch, x
    // 220 to 260 and y 20 to 60, lies inside the bounding box but outside the shape. From (210,50)
    // a ray to the right crosses one edge, which is odd and so inside; from (250,40) it crosses
    // none.
    g.moveTo(200, 0);
    g.lineTo(260, 0);
    g.lineTo(260, 20);
    g.lineTo(220, 20);
    g.lineTo(220, 60);
    g.lineTo(200, 60);
    g.endFill();
    const struct {
        double x, y;
        bool inside;
    } cases[] = {{50, -25, true}, {50, 25, false}, {101, -25, false}, {-1, -25, false},
                 {210, 50, true}, {250, 10, true}, {250, 40, false}, {230, 30, false}};
    for (const auto& c : cases) EXPECT_EQ(g.hitTest(c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(Graphics, LinesWithoutAFillDrawNothing) {
    Graphics g;
    g.moveTo(0, 0);
    g.lineTo(10, 0);
    g.lineTo(10, 10);
    // Even a whole rectangle is dropped when no fill has begun.
    g.drawRect(0, 0, 5, 5);
    EXPECT_TRUE(g.empty());
    EXPECT_FALSE(g.hitTest(8, 2));
}

// A window's renderer queues draws the way the game's does. Each batch keeps its own filtering
// even when a later batch of the same sheet changes it before the queue is drawn.
TEST(Graphics, EachBatchKeepsItsSmoothingOnASharedSheet) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("smoothing", 0, 0, 200, 10, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        // One black and one white pixel, stretched to 100 pixels: smoothing shows a ramp.
        auto image = std::make_shared<BitmapData>(2, 1, true, 0);
        image->setPixel32(0, 0, 0xFF000000);
        image->setPixel32(1, 0, 0xFFFFFFFF);
        Tilesheet sheet(image);
        sheet.addTileRect(Rectangle(0, 0, 2, 1), Point(0, 0));
        Graphics g;
        // The transform makes the 2x1 tile 100 wide and 10 high, and the second call puts its copy
        // right beside it.
        sheet.drawTiles(g, {0, 0, 0, 50, 0, 0, 10}, true, Graphics::TILE_TRANS_2x2);
        sheet.drawTiles(g, {100, 0, 0, 50, 0, 0, 10}, false, Graphics::TILE_TRANS_2x2);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        RenderContext ctx(renderer);
        g.render(ctx, Matrix(), 1);
        std::vector<std::uint32_t> row(200 * 10);
        ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, row.data(), 200 * 4), 0);
        const auto grey = [](std::uint32_t p) { return int(p & 0xFF); };
        // Smoothed, the ramp runs between the texel centres at 25 and 75, so column 40 is about a
        // third grey, near 79. Had the second batch's setting applied to both, it would be 0.
        // Columns 140 and 160 lie either side of the hard edge at 150.
        EXPECT_GT(grey(row[40]), 20) << "smoothed half drawn unsmoothed";
        EXPECT_LT(grey(row[40]), 235);
        EXPECT_EQ(grey(row[140]), 0);
        EXPECT_EQ(grey(row[160]), 255);
        // Textures belong to the renderer, so they are let go before it is destroyed below.
        BitmapData::releaseTextures(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
