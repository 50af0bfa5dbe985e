#include "platform/BitmapData.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <unordered_set>
#include <vector>

#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/DisplayObject.h"
#include "platform/Immortal.h"
#include "platform/PngImage.h"
#include "platform/RegularFile.h"
#include "platform/RenderContext.h"
#include "platform/StretchedTileCache.h"
#include "platform/TurnedTileCache.h"

namespace platform {
namespace {

// Every live image, so that textures can be dropped before their renderer goes away. Images
// held by statics are destroyed at exit, in no set order: the list outlives them all.
std::unordered_set<BitmapData*>& liveImages() {
    static Immortal<std::unordered_set<BitmapData*>> images;
    return *images;
}

// Sheets marked to release their pixels, their textures still to be made or filled: a frame
// uploads some of them after it is shown (uploadPending).
std::vector<BitmapData*>& pendingUploads() {
    static Immortal<std::vector<BitmapData*>> images;
    return *images;
}

// A number no image's pixels have had before: every image and every change of one takes the next.
std::uint64_t freshContent() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

SDL_Surface* newSurface(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) throw std::runtime_error(std::string("cannot make an image: ") + SDL_GetError());
    return s;
}

Uint32 mapArgb(const SDL_Surface* s, std::uint32_t argb) {
    return SDL_MapRGBA(s->format, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                       static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24));
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColour)
    : _surface(newSurface(width, height)), _content(freshContent()), _transparent(transparent) {
    if (!transparent) fillColour |= 0xFF000000u;
    SDL_FillRect(_surface, nullptr, mapArgb(_surface, fillColour));
    liveImages().insert(this);
}

BitmapData::BitmapData(SDL_Surface* surface) : _content(freshContent()) {
    if (surface == nullptr) throw std::invalid_argument("BitmapData: no surface");
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (converted == nullptr) throw std::runtime_error(std::string("cannot convert an image: ") + SDL_GetError());
        surface = converted;
    }
    _surface = surface;
    liveImages().insert(this);
}

BitmapData::~BitmapData() {
    liveImages().erase(this);
    std::erase(pendingUploads(), this);
    releaseTexture();
    SDL_FreeSurface(_surface);
}

std::shared_ptr<BitmapData> BitmapData::fromAsset(const std::string& relativePath) {
    const std::string bytes = Assets::getMedia(relativePath, RegularFile::MAX_MEDIA_BYTES);
    return std::make_shared<BitmapData>(PngImage::decode(bytes, relativePath));
}

std::shared_ptr<BitmapData> BitmapData::fromFile(const std::string& absolutePath) {
    const RegularFile::Result read = RegularFile::read(absolutePath, RegularFile::MAX_MEDIA_BYTES);
    if (read.status != RegularFile::Status::ok) throw AssetError(absolutePath + ": " + read.why());
    return std::make_shared<BitmapData>(PngImage::decode(read.text, absolutePath));
}

bool BitmapData::hasPixels() const { return _surface->pixels != nullptr; }

int BitmapData::width() const { return _surface->w; }
int BitmapData::height() const { return _surface->h; }

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (!hasPixels() || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return 0;
    const auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
    Uint32 pixel;
    SDL_memcpy(&pixel, row + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, _surface->format, &r, &g, &b, &a);
    return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (!hasPixels() || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return;
    if (!_transparent) argb |= 0xFF000000u;
    const Uint32 pixel = mapArgb(_surface, argb);
    auto* row = static_cast<Uint8*>(_surface->pixels) + y * _surface->pitch;
    SDL_memcpy(row + x * 4, &pixel, 4);
    markDirty();
}

void BitmapData::fillRect(int x, int y, int w, int h, std::uint32_t argb) {
    if (!hasPixels()) return;
    if (!_transparent) argb |= 0xFF000000u;
    const SDL_Rect r{x, y, w, h};
    SDL_FillRect(_surface, &r, mapArgb(_surface, argb));
    markDirty();
}

void BitmapData::draw(DisplayObject& source, bool smoothing) {
    (void)smoothing;  // the software renderer samples nearest either way
    if (!hasPixels()) return;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(_surface);
    if (renderer == nullptr) throw std::runtime_error(std::string("cannot draw into an image: ") + SDL_GetError());
    {
        RenderContext ctx(renderer);
        Matrix undoOwn = source.localMatrix();
        undoOwn.invert();
        const double ownAlpha = source.alpha;
        source.alpha = 1;
        source.render(ctx, undoOwn, 1.0);
        source.alpha = ownAlpha;
        SDL_RenderPresent(renderer);
    }
    releaseTextures(renderer);
    SDL_DestroyRenderer(renderer);
    markDirty();
}

bool BitmapData::savePng(const std::string& absolutePath) const {
    return hasPixels() && IMG_SavePNG(_surface, absolutePath.c_str()) == 0;
}

SDL_Texture* BitmapData::texture(SDL_Renderer* renderer) {
    if (_texture != nullptr && _textureOwner != renderer) {
        if (!hasPixels()) return nullptr;  // the texture is all that is left of the image
        releaseTexture();
    }
    if (_texture == nullptr && !makeTexture(renderer)) return nullptr;
    if (_dirty && hasPixels()) {
        // The rows an upload in parts has not copied yet (all of them, usually).
        const SDL_Rect rest{0, _uploadedRows, _surface->w, _surface->h - _uploadedRows};
        if (rest.h > 0)
            SDL_UpdateTexture(_texture, &rest, static_cast<const Uint8*>(_surface->pixels) + rest.y * _surface->pitch,
                              _surface->pitch);
        _dirty = false;
        _uploadedRows = 0;
    }
    const Application* app = Application::current();
    if (_releasePixels && hasPixels() && app != nullptr && renderer == app->renderer()) {
        releasePixels();
        std::erase(pendingUploads(), this);
    }
    return _texture;
}

bool BitmapData::makeTexture(SDL_Renderer* renderer) {
    if (!hasPixels()) return false;
    _texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, _surface->w, _surface->h);
    if (_texture == nullptr) return false;
    _textureOwner = renderer;
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    needsUpload();
    return true;
}

void BitmapData::releasePixelsOnceUploaded() {
    _releasePixels = true;
    // A sheet's texture costs a few milliseconds per million pixels to make (the copy, and on the
    // software renderer a zeroed image of its own first): a screen's first frame drawing all of
    // its sheets at once took 50-80 ms at 1080p. With the game running, the frames before it
    // upload them in parts instead.
    const Application* app = Application::current();
    if (app != nullptr && app->renderer() != nullptr && hasPixels() && std::ranges::find(pendingUploads(), this) == pendingUploads().end())
        pendingUploads().push_back(this);
}

void BitmapData::uploadPending(SDL_Renderer* renderer, double budgetMs) {
    auto& pending = pendingUploads();
    if (pending.empty()) return;  // every frame once loading is over
    const Uint64 start = SDL_GetPerformanceCounter();
    const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
    const auto spent = [&] { return static_cast<double>(SDL_GetPerformanceCounter() - start) / ticksPerMs; };
    bool first = true;  // at least one step a call, whatever the budget
    while (!pending.empty()) {
        BitmapData* image = pending.front();
        if (!image->hasPixels()) {
            pending.erase(pending.begin());
            continue;
        }
        if (!first && spent() >= budgetMs) return;
        if (image->_texture != nullptr && image->_textureOwner != renderer) image->releaseTexture();
        if (image->_texture == nullptr && !image->makeTexture(renderer)) {
            pending.erase(pending.begin());  // drawing it will try again
            continue;
        }
        SDL_Surface* s = image->_surface;
        // About a million pixels (4 MB) a step.
        const int rowsPerStep = std::max(1, (1 << 20) / std::max(1, s->w));
        while (image->_dirty && image->_uploadedRows < s->h) {
            if (!first && spent() >= budgetMs) return;
            const SDL_Rect rows{0, image->_uploadedRows, s->w, std::min(rowsPerStep, s->h - image->_uploadedRows)};
            SDL_UpdateTexture(image->_texture, &rows, static_cast<const Uint8*>(s->pixels) + rows.y * s->pitch, s->pitch);
            image->_uploadedRows += rows.h;
            first = false;
        }
        first = false;
        image->texture(renderer);  // nothing left to copy: the pixels go, and it leaves the list
        std::erase(pending, image);
    }
}

void BitmapData::drawTo(RenderContext& ctx, const Matrix& m, double alpha, bool smoothing) {
    const Uint8 a = static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
    if (a == 0) return;
    SDL_Texture* tex = texture(ctx.renderer());
    if (tex == nullptr) return;
    const double w = _surface->w, h = _surface->h;
    const SDL_Color c{255, 255, 255, a};
    auto at = [&](double x, double y, float u, float v) {
        const Point p = m.transformPoint(Point(x, y));
        return SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, c, {u, v}};
    };
    const SDL_Vertex verts[4] = {at(0, 0, 0, 0), at(w, 0, 1, 0), at(w, h, 1, 1), at(0, h, 0, 1)};
    static const int indices[6] = {0, 1, 2, 2, 3, 0};
    ctx.setSmoothing(tex, smoothing);
    SDL_RenderGeometry(ctx.renderer(), tex, verts, 4, indices, 6);
    ctx.countBatch();
    ctx.countPixels(verts, 4);
}

void BitmapData::releaseTextures(SDL_Renderer* renderer) {
    TurnedTileCache::forgetRenderer(renderer);
    StretchedTileCache::forgetRenderer(renderer);
    for (BitmapData* image : liveImages())
        if (image->_textureOwner == renderer) image->releaseTexture();
}

void BitmapData::releasePixels() {
    // A header of the same size and format without pixels keeps width() and height().
    SDL_Surface* empty = SDL_CreateRGBSurfaceWithFormatFrom(nullptr, _surface->w, _surface->h, 32, _surface->w * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
    if (empty == nullptr) return;  // keeping the pixels is always safe
    SDL_FreeSurface(_surface);
    _surface = empty;
}

void BitmapData::releaseTexture() {
    if (_texture != nullptr) SDL_DestroyTexture(_texture);
    _texture = nullptr;
    _textureOwner = nullptr;
    needsUpload();
}

void BitmapData::markDirty() {
    _content = freshContent();
    needsUpload();
}

void BitmapData::needsUpload() {
    _dirty = true;
    _uploadedRows = 0;
}

}  // namespace platform
