#include "platform/TurnedTileCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/Immortal.h"
#include "platform/RenderContext.h"
#include "platform/TexelReadback.h"

namespace platform {
namespace {

// A kept image may stand in for a turn whose corners lie this close (screen pixels) to its own.
constexpr float CORNER_TOLERANCE = 0.4f;
// Frames an unused image is kept for a tile that may come back.
constexpr std::uint64_t KEEP_FRAMES = 30;
// Images are made a little larger than asked, so that a turning tile's image is refreshed in
// place instead of being made again as its bounds grow and shrink.
constexpr int SLACK = 64;
constexpr int MAX_SIDE = 8192;

struct Entry {
    SDL_Renderer* renderer = nullptr;
    std::uint64_t content = 0;  // the sheet's contentId()
    TurnedTileCache::Tile tile{};
    TurnedTileCache::Turn turn{};
    SDL_Texture* image = nullptr;
    int capacityW = 0, capacityH = 0;
    int offsetX = 0, offsetY = 0;  // the image's top-left from the centre point's pixel
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
    // The tile's texels, ARGB8888 and packed, from (texelsX, texelsY), shared by the entries of
    // the same tile (seven clouds, two pictures): read straight from the sheet, whose rows lie a
    // power of two apart, a turned walk across them missed the cache on almost every pixel.
    std::shared_ptr<const std::vector<std::uint32_t>> texels;
    int texelsX = 0, texelsY = 0, texelsW = 0, texelsH = 0;
};

struct Cache {
    std::vector<Entry> entries;
    std::uint64_t frame = 1;
    long long turns = 0;
    // What reading the texels in order before a turn added up to: kept only so that the reads
    // are made (see make).
    volatile std::uint32_t readAhead = 0;
};

// Never destroyed: its textures go with their renderer (forgetRenderer), not at exit.
Cache& cache() {
    static Immortal<Cache> c;
    return *c;
}

bool sameTile(const TurnedTileCache::Tile& p, const TurnedTileCache::Tile& q) {
    return std::memcmp(&p, &q, sizeof p) == 0;
}

// How far (screen pixels) the tile's farthest corner lands between two turns.
float cornerDistance(const TurnedTileCache::Tile& tile, const TurnedTileCache::Turn& p, const TurnedTileCache::Turn& q) {
    const float da = p.a - q.a, db = p.b - q.b, dc = p.c - q.c, dd = p.d - q.d;
    float worst = 0;
    for (const float u : {tile.left, tile.right})
        for (const float v : {tile.top, tile.bottom})
            worst = std::max(worst, std::abs(da * u + dc * v) + std::abs(db * u + dd * v));
    return worst;
}

void destroy(Entry& e) {
    if (e.image != nullptr) SDL_DestroyTexture(e.image);
    e.image = nullptr;
}

template <typename Pred>
void dropIf(Pred pred) {
    auto& entries = cache().entries;
    for (Entry& e : entries)
        if (pred(e)) destroy(e);
    std::erase_if(entries, [](const Entry& e) { return e.image == nullptr; });
}

// Makes or refreshes the entry's image for the tile at this turn and these screen corners; false
// when it cannot.
bool make(Entry& e, BitmapData& sheet, const TurnedTileCache::Tile& tile, const TurnedTileCache::Turn& turn,
          const SDL_FPoint screen[4], int anchorX, int anchorY) {
    const int sourceW = sheet.width(), sourceH = sheet.height();
    const std::uint64_t content = sheet.contentId();
    // As SDL's software renderer takes a quad: positions and texels truncated.
    const float us[4] = {tile.u0, tile.u1, tile.u1, tile.u0}, vs[4] = {tile.v0, tile.v0, tile.v1, tile.v1};
    TurnedTileCache::Corner corners[4];
    for (int i = 0; i < 4; ++i) {
        if (!(std::abs(screen[i].x) < 1e6f && std::abs(screen[i].y) < 1e6f)) return false;  // NaN too
        corners[i] = {static_cast<int>(screen[i].x), static_cast<int>(screen[i].y),
                      static_cast<int>(us[i] * static_cast<float>(sourceW)),
                      static_cast<int>(vs[i] * static_cast<float>(sourceH))};
    }
    // The screen pixels the quad covers, and the texels it can reach.
    int minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    int minU = corners[0].u, maxU = minU, minV = corners[0].v, maxV = minV;
    for (const auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
        minU = std::min(minU, c.u);
        maxU = std::max(maxU, c.u);
        minV = std::min(minV, c.v);
        maxV = std::max(maxV, c.v);
    }
    const int width = maxX - minX, height = maxY - minY;
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE) return false;

    if (e.image == nullptr || e.capacityW < width || e.capacityH < height) {
        destroy(e);
        e.capacityW = std::min(MAX_SIDE, (width + SLACK - 1) / SLACK * SLACK);
        e.capacityH = std::min(MAX_SIDE, (height + SLACK - 1) / SLACK * SLACK);
        e.image = SDL_CreateTexture(e.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, e.capacityW,
                                    e.capacityH);
        if (e.image == nullptr) return false;
        SDL_SetTextureBlendMode(e.image, SDL_BLENDMODE_BLEND);
    }
    minU = std::max(minU, 0);
    minV = std::max(minV, 0);
    maxU = std::min(maxU, sourceW - 1);
    maxV = std::min(maxV, sourceH - 1);
    if (minU > maxU || minV > maxV) return false;
    const int texelsW = maxU - minU + 1, texelsH = maxV - minV + 1;
    const auto sameTexels = [&](const Entry& other) {
        return other.texels && other.content == content && other.texelsX == minU && other.texelsY == minV &&
               other.texelsW == texelsW && other.texelsH == texelsH;
    };
    if (!sameTexels(e) || e.content != content || !sameTile(e.tile, tile)) e.texels.reset();
    for (const Entry& other : cache().entries)
        if (!e.texels && &other != &e && sameTexels(other)) e.texels = other.texels;
    if (!e.texels) {
        // The spare transparent row after them: a degenerate corner may name the texel just past
        // the sheet.
        e.texels = readTexels(e.renderer, sheet.texture(e.renderer), SDL_Rect{minU, minV, texelsW, texelsH});
        if (!e.texels) return false;
    }
    e.texelsX = minU;
    e.texelsY = minV;
    e.texelsW = texelsW;
    e.texelsH = texelsH;
    // The same quad over the packed texels: every texel coordinate moved by the same whole amount.
    TurnedTileCache::Corner packed[4];
    for (int i = 0; i < 4; ++i) packed[i] = {corners[i].x, corners[i].y, corners[i].u - minU, corners[i].v - minV};
    void* imagePixels = nullptr;
    int imagePitch = 0;
    const SDL_Rect area{0, 0, width, height};
    if (SDL_LockTexture(e.image, &area, &imagePixels, &imagePitch) != 0) return false;
    // Read the texels once in order first: the turned walk across them then finds them in the
    // cache, where it would otherwise wait on memory for most pixels (a quarter of the turn's
    // time for the title's clouds).
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < e.texels->size(); i += 64 / sizeof(std::uint32_t)) sum += (*e.texels)[i];
    cache().readAhead = sum;
    TurnedTileCache::turn(e.texels->data(), texelsW, packed, static_cast<std::uint32_t*>(imagePixels), imagePitch, width,
                          height, minX, minY);
    SDL_UnlockTexture(e.image);
    ++cache().turns;
    e.content = content;
    e.tile = tile;
    e.turn = turn;
    e.offsetX = minX - anchorX;
    e.offsetY = minY - anchorY;
    e.width = width;
    e.height = height;
    return true;
}

long long floorDiv(long long n, long long d) { return n >= 0 ? n / d : -((-n + d - 1) / d); }

// One triangle of the quad into the image, in the integer steps of SDL's software triangle fill
// (positions in half pixels, pixel centres, the top-left rule, texels interpolated and truncated).
void fillTriangle(const std::uint32_t* texels, int texelStride, TurnedTileCache::Corner p0,
                  TurnedTileCache::Corner p1, TurnedTileCache::Corner p2, std::uint32_t* image, int imagePitch,
                  int width, int height, int originX, int originY, std::vector<int>& rowFrom,
                  std::vector<int>& rowTo) {
    struct P {
        long long x, y;
    };
    const P d0{2LL * p0.x, 2LL * p0.y}, d1{2LL * p1.x, 2LL * p1.y}, d2{2LL * p2.x, 2LL * p2.y};
    const auto cross = [](const P& a, const P& b, long long cx, long long cy) {
        return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
    };
    long long area = cross(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    // Texels reach up to the largest included: the largest is pulled in by one.
    int su[3] = {p0.u, p1.u, p2.u}, sv[3] = {p0.v, p1.v, p2.v};
    const int minU = std::min({su[0], su[1], su[2]}), maxU = std::max({su[0], su[1], su[2]});
    const int minV = std::min({sv[0], sv[1], sv[2]}), maxV = std::max({sv[0], sv[1], sv[2]});
    for (int i = 0; i < 3; ++i) {
        if (maxU > minU && su[i] == maxU) --su[i];
        if (maxV > minV && sv[i] == maxV) --sv[i];
    }
    // The triangle's pixels, within the image.
    const long long lowX = std::min({d0.x, d1.x, d2.x}), lowY = std::min({d0.y, d1.y, d2.y});
    const long long boxX = lowX >> 1, boxY = lowY >> 1;
    const long long boxW = (std::max({d0.x, d1.x, d2.x}) - lowX) >> 1;
    const long long boxH = (std::max({d0.y, d1.y, d2.y}) - lowY) >> 1;
    const long long fromX = std::max<long long>(boxX, originX), toX = std::min<long long>(boxX + boxW, originX + width);
    const long long fromY = std::max<long long>(boxY, originY), toY = std::min<long long>(boxY + boxH, originY + height);
    if (fromX >= toX || fromY >= toY) return;

    const bool clockwise = area > 0;
    area = std::abs(area);
    const long long sign = clockwise ? 1 : -1;
    const long long step0x = sign * ((d1.y - d2.y) << 1), step1x = sign * ((d2.y - d0.y) << 1);
    const long long step2x = sign * ((d0.y - d1.y) << 1);
    const long long step0y = sign * ((d2.x - d1.x) << 1), step1y = sign * ((d0.x - d2.x) << 1);
    const long long step2y = sign * ((d1.x - d0.x) << 1);
    const auto topLeft = [clockwise](const P& a, const P& b) {
        if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
        return (a.y == b.y && b.x < a.x) || a.y < b.y;
    };
    const long long bias0 = topLeft(d1, d2) ? 0 : -1, bias1 = topLeft(d2, d0) ? 0 : -1;
    const long long bias2 = topLeft(d0, d1) ? 0 : -1;
    const long long s20x = su[0] - su[2], s21x = su[1] - su[2], s20y = sv[0] - sv[2], s21y = sv[1] - sv[2];
    const long long s2AreaX = su[2] * area, s2AreaY = sv[2] * area;
    const long long cx = fromX * 2 + 1, cy = fromY * 2 + 1;  // the first pixel's centre
    long long row0 = sign * cross(d1, d2, cx, cy), row1 = sign * cross(d2, d0, cx, cy);
    long long row2 = sign * cross(d0, d1, cx, cy);
    // The texel is the truncated quotient of a dividend, never negative inside the triangle, by
    // the area. Worked out in doubles it is exact: the dividends are whole numbers well inside 53
    // bits, and half a unit added keeps the quotient a clear 0.5 / area from any whole number,
    // far more than the rounding of a product by the area's reciprocal. Each pixel's texel then
    // stands alone, with no carry from the pixel before.
    const double inverse = 1.0 / static_cast<double>(area);
    // The run of a row inside the triangle: each edge function w + bias >= 0 bounds it on one side.
    const auto clip = [](long long w, long long bias, long long step, long long& lo, long long& hi) {
        if (step == 0) {
            if (w + bias < 0) hi = lo;
        } else if (step > 0) {
            lo = std::max(lo, -floorDiv(w + bias, step));  // the first k with w + bias + k * step >= 0
        } else {
            hi = std::min(hi, floorDiv(w + bias, -step) + 1);  // past the last such k
        }
    };
    const long long stepU = step0x * s20x + step1x * s21x, stepV = step0x * s20y + step1x * s21y;
    const long long span = toX - fromX;
    for (long long y = fromY; y < toY; ++y, row0 += step0y, row1 += step1y, row2 += step2y) {
        long long lo = 0, hi = span;
        clip(row0, bias0, step0x, lo, hi);
        clip(row1, bias1, step1x, lo, hi);
        clip(row2, bias2, step2x, lo, hi);
        if (lo >= hi) continue;
        const long long w0 = row0 + lo * step0x, w1 = row1 + lo * step1x;
        const double u0 = static_cast<double>(w0 * s20x + w1 * s21x + s2AreaX) + 0.5;
        const double v0 = static_cast<double>(w0 * s20y + w1 * s21y + s2AreaY) + 0.5;
        const double du = static_cast<double>(stepU), dv = static_cast<double>(stepV);
        auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(image) + (y - originY) * imagePitch) +
                    (fromX + lo - originX);
        const auto row = static_cast<std::size_t>(y - originY);
        rowFrom[row] = static_cast<int>(fromX + lo - originX);
        rowTo[row] = static_cast<int>(fromX + hi - originX);
        const int run = static_cast<int>(hi - lo);
        for (int k = 0; k < run; ++k) {
            const auto u = static_cast<std::int32_t>((u0 + k * du) * inverse);
            const auto v = static_cast<std::int32_t>((v0 + k * dv) * inverse);
            out[k] = texels[static_cast<std::ptrdiff_t>(v) * texelStride + u];
        }
    }
}

}  // namespace

void TurnedTileCache::turn(const std::uint32_t* texels, int texelStride, const Corner corners[4],
                           std::uint32_t* image, int imagePitch, int width, int height, int originX, int originY) {
    // Each triangle writes one run per row; only the pixels outside both runs are cleared.
    const auto rows = static_cast<std::size_t>(height);
    std::vector<int> fromA(rows, width), toA(rows, width), fromB(rows, width), toB(rows, width);
    fillTriangle(texels, texelStride, corners[0], corners[1], corners[2], image, imagePitch, width, height,
                 originX, originY, fromA, toA);
    fillTriangle(texels, texelStride, corners[2], corners[3], corners[0], image, imagePitch, width, height,
                 originX, originY, fromB, toB);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(image) +
                                                     static_cast<std::ptrdiff_t>(y) * imagePitch);
        const auto i = static_cast<std::size_t>(y);
        // The two runs in order along the row (an unwritten run is empty, at the row's end).
        int runs[2][2] = {{fromA[i], toA[i]}, {fromB[i], toB[i]}};
        if (runs[1][0] < runs[0][0]) std::swap(runs[0], runs[1]);
        int at = 0;
        for (const auto& run : runs) {
            if (run[0] > at) std::memset(row + at, 0, static_cast<std::size_t>(run[0] - at) * 4);
            at = std::max(at, run[1]);
        }
        if (at < width) std::memset(row + at, 0, static_cast<std::size_t>(width - at) * 4);
    }
}

bool TurnedTileCache::draw(RenderContext& ctx, BitmapData& sheet, const Tile& tile, const Turn& turn, float x,
                           float y, const SDL_FPoint corners[4], SDL_Color colour) {
    Cache& c = cache();
    SDL_Renderer* renderer = ctx.renderer();
    const int anchorX = static_cast<int>(std::floor(x)), anchorY = static_cast<int>(std::floor(y));
    Entry* hit = nullptr;
    Entry* stale = nullptr;  // the same tile's image, not drawn this frame: refreshed in place
    for (Entry& e : c.entries) {
        if (e.renderer != renderer || e.content != sheet.contentId() || !sameTile(e.tile, tile)) continue;
        if (cornerDistance(tile, e.turn, turn) <= CORNER_TOLERANCE) {
            hit = &e;
            break;
        }
        if (e.lastUsed != c.frame && (stale == nullptr || e.lastUsed > stale->lastUsed)) stale = &e;
    }
    if (hit == nullptr) {
        if (stale == nullptr) {
            c.entries.emplace_back();
            stale = &c.entries.back();
            stale->renderer = renderer;
        }
        if (!make(*stale, sheet, tile, turn, corners, anchorX, anchorY)) {
            dropIf([](const Entry& e) { return e.width == 0; });  // never made
            return false;
        }
        hit = stale;
    }
    hit->lastUsed = c.frame;
    SDL_SetTextureColorMod(hit->image, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(hit->image, colour.a);
    const SDL_Rect from{0, 0, hit->width, hit->height};
    const SDL_Rect to{anchorX + hit->offsetX, anchorY + hit->offsetY, hit->width, hit->height};
    SDL_RenderCopy(renderer, hit->image, &from, &to);
    return true;
}

void TurnedTileCache::endFrame() {
    Cache& c = cache();
    ++c.frame;
    dropIf([&c](const Entry& e) { return e.lastUsed + KEEP_FRAMES < c.frame; });
}

void TurnedTileCache::forgetRenderer(SDL_Renderer* renderer) {
    dropIf([renderer](const Entry& e) { return e.renderer == renderer; });
}

int TurnedTileCache::size() { return static_cast<int>(cache().entries.size()); }

long long TurnedTileCache::turnsMade() { return cache().turns; }

}  // namespace platform
