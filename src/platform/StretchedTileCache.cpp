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
// Images are made a little larger than asked, so that a tile changing size on every frame (the
// title's pulsing glow) is stretched again in place instead of into a new image each time:
// allocating and first touching a few megabytes cost more than the stretch itself.
constexpr int SLACK = 64;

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
    int capacityW = 0, capacityH = 0;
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

// The texels converted to ARGB8888 in the scratch image, then stretched into the top-left of
// `e`'s image, made (again) when there is none or it is too small; false when it cannot.
bool make(const Key& k, Entry& e) {
    Cache& c = cache();
    Uint32 format = 0;
    int sourceW = 0, sourceH = 0;
    if (SDL_QueryTexture(k.source, &format, nullptr, &sourceW, &sourceH) != 0 || SDL_BYTESPERPIXEL(format) != 4)
        return false;
    if (k.x < 0 || k.y < 0 || k.x + k.w > sourceW || k.y + k.h > sourceH) return false;
    if (c.scratch == nullptr || c.scratch->w < k.w || c.scratch->h < k.h) {
        const int w = c.scratch != nullptr ? std::max(c.scratch->w, k.w) : k.w;
        const int h = c.scratch != nullptr ? std::max(c.scratch->h, k.h) : k.h;
        SDL_FreeSurface(c.scratch);
        c.scratch = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (c.scratch == nullptr) return false;
    }
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect area{k.x, k.y, k.w, k.h};
    if (SDL_LockTexture(k.source, &area, &pixels, &pitch) != 0) return false;
    const int converted = SDL_ConvertPixels(k.w, k.h, format, pixels, pitch, SDL_PIXELFORMAT_ARGB8888,
                                            c.scratch->pixels, c.scratch->pitch);
    SDL_UnlockTexture(k.source);
    if (converted != 0) return false;

    if (e.image == nullptr || e.capacityW < k.width || e.capacityH < k.height) {
        if (e.image != nullptr) SDL_DestroyTexture(e.image);
        e.capacityW = std::min(MAX_SIDE, (k.width + SLACK - 1) / SLACK * SLACK);
        e.capacityH = std::min(MAX_SIDE, (k.height + SLACK - 1) / SLACK * SLACK);
        e.image = SDL_CreateTexture(k.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, e.capacityW,
                                    e.capacityH);
        if (e.image == nullptr) return false;
        SDL_SetTextureBlendMode(e.image, SDL_BLENDMODE_BLEND);
    }
    void* imagePixels = nullptr;
    int imagePitch = 0;
    const SDL_Rect used{0, 0, k.width, k.height};
    bool ok = SDL_LockTexture(e.image, &used, &imagePixels, &imagePitch) == 0;
    if (ok) {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormatFrom(imagePixels, k.width, k.height, 32, imagePitch,
                                                                 SDL_PIXELFORMAT_ARGB8888);
        SDL_Rect texels{0, 0, k.w, k.h};
        ok = target != nullptr && SDL_SoftStretchLinear(c.scratch, &texels, target, nullptr) == 0;
        SDL_FreeSurface(target);
        SDL_UnlockTexture(e.image);
    }
    if (!ok) return false;
    ++c.made;
    return true;
}

}  // namespace

bool StretchedTileCache::draw(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& from, const SDL_Rect& to,
                              SDL_Color colour) {
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0 || to.w > MAX_SIDE || to.h > MAX_SIDE) return false;
    Cache& c = cache();
    const Key key{renderer, source, from.x, from.y, from.w, from.h, to.w, to.h};
    auto it = c.entries.find(key);
    if (it == c.entries.end()) {
        // A tile changing size (growing, shrinking) would leave an image per size behind: its
        // image not drawn this frame is taken over (the largest, so that it is stretched again in
        // place), and the others go.
        Entry reused;
        for (auto& [k, e] : c.entries) {
            if (e.lastUsed == c.frame || k.renderer != key.renderer || k.source != key.source || k.x != key.x ||
                k.y != key.y || k.w != key.w || k.h != key.h)
                continue;
            if (static_cast<long long>(e.capacityW) * e.capacityH > static_cast<long long>(reused.capacityW) * reused.capacityH)
                std::swap(reused, e);
        }
        dropIf([&key, &c](const Key& k, const Entry& e) {
            return e.image == nullptr || (e.lastUsed != c.frame && k.renderer == key.renderer && k.source == key.source &&
                                          k.x == key.x && k.y == key.y && k.w == key.w && k.h == key.h);
        });
        if (!make(key, reused)) {
            if (reused.image != nullptr) SDL_DestroyTexture(reused.image);
            return false;
        }
        it = c.entries.emplace(key, reused).first;
    }
    Entry& e = it->second;
    e.lastUsed = c.frame;
    SDL_SetTextureColorMod(e.image, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(e.image, colour.a);
    const SDL_Rect used{0, 0, to.w, to.h};
    return SDL_RenderCopy(renderer, e.image, &used, &to) == 0;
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
