// One layer of 5 000 rotated, scaled, translucent tiles: one batched drawTiles against one
// SDL_RenderCopyEx per tile, both on the software renderer at 1024x640.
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

constexpr int WIDTH = 1024, HEIGHT = 640;
constexpr int TILES = 5000;
constexpr int GRID = 8;  // the sheet holds GRID x GRID tiles

struct TileState {
    float x, y, index, scale, angle, alpha;
};

std::vector<TileState> makeTiles() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> ux(0, WIDTH), uy(0, HEIGHT), us(0.5f, 1.5f), ua(0, 6.283f),
        ual(0.3f, 1.0f);
    std::uniform_int_distribution<int> ui(0, 63);
    std::vector<TileState> tiles(TILES);
    for (auto& t : tiles) t = {ux(rng), uy(rng), float(ui(rng)), us(rng), ua(rng), ual(rng)};
    return tiles;
}

std::shared_ptr<platform::BitmapData> makeImage(int TILE_SIZE) {
    auto image = std::make_shared<platform::BitmapData>(GRID * TILE_SIZE, GRID * TILE_SIZE, true, 0);
    for (int i = 0; i < 64; ++i)
        image->fillRect((i % 8) * TILE_SIZE + 2, (i / 8) * TILE_SIZE + 2, TILE_SIZE - 4, TILE_SIZE - 4,
                        0xFF000000u | (0x3F1F7Fu * static_cast<unsigned>(i + 1) & 0xFFFFFF));
    return image;
}

void BM_DrawTilesBatched(benchmark::State& state) {
    const int TILE_SIZE = static_cast<int>(state.range(0));
    testutil::RenderTarget target(WIDTH, HEIGHT);
    platform::Tilesheet sheet(makeImage(TILE_SIZE));
    for (int i = 0; i < 64; ++i)
        sheet.addTileRect(platform::Rectangle((i % 8) * TILE_SIZE, (i / 8) * TILE_SIZE, TILE_SIZE, TILE_SIZE),
                          platform::Point(TILE_SIZE / 2.0, TILE_SIZE / 2.0));
    const auto tiles = makeTiles();
    std::vector<float> data(TILES * 8);
    platform::Graphics graphics;
    platform::RenderContext ctx(target.renderer());
    int drawCalls = 0;
    for (auto _ : state) {
        // What a layer does each frame: pack the records, clear, one drawTiles, render.
        float* out = data.data();
        for (const auto& t : tiles) {
            const float cs = std::cos(t.angle) * t.scale, sn = std::sin(t.angle) * t.scale;
            out[0] = t.x, out[1] = t.y, out[2] = t.index;
            out[3] = cs, out[4] = sn, out[5] = -sn, out[6] = cs, out[7] = t.alpha;
            out += 8;
        }
        target.clear();
        graphics.clear();
        sheet.drawTiles(graphics, data, true, platform::Graphics::TILE_TRANS_2x2 | platform::Graphics::TILE_ALPHA);
        ctx.resetDrawCalls();
        graphics.render(ctx, platform::Matrix(), 1.0);
        SDL_RenderFlush(target.renderer());
        drawCalls = ctx.drawCalls();
    }
    state.counters["draw_calls_per_frame"] = drawCalls;
    state.counters["tiles"] = TILES;
}
BENCHMARK(BM_DrawTilesBatched)->Unit(benchmark::kMillisecond)->Arg(8)->Arg(16)->Arg(32)->Arg(64);

void BM_RenderCopyExPerTile(benchmark::State& state) {
    const int TILE_SIZE = static_cast<int>(state.range(0));
    testutil::RenderTarget target(WIDTH, HEIGHT);
    auto image = makeImage(TILE_SIZE);
    SDL_Texture* texture = image->texture(target.renderer());
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const auto tiles = makeTiles();
    int drawCalls = 0;
    for (auto _ : state) {
        target.clear();
        drawCalls = 0;
        for (const auto& t : tiles) {
            const int i = static_cast<int>(t.index);
            const SDL_Rect src{(i % 8) * TILE_SIZE, (i / 8) * TILE_SIZE, TILE_SIZE, TILE_SIZE};
            const float size = TILE_SIZE * t.scale;
            const SDL_FRect dst{t.x - size / 2, t.y - size / 2, size, size};
            SDL_SetTextureAlphaMod(texture, static_cast<Uint8>(t.alpha * 255));
            SDL_RenderCopyExF(target.renderer(), texture, &src, &dst, t.angle * 180.0 / M_PI, nullptr, SDL_FLIP_NONE);
            ++drawCalls;
        }
        SDL_RenderFlush(target.renderer());
    }
    state.counters["draw_calls_per_frame"] = drawCalls;
    state.counters["tiles"] = TILES;
}
BENCHMARK(BM_RenderCopyExPerTile)->Unit(benchmark::kMillisecond)->Arg(8)->Arg(16)->Arg(32)->Arg(64);

}  // namespace
