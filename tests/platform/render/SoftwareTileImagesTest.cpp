// Large turned tiles and smoothly stretched ones on the software renderer come from images made
// once and copied unscaled; the picture must be the one SDL's own drawing of the quad gives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/RenderContext.h"
#include "platform/StretchedTileCache.h"
#include "platform/Tilesheet.h"
#include "platform/TurnedTileCache.h"
#include "platform/render/RenderTarget.h"
#include "support/GoldenImage.h"

using platform::BitmapData;
using platform::Graphics;
using platform::Matrix;
using platform::Point;
using platform::Rectangle;
using platform::RenderContext;
using platform::Tilesheet;

namespace {

// Side of the square target. Some cases reach past it on purpose, to cover clipped tiles.
constexpr int SIZE = 320;
constexpr int SHRINK = 4;      // as the golden-image tests compare
constexpr int TOLERANCE = 3;   // theirs

// A tile of 160 x 120 with a soft-edged disc, stripes and a border, inside a larger sheet.
std::shared_ptr<BitmapData> sheetImage() {
    // The tile sits at (100,50) with transparent pixels around it, so its texture coordinates
    // start away from zero and a mistake in the offset shows.
    auto image = std::make_shared<BitmapData>(400, 300, true, 0x00000000);
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 160; ++x) {
            // Distances are scaled by the radii 70 and 55, so r = 1 is the rim of an ellipse.
            const double dx = (x - 80) / 70.0, dy = (y - 60) / 55.0;
            const double r = std::sqrt(dx * dx + dy * dy);
            std::uint32_t argb = 0;
            // The border is tested first because the soft rim, which reaches r = 1.15, would
            // otherwise paint over it at the left and right: at x = 0, y = 60 r is about 1.14.
            // Between 1 and 1.15 the alpha falls from 255 to 0, about 127 halfway.
            if (x < 4 || y < 4 || x >= 156 || y >= 116) argb = 0xFF2040C0;
            else if (r < 1) argb = ((x / 10) % 2 ? 0xFFE0A020u : 0xFF30C050u);
            else if (r < 1.15) argb = (static_cast<std::uint32_t>((1.15 - r) / 0.15 * 255) << 24) | 0xE0A020;
            image->setPixel32(100 + x, 50 + y, argb);
        }
    }
    return image;
}

// One tile placed by a full 2x2 transform: a point (u,v) measured from the tile's centre lands at
// (x + a*u + c*v, y + b*u + d*v).
struct Case {
    const char* name;
    float x, y, a, b, c, d;
    float alpha;
};

// The render, shrunk as the golden tests shrink theirs.
std::unique_ptr<BitmapData> render(const Case& c, bool throughCache, int& cachedImages) {
    // Sheet and target are made anew for each call, so an image kept from an earlier case can't
    // serve this one. The target is destroyed on return, which releases its renderer's textures;
    // callers rely on that when they expect an empty cache afterwards.
    Tilesheet sheet(sheetImage());
    sheet.addTileRect(Rectangle(100, 50, 160, 120), Point(80, 60));
    testutil::RenderTarget target(SIZE, SIZE);
    target.clear(0x405060);
    RenderContext ctx(target.renderer());
    if (throughCache) {
        Graphics g;
        sheet.drawTiles(g, {c.x, c.y, 0, c.a, c.b, c.c, c.d, c.alpha}, false,
                        Graphics::TILE_TRANS_2x2 | Graphics::TILE_ALPHA);
        g.render(ctx, Matrix(), 1);
        // Has to be read here, while the renderer still lives. The other branch leaves the
        // argument untouched.
        cachedImages = platform::TurnedTileCache::size();
    } else {
        // SDL's own drawing of the same quad.
        SDL_Texture* texture = sheet.bitmapData().texture(target.renderer());
        // The quad's edges are offsets from the tile's centre, and u0 to v1 are the matching
        // places in the texture.
        const Tilesheet::TileQuad& q = sheet.tileQuad(0);
        // Alpha goes in as the vertex colour, rounded to the nearest step: 0.5 gives 128.
        const SDL_Color colour{255, 255, 255, static_cast<Uint8>(std::lround(c.alpha * 255))};
        auto at = [&](float u, float v, float tu, float tv) {
            return SDL_Vertex{{c.x + c.a * u + c.c * v, c.y + c.b * u + c.d * v}, colour, {tu, tv}};
        };
        const SDL_Vertex corners[4] = {at(q.left, q.top, q.u0, q.v0), at(q.right, q.top, q.u1, q.v0),
                                       at(q.right, q.bottom, q.u1, q.v1), at(q.left, q.bottom, q.u0, q.v1)};
        // Two triangles sharing the diagonal from the top left to the bottom right corner.
        const int indices[6] = {0, 1, 2, 2, 3, 0};
        // Matches the unsmoothed drawTiles call in the other branch; with another filter the two
        // pictures would differ for a reason that has nothing to do with the cache.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_RenderGeometry(target.renderer(), texture, corners, 4, indices, 6);
    }
    SDL_RenderFlush(target.renderer());
    return testutil::shrinkRender(target, SIZE, SIZE, SHRINK);
}

// A tile of 90 x 70 with hard and soft edges, inside a larger sheet with other colours around it.
std::shared_ptr<platform::BitmapData> stretchedSheetImage() {
    // The surroundings are opaque magenta, a colour the tile lacks, so samples taken from beyond
    // its edge would tint the picture.
    auto image = std::make_shared<platform::BitmapData>(200, 150, true, 0xFFFF00FF);
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 90; ++x) {
            const double dx = (x - 45) / 40.0, dy = (y - 35) / 30.0, r = std::sqrt(dx * dx + dy * dy);
            // Squares of 6 pixels give the stretch many hard edges to smooth. Outside the ellipse
            // a green rim fades out up to r = 1.2, and past that the tile is transparent.
            std::uint32_t argb = (x / 6 + y / 6) % 2 ? 0xFFE0A020u : 0xFF3050C0u;
            if (r > 1) argb = r < 1.2 ? (static_cast<std::uint32_t>((1.2 - r) / 0.2 * 255) << 24) | 0x20C040 : 0;
            image->setPixel32(50 + x, 40 + y, argb);
        }
    }
    return image;
}

// An upright tile needs one scale for both directions, in place of the four values of Case.
struct StretchCase {
    const char* name;
    float x, y, scale, alpha;
};

// The counterpart of render for smoothed, upright tiles. Here too the target dies on return and
// cachedImages is set on the cache path alone.
std::unique_ptr<platform::BitmapData> renderStretched(const StretchCase& c, bool throughCache, int& cachedImages) {
    platform::Tilesheet sheet(stretchedSheetImage());
    sheet.addTileRect(platform::Rectangle(50, 40, 90, 70), platform::Point(45, 35));
    testutil::RenderTarget target(SIZE, SIZE);
    target.clear(0x405060);
    platform::RenderContext ctx(target.renderer());
    if (throughCache) {
        platform::Graphics g;
        sheet.drawTiles(g, {c.x, c.y, 0, c.scale, c.alpha}, true,
                        platform::Graphics::TILE_SCALE | platform::Graphics::TILE_ALPHA);
        g.render(ctx, platform::Matrix(), 1);
        cachedImages = platform::StretchedTileCache::size();
    } else {
        // SDL's own copy of the same upright quad, its corners worked out as the batch does.
        SDL_Texture* texture = sheet.bitmapData().texture(target.renderer());
        const platform::Tilesheet::TileQuad& q = sheet.tileQuad(0);
        const SDL_Color colour{255, 255, 255, static_cast<Uint8>(std::lround(c.alpha * 255))};
        // Takes the place of the b and c terms, which are 0 for an upright tile, so the sums keep
        // the shape of the general transform.
        const float zero = 0;
        const SDL_FPoint exact{c.x + c.scale * q.left + zero * q.top, c.y + zero * q.left + c.scale * q.top};
        const float exactAcross = c.scale * q.right - c.scale * q.left, exactDown = c.scale * q.bottom - c.scale * q.top;
        // Both edges on whole pixels, rounded down, as the batch puts an upright tile's.
        const SDL_FPoint topLeft{std::floor(exact.x), std::floor(exact.y)};
        // The far edge is rounded by itself instead of rounding the width. For the shrunk case the
        // left edge is 100.4 - 20.25 = 80.15, so 80, and the right one 80.15 + 40.5 = 120.65, so
        // 120: the tile is 40 pixels wide.
        const float acrossX = std::floor(exact.x + exactAcross) - topLeft.x;
        const float downY = std::floor(exact.y + exactDown) - topLeft.y;
        const SDL_Vertex corners[4] = {{topLeft, colour, {q.u0, q.v0}},
                                       {{topLeft.x + acrossX, topLeft.y}, colour, {q.u1, q.v0}},
                                       {{topLeft.x + acrossX, topLeft.y + downY}, colour, {q.u1, q.v1}},
                                       {{topLeft.x, topLeft.y + downY}, colour, {q.u0, q.v1}}};
        const int indices[6] = {0, 1, 2, 2, 3, 0};
        // Linear filtering, because the cached path asks for smoothing.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_RenderGeometry(target.renderer(), texture, corners, 4, indices, 6);
    }
    SDL_RenderFlush(target.renderer());
    return testutil::shrinkRender(target, SIZE, SIZE, SHRINK);
}

// Largest difference in a single colour channel over the whole picture; alpha is left out. The
// size is taken from p, so q must be at least as large.
int worstDifference(const BitmapData& p, const BitmapData& q) {
    int worst = 0;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            const std::uint32_t a = p.getPixel32(x, y), b = q.getPixel32(x, y);
            for (int shift : {0, 8, 16})
                worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
        }
    }
    return worst;
}

}  // namespace

TEST(TurnedTile, FromTheCacheMatchesTheTurnedDrawAndIsKeptWhileItBarelyTurns) {
    // Gives a, b, c, d of a turn combined with a scale. A positive angle turns clockwise on
    // screen, as y points down.
    auto turn = [](float degrees, float scale) {
        const float r = degrees * 3.14159265f / 180;
        return std::vector<float>{scale * std::cos(r), scale * std::sin(r), -scale * std::sin(r), scale * std::cos(r)};
    };
    std::vector<Case> cases;
    for (const auto& [name, degrees, scale, x, y] :
         std::vector<std::tuple<const char*, float, float, float, float>>{{"30 degrees", 30, 1, 160, 160},
                                                                          {"a quarter turn", 90, 1, 160.5f, 159.3f},
                                                                          {"nearly upside down", 178, 1.2f, 161.7f, 150},
                                                                          {"enlarged, 45", 45, 1.6f, 150, 170},
                                                                          {"shrunk, -20", -20, 0.7f, 120.2f, 140.8f},
                                                                          {"past the edge", 15, 1.5f, 20, 300}}) {
        const std::vector<float> m = turn(degrees, scale);
        cases.push_back({name, x, y, m[0], m[1], m[2], m[3], 1});
    }
    // Here a*d - b*c = -0.64 - 0.25 = -0.89. The negative sign means the tile is flipped, which no
    // plain turn can give.
    cases.push_back({"mirrored and turned", 170, 150, -0.8f, 0.5f, 0.5f, 0.8f, 1});
    // Mirrored but upright: the renderer draws these through its triangles too.
    cases.push_back({"mirrored across, enlarged", 160.4f, 150, -1.55f, 0, 0, 1.5f, 1});
    // The negative d flips top and bottom without swapping left and right, so this isn't the same
    // as a half turn.
    cases.push_back({"upside down", 150, 170.6f, 1.2f, 0, 0, -1.3f, 1});
    cases.push_back({"half transparent", 160, 160, 0.9f, 0.3f, -0.3f, 0.9f, 0.5f});
    for (const Case& c : cases) {
        int cached = 0, unused = 0;
        const auto expected = render(c, false, unused);
        const auto actual = render(c, true, cached);
        // The comparison below would also pass if the tile had been drawn directly, so this makes
        // sure the cache took part.
        EXPECT_EQ(cached, 1) << c.name << ": not drawn from a turned image";
        EXPECT_LE(worstDifference(*actual, *expected), TOLERANCE) << c.name;
        EXPECT_EQ(platform::TurnedTileCache::size(), 0) << c.name << ": the image outlived its renderer";
    }
}

TEST(TurnedTile, OneImageServesATileTurningByLessThanAPixelAndIsTurnedAgainPastThat) {
    Tilesheet sheet(sheetImage());
    sheet.addTileRect(Rectangle(100, 50, 160, 120), Point(80, 60));
    testutil::RenderTarget target(SIZE, SIZE);
    // The counter runs on across tests in the same process, so differences are compared rather
    // than totals.
    const long long before = platform::TurnedTileCache::turnsMade();
    // A hundredth of a degree moves the far corner about 0.02 pixels; two degrees about 3.5.
    struct Step {
        float degrees;
        long long turned;  // images turned so far
    };
    // The second step is close enough to reuse the first image. The third moves too far and turns
    // it again, and the fourth repeats that angle and must cost nothing.
    for (const auto [degrees, turned] : {Step{30, 1}, Step{30.01f, 1}, Step{32, 2}, Step{32, 2}}) {
        // Graphics and context are new in each step while sheet and target stay, so reuse can't
        // depend on the recording being the same object.
        Graphics g;
        const float r = degrees * 3.14159265f / 180;
        sheet.drawTiles(g, {160, 160, 0, r}, false, Graphics::TILE_ROTATION);
        target.clear(0x405060);
        RenderContext ctx(target.renderer());
        g.render(ctx, Matrix(), 1);
        SDL_RenderFlush(target.renderer());
        platform::TurnedTileCache::endFrame();
        EXPECT_EQ(platform::TurnedTileCache::turnsMade() - before, turned) << degrees;
        // A new angle replaces the image instead of adding one; a tile that keeps turning would
        // otherwise pile up images.
        EXPECT_EQ(platform::TurnedTileCache::size(), 1) << degrees << ": refreshed in place";
    }
    // The image turned again in place holds nothing of its earlier turn.
    const float r = 32 * 3.14159265f / 180;
    int unused = 0;
    // The target still holds the frame of the last step, also at 32 degrees, so it is compared
    // with SDL's own drawing at that angle. Remains of the 30 degree image would show as a
    // difference.
    const auto expected = render({"32 degrees", 160, 160, std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 1}, false, unused);
    EXPECT_LE(worstDifference(*testutil::shrinkRender(target, SIZE, SIZE, SHRINK), *expected), TOLERANCE);
    // Releasing the renderer's textures must empty the cache as well, here with the target still
    // alive.
    platform::BitmapData::releaseTextures(target.renderer());
    EXPECT_EQ(platform::TurnedTileCache::size(), 0);
}

TEST(StretchedTile, FromTheCacheMatchesTheStretchedCopy) {
    // The last two cases are cut off by the target: at scale 2.5 the tile reaches 112.5 pixels
    // left of x = 10, and at 1.8 it reaches 63 below y = 310, past the edge at 320.
    const StretchCase cases[] = {
        {"enlarged", 160, 160, 2.3f, 1},    {"shrunk", 100.4f, 90.7f, 0.45f, 1}, {"a little larger", 150.5f, 149.2f, 1.07f, 1},
        {"half transparent", 160, 160, 1.6f, 0.5f}, {"past the left edge", 10, 200, 2.5f, 1}, {"past the bottom", 200, 310, 1.8f, 1},
    };
    for (const StretchCase& c : cases) {
        int cached = 0, unused = 0;
        const auto expected = renderStretched(c, false, unused);
        const auto actual = renderStretched(c, true, cached);
        // As for turned tiles, proves that the picture came from a kept image before the pixels
        // are compared.
        EXPECT_EQ(cached, 1) << c.name << ": not drawn from a stretched image";
        EXPECT_LE(worstDifference(*actual, *expected), TOLERANCE) << c.name;
        EXPECT_EQ(platform::StretchedTileCache::size(), 0) << c.name << ": the image outlived its renderer";
    }
}

TEST(StretchedTile, OneImageServesEveryFrameAndEveryPlaceAtTheSameSize) {
    platform::Tilesheet sheet(stretchedSheetImage());
    sheet.addTileRect(platform::Rectangle(50, 40, 90, 70), platform::Point(45, 35));
    testutil::RenderTarget target(SIZE, SIZE);
    const long long before = platform::StretchedTileCache::stretchesMade();
    // Nine tiles are drawn over three frames. Both placings at 1.5 come to 135 x 105 pixels after
    // rounding, the one at x = 200.25 included, so they can share an image; 0.8 needs one of 72 x
    // 56.
    for (int frame = 0; frame < 3; ++frame) {
        platform::Graphics g;
        // Two places, the same size; then a third size.
        sheet.drawTiles(g, {100, 100, 0, 1.5f, 200.25f, 150, 0, 1.5f, 150, 250, 0, 0.8f}, true,
                        platform::Graphics::TILE_SCALE);
        platform::RenderContext ctx(target.renderer());
        g.render(ctx, platform::Matrix(), 1);
        SDL_RenderFlush(target.renderer());
        platform::StretchedTileCache::endFrame();
    }
    // One stretch per size, all in the first frame. Passing endFrame between frames must not drop
    // images that are still being drawn.
    EXPECT_EQ(platform::StretchedTileCache::stretchesMade() - before, 2);
    EXPECT_EQ(platform::StretchedTileCache::size(), 2);
    platform::BitmapData::releaseTextures(target.renderer());
    EXPECT_EQ(platform::StretchedTileCache::size(), 0);
}

TEST(StretchedTile, TheStretchIsSdlsLinearStretchToTheBit) {
    struct Shape {
        int sourceW, sourceH, width, height;
    };
    // Enlarged (the title's glow), shrunk, stretched one way and shrunk the other, and sources
    // one texel wide or high, where every pixel clamps to the edge.
    const Shape shapes[] = {{256, 256, 1081, 721}, {321, 271, 158, 134}, {100, 920, 2109, 647}, {7, 5, 7, 5},
                            {1, 40, 30, 90},       {40, 1, 90, 30},      {1, 1, 3, 2},          {13, 9, 4, 31}};
    // A fixed start makes the noise the same in each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    for (const Shape& s : shapes) {
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, s.sourceW, s.sourceH, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* actual = SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(source && expected && actual);
        for (int y = 0; y < s.sourceH; ++y)
            for (int x = 0; x < s.sourceW; ++x) {
                // Unsigned arithmetic wraps around by definition, and the whole result is stored
                // as a pixel, so alpha varies as much as the colours do.
                seed = seed * 1664525u + 1013904223u;
                // The pitch is in bytes and may be more than the row's width, so it is divided by
                // 4 to step in pixels.
                static_cast<std::uint32_t*>(source->pixels)[y * source->pitch / 4 + x] = seed;
            }
        SDL_Rect all{0, 0, s.sourceW, s.sourceH};
        // The null rectangle means the whole destination surface, which gives the stretch its
        // target size.
        ASSERT_EQ(SDL_SoftStretchLinear(source, &all, expected, nullptr), 0);
        platform::StretchedTileCache::stretch(static_cast<const std::uint32_t*>(source->pixels), s.sourceW, s.sourceH,
                                              source->pitch, static_cast<std::uint32_t*>(actual->pixels), s.width,
                                              s.height, actual->pitch);
        // Counts rows that differ, not pixels. Only the width's bytes are compared, as any padding
        // at the end of a row holds nothing meaningful.
        int differing = 0;
        for (int y = 0; y < s.height; ++y)
            differing += std::memcmp(static_cast<const std::uint8_t*>(expected->pixels) + y * expected->pitch,
                                     static_cast<const std::uint8_t*>(actual->pixels) + y * actual->pitch,
                                     static_cast<std::size_t>(s.width) * 4) != 0;
        EXPECT_EQ(differing, 0) << s.sourceW << "x" << s.sourceH << " -> " << s.width << "x" << s.height;
        SDL_FreeSurface(source);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(actual);
    }
}

// Tiles drawn from kept images show the sheet's pixels as they are now: refilled, written through
// its surface, or a new sheet made where a freed one was (the allocator may hand the same
// addresses out again, to the image and to its texture).
TEST(SoftwareTileImages, ASheetWithOtherPixelsIsDrawnAnew) {
    constexpr std::uint32_t RED = 0xFFE02020, BLUE = 0xFF2040E0;
    // The sheet is one flat colour, so the single pixel at the tile's centre tells which version
    // of the sheet was drawn.
    const auto solid = [](std::uint32_t argb) { return std::make_shared<BitmapData>(200, 160, true, argb); };
    const char* changes[] = {"refilled", "written through its surface", "a new sheet in a freed one's place"};
    for (const bool turned : {true, false}) {
        for (int change = 0; change < 3; ++change) {
            SCOPED_TRACE(std::string(turned ? "turned, " : "stretched, ") + changes[change]);
            testutil::RenderTarget target(SIZE, SIZE);
            auto image = solid(RED);
            // Captures image by reference, so the second call sees the sheet put in its place
            // below. The Tilesheet is local and gone on return, leaving image as the owner of the
            // bitmap.
            const auto drawn = [&] {
                Tilesheet sheet(image);
                sheet.addTileRect(Rectangle(20, 20, 120, 90), Point(60, 45));
                Graphics g;
                if (turned) sheet.drawTiles(g, {160, 160, 0, 0.5f}, false, Graphics::TILE_ROTATION);
                else sheet.drawTiles(g, {160, 160, 0, 2.3f}, true, Graphics::TILE_SCALE);
                target.clear(0);
                RenderContext ctx(target.renderer());
                const auto made = [turned] {
                    return turned ? platform::TurnedTileCache::turnsMade() : platform::StretchedTileCache::stretchesMade();
                };
                const long long before = made();
                g.render(ctx, Matrix(), 1);
                // Read before the frame is ended, and reading flushes what was queued.
                const std::uint32_t centre = target.pixel(160, 160);
                // Expected on both calls. On the second, 0 would mean that the image made from the
                // red pixels had been used again.
                EXPECT_EQ(made() - before, 1) << "not drawn from an image made for these pixels";
                platform::TurnedTileCache::endFrame();
                platform::StretchedTileCache::endFrame();
                return centre;
            };
            EXPECT_EQ(drawn(), RED & 0xFFFFFF);
            if (change == 0) {
                image->fillRect(0, 0, 200, 160, BLUE);
            } else if (change == 1) {
                SDL_Surface* pixels = image->surface();
                SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 0x20, 0x40, 0xE0, 0xFF));
                // Writing straight to the surface goes past BitmapData's own methods, so the image
                // has to be told that its pixels changed.
                image->markDirty();
            } else {
                // Freed before the new sheet is made, which gives the allocator the chance to hand
                // out the same address. Assigning directly would keep the old one alive while the
                // new one is built.
                image.reset();
                image = solid(BLUE);
            }
            EXPECT_EQ(drawn(), BLUE & 0xFFFFFF);
        }
    }
}

// In the game a sheet keeps only its texture once uploaded: its large turned and stretched tiles
// are made from the texture's texels, read back through the renderer, and what the frame drew
// before them stays.
TEST(SoftwareTileImages, ASheetKeepingOnlyItsTextureIsDrawnFromIt) {
    platform::Application app{platform::ApplicationConfig{}};
    SDL_Renderer* renderer = app.renderer();
    auto image = std::make_shared<BitmapData>(200, 160, true, 0xFF2040E0);
    // Has to be asked for before the upload, which the texture call on the next line brings about.
    // The two assertions confirm that a texture exists and the pixels are gone, without which the
    // test would take the ordinary path.
    image->releasePixelsOnceUploaded();
    ASSERT_NE(image->texture(renderer), nullptr);
    ASSERT_FALSE(image->hasPixels());
    Tilesheet sheet(image);
    sheet.addTileRect(Rectangle(20, 20, 120, 90), Point(60, 45));
    // This renderer belongs to the application's window, so pixels are read back through it one at
    // a time; the pitch of 4 is one pixel.
    const auto pixel = [renderer](int x, int y) {
        Uint32 argb = 0;
        const SDL_Rect at{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &argb, 4), 0);
        return argb & 0xFFFFFF;
    };
    for (const bool turned : {true, false}) {
        SCOPED_TRACE(turned ? "turned" : "stretched");
        Graphics g;
        // Recorded ahead of the tile, so it is already drawn when the texels are read back. It
        // lies clear of the tile, whose stretched form ends near x = 298.
        g.beginFill(0x30C050);
        g.drawRect(400, 20, 10, 10);
        g.endFill();
        if (turned) sheet.drawTiles(g, {160, 160, 0, 0.5f}, false, Graphics::TILE_ROTATION);
        else sheet.drawTiles(g, {160, 160, 0, 2.3f}, true, Graphics::TILE_SCALE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const long long before =
            turned ? platform::TurnedTileCache::turnsMade() : platform::StretchedTileCache::stretchesMade();
        RenderContext ctx(renderer);
        g.render(ctx, Matrix(), 1);
        // One image was made even though the sheet had no pixels of its own to make it from.
        EXPECT_EQ((turned ? platform::TurnedTileCache::turnsMade() : platform::StretchedTileCache::stretchesMade()) - before, 1);
        EXPECT_EQ(pixel(160, 160), 0x2040E0u);
        // The earlier rectangle survived the read-back. The last probe, far from both shapes,
        // shows that nothing was painted over the cleared background there.
        EXPECT_EQ(pixel(405, 25), 0x30C050u);
        EXPECT_EQ(pixel(600, 400), 0u);
    }
}
