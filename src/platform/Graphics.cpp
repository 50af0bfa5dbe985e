#include "platform/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/BitmapData.h"
#include "platform/RenderContext.h"
#include "platform/StretchedTileCache.h"
#include "platform/Tilesheet.h"
#include "platform/TurnedTileCache.h"

namespace platform {
namespace {

constexpr int VERTICES_PER_TILE = 4;
constexpr int INDICES_PER_TILE = 6;
// SDL's software renderer maps the texture wrongly onto a mirrored upright quad much larger than
// this (in screen pixels along either side), so such tiles are drawn as a grid of smaller quads.
constexpr float MAX_QUAD_SIDE = 256;

// Scratch buffers shared by every Graphics (drawing happens on the main thread only); they grow
// to the largest batch and are reused, so steady frames do not allocate.
std::vector<SDL_Vertex>& vertexScratch() {
    static std::vector<SDL_Vertex> v;
    return v;
}

// 0,1,2, 2,3,0 per quad; the pattern never changes, so it only grows.
const int* quadIndices(int quads) {
    static std::vector<int> indices;
    const std::size_t need = static_cast<std::size_t>(quads) * INDICES_PER_TILE;
    if (indices.size() < need) {
        std::size_t q = indices.size() / INDICES_PER_TILE;
        indices.resize(need);
        for (; q < static_cast<std::size_t>(quads); ++q) {
            const int base = static_cast<int>(q) * VERTICES_PER_TILE;
            int* out = &indices[q * INDICES_PER_TILE];
            out[0] = base;
            out[1] = base + 1;
            out[2] = base + 2;
            out[3] = base + 2;
            out[4] = base + 3;
            out[5] = base;
        }
    }
    return indices.data();
}

// The whole-pixel edge an upright edge at `v` is drawn on: the renderer's own rounding of a
// rectangle's corner (down), used for both edges so that a shared edge stays shared.
int pixelEdge(float v) { return static_cast<int>(std::floor(v)); }

// Whether a quad's corners lie exactly on an upright rectangle (the software renderer then copies
// it as a rectangle instead of drawing its triangles).
bool onARectangle(const SDL_FPoint c[4]) {
    return (c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x) ||
           (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y);
}

Uint8 toByte(double unit) {
    if (!(unit > 0)) return 0;  // also NaN
    if (unit >= 1) return 255;
    return static_cast<Uint8>(std::lround(unit * 255.0));
}

// The fields of a tile record after its index: its own 2x2 transform, colour and alpha.
struct TileFields {
    float a = 1, b = 0, c = 0, d = 1;
    Uint8 red = 255, green = 255, blue = 255;
    float alpha = 1;
};

TileFields readTile(const float* rec, int flags) {
    TileFields f;
    int k = 3;
    if ((flags & Graphics::TILE_TRANS_2x2) != 0) {
        f.a = rec[k];
        f.b = rec[k + 1];
        f.c = rec[k + 2];
        f.d = rec[k + 3];
        k += 4;
    } else {
        float scale = 1;
        if ((flags & Graphics::TILE_SCALE) != 0) scale = rec[k++];
        if ((flags & Graphics::TILE_ROTATION) != 0) {
            const float angle = rec[k++];
            const float cs = std::cos(angle), sn = std::sin(angle);
            f.a = scale * cs;
            f.b = scale * sn;
            f.c = -scale * sn;
            f.d = scale * cs;
        } else {
            f.a = f.d = scale;
        }
    }
    if ((flags & Graphics::TILE_RGB) != 0) {
        f.red = toByte(rec[k]);
        f.green = toByte(rec[k + 1]);
        f.blue = toByte(rec[k + 2]);
        k += 3;
    }
    if ((flags & Graphics::TILE_ALPHA) != 0) f.alpha = rec[k];
    return f;
}

}  // namespace

int Graphics::recordLength(int flags) {
    int n = 3;
    if (flags & TILE_TRANS_2x2) {
        n += 4;
    } else {
        if (flags & TILE_SCALE) n += 1;
        if (flags & TILE_ROTATION) n += 1;
    }
    if (flags & TILE_RGB) n += 3;
    if (flags & TILE_ALPHA) n += 1;
    return n;
}

Graphics::Command& Graphics::nextCommand(Command::Kind kind) {
    if (_used == _commands.size()) _commands.emplace_back();
    Command& cmd = _commands[_used++];
    cmd.kind = kind;
    return cmd;
}

void Graphics::clear() {
    // Dropping the sheet reference matters: a stale command must never outlive its sheet's check.
    for (std::size_t i = 0; i < _used; ++i) {
        _commands[i].sheetAlive.reset();
        _commands[i].sheet = nullptr;
    }
    _used = 0;
    _filling = false;
    _path.clear();
    _pen = Point();
}

void Graphics::beginFill(std::uint32_t rgb, double alpha) {
    closePath();
    _filling = true;
    _fillRgb = rgb & 0xFFFFFF;
    _fillAlpha = alpha;
}

void Graphics::endFill() {
    closePath();
    _filling = false;
}

void Graphics::drawRect(double x, double y, double width, double height) {
    closePath();
    if (!_filling) return;
    Command& cmd = nextCommand(Command::FILL);
    cmd.polygon.assign({Point(x, y), Point(x + width, y), Point(x + width, y + height), Point(x, y + height)});
    cmd.rgb = _fillRgb;
    cmd.fillAlpha = _fillAlpha;
    _pen = Point(x, y);
}

void Graphics::moveTo(double x, double y) {
    closePath();
    _pen = Point(x, y);
}

void Graphics::lineTo(double x, double y) {
    if (_filling) {
        if (_path.empty()) _path.push_back(_pen);
        _path.emplace_back(x, y);
    }
    _pen = Point(x, y);
}

void Graphics::closePath() {
    if (_filling && _path.size() >= 3) {
        Command& cmd = nextCommand(Command::FILL);
        cmd.polygon.assign(_path.begin(), _path.end());
        cmd.rgb = _fillRgb;
        cmd.fillAlpha = _fillAlpha;
    }
    _path.clear();
}

void Graphics::drawTiles(Tilesheet& sheet, const std::vector<float>& data, bool smooth, int flags, int count) {
    closePath();
    const int length = recordLength(flags);
    int whole = static_cast<int>(data.size()) / length;
    if (count >= 0) whole = std::min(whole, count);
    Command& cmd = nextCommand(Command::TILES);
    cmd.sheetAlive = sheet.aliveToken();
    cmd.sheet = &sheet;
    cmd.data.assign(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(whole) * length);
    cmd.smooth = smooth;
    cmd.flags = flags;
    cmd.count = whole;
}

bool Graphics::hitTest(double localX, double localY) const {
    for (std::size_t i = 0; i < _used; ++i) {
        const Command& cmd = _commands[i];
        if (cmd.kind != Command::FILL) continue;
        const auto& poly = cmd.polygon;
        bool inside = false;
        for (std::size_t j = 0, k = poly.size() - 1; j < poly.size(); k = j++) {
            const Point& p = poly[j];
            const Point& q = poly[k];
            if ((p.y > localY) != (q.y > localY) && localX < (q.x - p.x) * (localY - p.y) / (q.y - p.y) + p.x)
                inside = !inside;
        }
        if (inside) return true;
    }
    return false;
}

bool Graphics::hitTestTiles(double localX, double localY) const {
    for (std::size_t i = 0; i < _used; ++i) {
        const Command& cmd = _commands[i];
        if (cmd.kind != Command::TILES || cmd.sheet == nullptr || cmd.sheetAlive.expired()) continue;
        const int length = recordLength(cmd.flags);
        const float* rec = cmd.data.data();
        for (int t = 0; t < cmd.count; ++t, rec += length) {
            const float index = rec[2];
            if (!(index >= 0) || index >= static_cast<float>(cmd.sheet->tileCount())) continue;
            const TileFields f = readTile(rec, cmd.flags);
            if (toByte(f.alpha) == 0) continue;  // a tile drawn invisible covers nothing
            const double det = static_cast<double>(f.a) * f.d - static_cast<double>(f.b) * f.c;
            if (det == 0) continue;
            // The point in the tile's own frame, about its centre point.
            const double dx = localX - rec[0], dy = localY - rec[1];
            const double u = (f.d * dx - f.c * dy) / det, v = (f.a * dy - f.b * dx) / det;
            const Tilesheet::TileQuad& q = cmd.sheet->tileQuad(static_cast<int>(index));
            if (u >= q.left && u <= q.right && v >= q.top && v <= q.bottom) return true;
        }
    }
    return false;
}

void Graphics::render(RenderContext& ctx, const Matrix& matrix, double alpha) const {
    for (std::size_t i = 0; i < _used; ++i) {
        const Command& cmd = _commands[i];
        if (cmd.kind == Command::FILL) renderFill(ctx, cmd, matrix, alpha);
        else renderTiles(ctx, cmd, matrix, alpha);
    }
}

void Graphics::renderFill(RenderContext& ctx, const Command& cmd, const Matrix& m, double alpha) const {
    const Uint8 a = toByte(cmd.fillAlpha * alpha);
    if (a == 0 || cmd.polygon.size() < 3) return;  // invisible fills still hit-test, but cost no draw
    const SDL_Color colour{static_cast<Uint8>(cmd.rgb >> 16), static_cast<Uint8>(cmd.rgb >> 8),
                           static_cast<Uint8>(cmd.rgb), a};
    auto& verts = vertexScratch();
    verts.clear();
    for (const Point& p : cmd.polygon) {
        const Point s = m.transformPoint(p);
        verts.push_back(SDL_Vertex{{static_cast<float>(s.x), static_cast<float>(s.y)}, colour, {0, 0}});
    }
    // A fan from the first corner covers the convex shapes drawn with fills.
    const int triangles = static_cast<int>(verts.size()) - 2;
    static std::vector<int> fan;
    fan.clear();
    for (int t = 0; t < triangles; ++t) {
        fan.push_back(0);
        fan.push_back(t + 1);
        fan.push_back(t + 2);
    }
    SDL_SetRenderDrawBlendMode(ctx.renderer(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(ctx.renderer(), nullptr, verts.data(), static_cast<int>(verts.size()), fan.data(),
                       static_cast<int>(fan.size()));
    ctx.countBatch();
    ctx.countPixels(verts.data(), static_cast<int>(verts.size()));
}

void Graphics::renderTiles(RenderContext& ctx, const Command& cmd, const Matrix& m, double alpha) const {
    const auto alive = cmd.sheetAlive.lock();
    if (!alive || cmd.sheet == nullptr || cmd.count == 0) return;
    const Tilesheet& sheet = *cmd.sheet;
    BitmapData* image = sheet.image().get();
    if (image == nullptr) return;
    SDL_Texture* texture = image->texture(ctx.renderer());
    if (texture == nullptr) return;

    const int flags = cmd.flags;
    const int length = recordLength(flags);
    const int tileCount = sheet.tileCount();

    const float ma = static_cast<float>(m.a), mb = static_cast<float>(m.b);
    const float mc = static_cast<float>(m.c), md = static_cast<float>(m.d);
    const float mtx = static_cast<float>(m.tx), mty = static_cast<float>(m.ty);
    const float objectAlpha = static_cast<float>(alpha);

    // The view in the coordinates the vertices are given in.
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(ctx.renderer(), &viewport);
    const bool knownView = viewport.w > 0 && viewport.h > 0;
    const SDL_FPoint view{static_cast<float>(viewport.w), static_cast<float>(viewport.h)};

    auto& verts = vertexScratch();
    verts.resize(static_cast<std::size_t>(cmd.count) * VERTICES_PER_TILE);
    int drawn = 0;
    bool anyDrawn = false;
    // Draws the tiles gathered so far, so that a tile drawn on its own keeps its place. It is all
    // still one batch: the software renderer has no cost per call to count.
    const auto flush = [&] {
        if (drawn == 0) return;
        ctx.setSmoothing(texture, cmd.smooth);
        SDL_RenderGeometry(ctx.renderer(), texture, verts.data(), drawn * VERTICES_PER_TILE, quadIndices(drawn),
                           drawn * INDICES_PER_TILE);
        anyDrawn = true;
        for (int i = 0; i < drawn; ++i)
            ctx.countPixels(&verts[static_cast<std::size_t>(i) * VERTICES_PER_TILE], VERTICES_PER_TILE);
        drawn = 0;
    };
    // A tile drawn on its own from a kept image still counts in the batch and its pixels.
    const auto drawnAlone = [&](const SDL_FPoint corners[4]) {
        SDL_Vertex counted[4];
        for (int i = 0; i < 4; ++i) counted[i] = SDL_Vertex{corners[i], SDL_Color{}, {0, 0}};
        anyDrawn = true;
        ctx.countPixels(counted, 4);
    };
    const bool software = ctx.software();
    const float textureW = static_cast<float>(image->width()), textureH = static_cast<float>(image->height());
    const float* rec = cmd.data.data();
    for (int t = 0; t < cmd.count; ++t, rec += length) {
        const float index = rec[2];
        if (!(index >= 0) || index >= static_cast<float>(tileCount)) continue;  // NaN too
        const Tilesheet::TileQuad& q = sheet.tileQuad(static_cast<int>(index));
        const TileFields f = readTile(rec, flags);
        const float a = f.a, b = f.b, c = f.c, d = f.d;
        const SDL_Color colour{f.red, f.green, f.blue, toByte(f.alpha * objectAlpha)};
        if (colour.a == 0) continue;  // the renderer would still blend every one of its pixels

        // The tile's own 2x2 followed by the owner's matrix.
        const float x = rec[0], y = rec[1];
        const float px = ma * x + mc * y + mtx, py = mb * x + md * y + mty;
        const float ka = ma * a + mc * b, kb = mb * a + md * b;
        const float kc = ma * c + mc * d, kd = mb * c + md * d;

        const float lx = ka * q.left, ly = kb * q.left, rx = ka * q.right, ry = kb * q.right;
        const float tx = kc * q.top, ty = kd * q.top, bx = kc * q.bottom, by = kd * q.bottom;
        const SDL_FPoint topLeft{px + lx + tx, py + ly + ty};
        const float acrossX = rx - lx, acrossY = ry - ly, downX = bx - tx, downY = by - ty;
        // Wholly outside the view: nothing to draw (a mirrored one would still cost the renderer
        // scratch images of its whole size).
        const float minX = topLeft.x + std::min(0.0f, acrossX) + std::min(0.0f, downX);
        const float maxX = topLeft.x + std::max(0.0f, acrossX) + std::max(0.0f, downX);
        const float minY = topLeft.y + std::min(0.0f, acrossY) + std::min(0.0f, downY);
        const float maxY = topLeft.y + std::max(0.0f, acrossY) + std::max(0.0f, downY);
        if (knownView && (maxX <= 0 || minX >= view.x || maxY <= 0 || minY >= view.y)) continue;
        // A large turned tile on the software renderer: an upright copy of an image turned once.
        // Turned means what the renderer takes for turned: corners not exactly on a rectangle.
        const SDL_FPoint corners[4] = {topLeft,
                                       {topLeft.x + acrossX, topLeft.y + acrossY},
                                       {topLeft.x + acrossX + downX, topLeft.y + acrossY + downY},
                                       {topLeft.x + downX, topLeft.y + downY}};
        // A smoothly stretched upright tile on the software renderer: an unscaled copy of an image
        // stretched once, over the texels and pixels SDL's own copy of the quad would take.
        if (software && cmd.smooth && acrossX > 0 && downY > 0 && corners[0].y == corners[1].y &&
            corners[1].x == corners[2].x && corners[2].y == corners[3].y && corners[3].x == corners[0].x) {
            const int fromX = static_cast<int>(q.u0 * textureW), fromY = static_cast<int>(q.v0 * textureH);
            const SDL_Rect from{fromX, fromY, static_cast<int>(q.u1 * textureW) - fromX,
                                static_cast<int>(q.v1 * textureH) - fromY};
            const int toLeft = pixelEdge(corners[0].x), toTop = pixelEdge(corners[0].y);
            const SDL_Rect to{toLeft, toTop, pixelEdge(corners[2].x) - toLeft, pixelEdge(corners[2].y) - toTop};
            if (to.w != from.w || to.h != from.h) {
                flush();
                if (StretchedTileCache::draw(ctx.renderer(), *image, from, to, colour)) {
                    drawnAlone(corners);
                    continue;
                }
            }
        }
        // Mirrored upright tiles count as turned too: the renderer draws them through the same
        // per-pixel triangle path (the hills under the title).
        const bool mirrored = acrossY == 0 && downX == 0 && (acrossX < 0 || downY < 0);
        if (software && std::abs(acrossX * downY - acrossY * downX) >= TurnedTileCache::MIN_AREA &&
            (mirrored || !onARectangle(corners))) {
            const TurnedTileCache::Tile tile{q.left, q.top, q.right, q.bottom, q.u0, q.v0, q.u1, q.v1};
            flush();
            if (TurnedTileCache::draw(ctx, *image, tile, {ka, kb, kc, kd}, px, py, corners, colour)) {
                drawnAlone(corners);
                continue;
            }
        }
        // Upright mirrored tiles past the size limit are the ones the renderer maps wrongly.
        if (!mirrored || (std::abs(acrossX) <= MAX_QUAD_SIDE && std::abs(downY) <= MAX_QUAD_SIDE)) {
            if (verts.size() < static_cast<std::size_t>(drawn + 1) * VERTICES_PER_TILE)
                verts.resize(static_cast<std::size_t>(drawn + 1) * VERTICES_PER_TILE);
            SDL_Vertex* out = &verts[static_cast<std::size_t>(drawn) * VERTICES_PER_TILE];
            if (software && acrossY == 0 && downX == 0 && acrossX > 0 && downY > 0) {
                // The software renderer draws an upright quad as a rectangle and truncates its
                // corner and its size each alone, so two tiles sharing a fractional edge leave a
                // hairline between them (the tutorial bubble's pieces). Both edges rounded the
                // same way keep shared edges shared.
                const float left = static_cast<float>(pixelEdge(topLeft.x));
                const float top = static_cast<float>(pixelEdge(topLeft.y));
                const float right = static_cast<float>(pixelEdge(topLeft.x + acrossX));
                const float bottom = static_cast<float>(pixelEdge(topLeft.y + downY));
                if (right <= left || bottom <= top) continue;  // thinner than a pixel
                out[0] = SDL_Vertex{{left, top}, colour, {q.u0, q.v0}};
                out[1] = SDL_Vertex{{right, top}, colour, {q.u1, q.v0}};
                out[2] = SDL_Vertex{{right, bottom}, colour, {q.u1, q.v1}};
                out[3] = SDL_Vertex{{left, bottom}, colour, {q.u0, q.v1}};
                ++drawn;
                continue;
            }
            out[0] = SDL_Vertex{topLeft, colour, {q.u0, q.v0}};
            out[1] = SDL_Vertex{{topLeft.x + acrossX, topLeft.y + acrossY}, colour, {q.u1, q.v0}};
            out[2] = SDL_Vertex{{topLeft.x + acrossX + downX, topLeft.y + acrossY + downY}, colour, {q.u1, q.v1}};
            out[3] = SDL_Vertex{{topLeft.x + downX, topLeft.y + downY}, colour, {q.u0, q.v1}};
            ++drawn;
            continue;
        }
        const float across = std::ceil(std::abs(acrossX) / MAX_QUAD_SIDE);
        const float down = std::ceil(std::abs(downY) / MAX_QUAD_SIDE);
        if (!(across <= 4096 && down <= 4096)) continue;  // NaN too
        const int columns = std::max(1, static_cast<int>(across)), rows = std::max(1, static_cast<int>(down));
        verts.resize(std::max(verts.size(), static_cast<std::size_t>(drawn + columns * rows + cmd.count - t) *
                                                VERTICES_PER_TILE));
        // The grid lines fall exactly on whole pixels: the renderer draws upright quads as
        // rectangles and truncates each piece's edges alone, which would leave hairline gaps. The
        // outer edges go where the renderer puts a whole quad's (its corner and its size each
        // truncated), so the pieces cover exactly the pixels the whole tile would.
        const auto cut = [](int i, int n, float from, float length) {
            const float f = static_cast<float>(i) / static_cast<float>(n);
            if (i > 0 && i < n) {
                const float at = std::round(from + length * f);
                return std::pair{(at - from) / length, at};
            }
            const float low = std::trunc(std::min(from, from + length));
            const float high = low + std::trunc(std::abs(length));
            return std::pair{f, (i == 0) == (length >= 0) ? low : high};
        };
        const auto corner = [&](int column, int row) {
            const auto [s, x] = cut(column, columns, topLeft.x, acrossX);
            const auto [r, y] = cut(row, rows, topLeft.y, downY);
            return SDL_Vertex{{x, y}, colour, {q.u0 + (q.u1 - q.u0) * s, q.v0 + (q.v1 - q.v0) * r}};
        };
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                SDL_Vertex* out = &verts[static_cast<std::size_t>(drawn) * VERTICES_PER_TILE];
                out[0] = corner(column, row);
                out[1] = corner(column + 1, row);
                out[2] = corner(column + 1, row + 1);
                out[3] = corner(column, row + 1);
                ++drawn;
            }
        }
    }
    flush();
    if (anyDrawn) ctx.countBatch();
}

}  // namespace platform
