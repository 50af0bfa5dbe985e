#include "platform/StretchedTileCache.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace platform {
namespace {

// Frames an unused image is kept for a tile that may come back at the same size.
constexpr std::uint64_t KEEP_FRAMES = 30;
constexpr int MAX_SIDE = 8192;

struct Key {
    SDL_Renderer* renderer;
    SDL_Texture* source;
    int x, y, w, h;  // texels
    int width, height;  // screen pixels
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::size_t h = std::hash<const void*>()(k.source) ^ (std::hash<const void*>()(k.renderer) << 1);
        for (const int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ static_cast<std::size_t>(v);
        return h;
    }
};

struct Entry {
    SDL_Texture* image = nullptr;
    std::uint64_t lastUsed = 0;
};

struct Cache {
    std::unordered_map<Key, Entry, KeyHash> entries;
    std::uint64_t frame = 1;
    long long made = 0;
    SDL_Surface* scratch = nullptr;  // the texels, converted, before the stretch
};

Cache& cache() {
    static Cache c;
    return c;
}

template <typename Pred>
void dropIf(Pred pred) {
    auto& entries = cache().entries;
    for (auto it = entries.begin(); it != entries.end();) {
        if (pred(it->first, it->second)) {
            if (it->second.image != nullptr) SDL_DestroyTexture(it->second.image);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

// The texels converted to ARGB8888 in the scratch image, then stretched into a new texture.
SDL_Texture* make(const Key& k) {
    Cache& c = cache();
    Uint32 format = 0;
    int sourceW = 0, sourceH = 0;
    if (SDL_QueryTexture(k.source, &format, nullptr, &sourceW, &sourceH) != 0 || SDL_BYTESPERPIXEL(format) != 4)
        return nullptr;
    if (k.x < 0 || k.y < 0 || k.x + k.w > sourceW || k.y + k.h > sourceH) return nullptr;
    if (c.scratch == nullptr || c.scratch->w < k.w || c.scratch->h < k.h) {
        const int w = c.scratch != nullptr ? std::max(c.scratch->w, k.w) : k.w;
        const int h = c.scratch != nullptr ? std::max(c.scratch->h, k.h) : k.h;
        SDL_FreeSurface(c.scratch);
        c.scratch = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (c.scratch == nullptr) return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect area{k.x, k.y, k.w, k.h};
    if (SDL_LockTexture(k.source, &area, &pixels, &pitch) != 0) return nullptr;
    const int converted = SDL_ConvertPixels(k.w, k.h, format, pixels, pitch, SDL_PIXELFORMAT_ARGB8888,
                                            c.scratch->pixels, c.scratch->pitch);
    SDL_UnlockTexture(k.source);
    if (converted != 0) return nullptr;

    SDL_Texture* image =
        SDL_CreateTexture(k.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, k.width, k.height);
    if (image == nullptr) return nullptr;
    void* imagePixels = nullptr;
    int imagePitch = 0;
    bool ok = SDL_LockTexture(image, nullptr, &imagePixels, &imagePitch) == 0;
    if (ok) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(imagePixels, k.width, k.height, 32, imagePitch,
                                                                 SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect texels{0, 0, k.w, k.h};
        ok = target != nullptr && SDL_SoftStretchLinear(c.scratch, &texels, target, nullptr) == 0;
        SDL_FreeSurface(target);
        SDL_UnlockTexture(image);
    }
    if (!ok) {
        SDL_DestroyTexture(image);
        return nullptr;
    }
    SDL_SetTextureBlendMode(image, SDL_BLENDMODE_BLEND);
    ++c.made;
    return image;
}

}  // namespace

bool StretchedTileCache::draw(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from, const SDL_Rect& to,
                              SDL_Color colour) {
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0 || to.w > MAX_SIDE || to.h > MAX_SIDE) return false;
    Cache& c = cache();
    const Key key{renderer, source, from.x, from.y, from.w, from.h, to.w, to.h};
    auto it = c.entries.find(key);
    if (it == c.entries.end()) {
        // A tile changing size (growing, shrinking) would leave an image per size behind: the
        // same tile's images not drawn this frame go.
        dropIf([&key, &c](const Key& k, const Entry& e) {
            return e.lastUsed != c.frame && k.renderer == key.renderer && k.source == key.source && k.x == key.x &&
                   k.y == key.y && k.w == key.w && k.h == key.h;
        });
        SDL_Texture* image = make(key);
        if (image == nullptr) return false;
        it = c.entries.emplace(key, Entry{image, 0}).first;
    }
    Entry& e = it->second;
    e.lastUsed = c.frame;
    SDL_SetTextureColorMod(e.image, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(e.image, colour.a);
    return SDL_RenderCopy(renderer, e.image, nullptr, &to) == 0;
}

void StretchedTileCache::endFrame() {
    Cache& c = cache();
    ++c.frame;
    dropIf([&c](const Key&, const Entry& e) { return e.lastUsed + KEEP_FRAMES < c.frame; });
}

void StretchedTileCache::forgetTexture(SDL_Texture* source) {
    dropIf([source](const Key& k, const Entry&) { return k.source == source; });
}

void StretchedTileCache::forgetRenderer(SDL_Renderer* renderer) {
    dropIf([renderer](const Key& k, const Entry&) { return k.renderer == renderer; });
}

int StretchedTileCache::size() { return static_cast<int>(cache().entries.size()); }

long long StretchedTileCache::stretchesMade() { return cache().made; }

}  // namespace platform
