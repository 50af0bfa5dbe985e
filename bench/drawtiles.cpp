// One layer of 5 000 rotated, scaled, translucent tiles at 1024x640: one batched drawTiles
// against one SDL_RenderCopyEx per tile. The software renderer is always measured; the
// accelerated one when a display is available (for instance under Xvfb with DISPLAY set).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/Graphics.h"
#include "platform/RenderContext.h"
#include "platform/Tilesheet.h"
#include "platform/render/RenderTarget.h"

namespace {

// Both benchmarks draw the same picture from makeTiles and makeImage onto a Target, which hides
// whether the renderer is software or accelerated. The batched one packs every tile into one float
// array and sends it through Tilesheet, Graphics and RenderContext; the other talks to SDL
// directly, tile by tile. Each frame begins with clear() and ends with finish(), so the time
// covers the drawing itself and not just its queueing. A Target may have no renderer, and callers
// check for that before anything else.
constexpr int WIDTH = 1024, HEIGHT = 640;
constexpr int TILES = 5000;
constexpr int GRID = 8;  // the sheet holds GRID x GRID tiles
constexpr int SOFTWARE = 0, ACCELERATED = 1;

struct TileState {
    float x, y, index, scale, angle, alpha;
};

std::vector<TileState> makeTiles() {
    // The fixed seed gives both benchmarks the same tiles on every run, so their times can be
    // compared.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> ux(0, WIDTH), uy(0, HEIGHT), us(0.5f, 1.5f), ua(0, 6.283f),
        ual(0.3f, 1.0f);
    std::uniform_int_distribution<int> ui(0, GRID * GRID - 1);
    std::vector<TileState> tiles(TILES);
    // Braces evaluate their values from left to right, which keeps the order of the random draws
    // fixed. The tile number is stored as a float because it later goes into a float array.
    for (auto& t : tiles) t = {ux(rng), uy(rng), float(ui(rng)), us(rng), ua(rng), ual(rng)};
    return tiles;
}

std::shared_ptr<platform::BitmapData> makeImage(int tileSize) {
    auto image = std::make_shared<platform::BitmapData>(GRID * tileSize, GRID * tileSize, true, 0);
    // Tile i stands in column i % 8 and row i / 8. Its square is inset by 2 pixels on each side,
    // so linear filtering at a tile's edge meets transparent pixels and not the neighbour's
    // colour. With 16-pixel tiles, tile 9 fills 12x12 pixels from (18, 18). A tile size of 4 or
    // less would leave nothing to fill.
    for (int i = 0; i < GRID * GRID; ++i)
        image->fillRect((i % GRID) * tileSize + 2, (i / GRID) * tileSize + 2, tileSize - 4, tileSize - 4,
                        0xFF000000u | (0x3F1F7Fu * static_cast<unsigned>(i + 1) & 0xFFFFFF));
    return image;
}

// The renderer under test: a software renderer on a surface, or a hidden window's accelerated one.
class Target {
public:
    explicit Target(int kind) {
        if (kind == SOFTWARE) {
            _software = std::make_unique<testutil::RenderTarget>(WIDTH, HEIGHT);
            // This renderer belongs to _software. _window stays null on this path, which is how
            // the destructor knows to leave the renderer alone.
            _renderer = _software->renderer();
            return;
        }
        // A failure here or in the two calls below leaves _renderer null, and the benchmarks then
        // skip themselves.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        _window = SDL_CreateWindow("bench", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
        if (_window != nullptr) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    }
    ~Target() {
        if (_window == nullptr) return;
        if (_renderer != nullptr) {
            // Destroying a renderer also frees its textures, so the bitmaps have to let go of
            // theirs while it still exists.
            platform::BitmapData::releaseTextures(_renderer);
            SDL_DestroyRenderer(_renderer);
        }
        SDL_DestroyWindow(_window);
    }
    SDL_Renderer* renderer() const { return _renderer; }
    void clear() {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }
    // Waits until the frame is really drawn: a read-back cannot finish before the drawing does.
    void finish() {
        Uint32 pixel;
        const SDL_Rect one{0, 0, 1, 1};
        // The last argument is the row length in bytes: one pixel of 4 bytes.
        SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    }

private:
    std::unique_ptr<testutil::RenderTarget> _software;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

void BM_DrawTilesBatched(benchmark::State& state) {
    const int tileSize = static_cast<int>(state.range(0));
    Target target(static_cast<int>(state.range(1)));
    if (target.renderer() == nullptr) {
        state.SkipWithError("no accelerated renderer (no display)");
        return;
    }
    platform::Tilesheet sheet(makeImage(tileSize));
    // Tiles are added row by row so that index i names the same cell as in the per-tile benchmark.
    // The centre point makes x and y the middle of the tile, matching the destination rectangles
    // there.
    for (int i = 0; i < GRID * GRID; ++i)
        sheet.addTileRect(platform::Rectangle((i % GRID) * tileSize, (i / GRID) * tileSize, tileSize, tileSize),
                          platform::Point(tileSize / 2.0, tileSize / 2.0));
    const auto tiles = makeTiles();
    // Eight floats a tile, 40000 in all, allocated once and overwritten every frame.
    std::vector<float> data(TILES * 8);
    platform::Graphics graphics;
    platform::RenderContext ctx(target.renderer());
    for (auto _ : state) {
        // What a layer does each frame: pack the records, clear, one drawTiles, render.
        float* out = data.data();
        for (const auto& t : tiles) {
            // Rotation and scale go into one 2x2 matrix: angle 0 with scale 1.5 packs 1.5, 0, 0,
            // 1.5.
            const float cs = std::cos(t.angle) * t.scale, sn = std::sin(t.angle) * t.scale;
            out[0] = t.x, out[1] = t.y, out[2] = t.index;
            out[3] = cs, out[4] = sn, out[5] = -sn, out[6] = cs, out[7] = t.alpha;
            out += 8;
        }
        target.clear();
        graphics.clear();
        // The flags must agree with the packing above: x, y and index, then four floats for
        // TILE_TRANS_2x2 and one for TILE_ALPHA.
        sheet.drawTiles(graphics, data, true, platform::Graphics::TILE_TRANS_2x2 | platform::Graphics::TILE_ALPHA);
        // The context outlives the loop, so without this reset the counter would add up over all
        // frames.
        ctx.resetBatches();
        graphics.render(ctx, platform::Matrix(), 1.0);
        target.finish();
    }
    state.counters["batches_per_frame"] = ctx.batches();
}

void BM_RenderCopyExPerTile(benchmark::State& state) {
    const int tileSize = static_cast<int>(state.range(0));
    Target target(static_cast<int>(state.range(1)));
    if (target.renderer() == nullptr) {
        state.SkipWithError("no accelerated renderer (no display)");
        return;
    }
    auto image = makeImage(tileSize);
    // Fetched before the loop, so creating the texture is not timed.
    SDL_Texture* texture = image->texture(target.renderer());
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const auto tiles = makeTiles();
    int drawCalls = 0;
    for (auto _ : state) {
        target.clear();
        drawCalls = 0;
        for (const auto& t : tiles) {
            const int i = static_cast<int>(t.index);
            const SDL_Rect src{(i % GRID) * tileSize, (i / GRID) * tileSize, tileSize, tileSize};
            const float size = tileSize * t.scale;
            // Centred on the tile's position: a 16-pixel tile at scale 1.5 is 24 wide and starts
            // 12 to the left of t.x.
            const SDL_FRect dst{t.x - size / 2, t.y - size / 2, size, size};
            // Alpha is a state of the shared texture, so it is set before each copy; 0.3 becomes
            // 76.
            SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(t.alpha * 255));
            // SDL wants degrees, while the tiles hold radians. The null centre turns the tile
            // about the middle of dst.
            SDL_RenderCopyExF(target.renderer(), texture, &src, &dst, t.angle * 180.0 / M_PI, nullptr, SDL_FLIP_NONE);
            ++drawCalls;
        }
        target.finish();
    }
    state.counters["draw_calls_per_frame"] = drawCalls;
}

// Arguments: tile size in pixels, renderer (0 software, 1 accelerated).
void sizes(benchmark::internal::Benchmark* b) {
    // The names follow the order of Args below, which the benchmarks read as range(0) and
    // range(1).
    b->Unit(benchmark::kMillisecond)->ArgNames({"tile_px", "accelerated"});
    for (int kind : {SOFTWARE, ACCELERATED})
        for (int size : {8, 16, 32}) b->Args({size, kind});
}
BENCHMARK(BM_DrawTilesBatched)->Apply(sizes);
BENCHMARK(BM_RenderCopyExPerTile)->Apply(sizes);

}  // namespace
