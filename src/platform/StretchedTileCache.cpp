#include "platform/StretchedTileCache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/BitmapData.h"
#include "platform/Immortal.h"
#include "platform/TexelReadback.h"

namespace platform {
namespace {

// Frames an unused image is kept for a tile that may come back at the same size.
constexpr std::uint64_t KEEP_FRAMES = 30;
constexpr int MAX_SIDE = 8192;
// A tile's image outgrown by its new size is made again a little larger than asked, so that a
// tile changing size on every frame (the title's pulsing glow) is stretched again in place
// instead of into a new image each time: allocating and first touching a few megabytes cost more
// than the stretch itself.
constexpr int SLACK = 64;

struct Key {
    SDL_Renderer* renderer;
    std::uint64_t content;  // the sheet's contentId()
    int x, y, w, h;  // texels
    int width, height;  // screen pixels
    bool operator==(const Key&) const = default;
};

struct KeyHash {
    std::size_t operator()(const Key& k) const {
        std::size_t h = std::hash<std::uint64_t>()(k.content) ^ (std::hash<const void*>()(k.renderer) << 1);
        for (const int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ static_cast<std::size_t>(v);
        return h;
    }
};

struct Entry {
    SDL_Texture* image = nullptr;
    std::uint64_t lastUsed = 0;
    int capacityW = 0, capacityH = 0;
    // The tile's texels, ARGB8888 and packed: read back once, kept for stretching it again.
    std::shared_ptr<const std::vector<std::uint32_t>> texels;
};

struct Cache {
    std::unordered_map<Key, Entry, KeyHash> entries;
    std::uint64_t frame = 1;
    long long made = 0;
};

bool sameTexels(const Key& p, const Key& q) {
    return p.renderer == q.renderer && p.content == q.content && p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h;
}

// Never destroyed: its textures go with their renderer (forgetRenderer), not at exit.
Cache& cache() {
    static Immortal<Cache> c;
    return *c;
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

// The tile's texels (the entry's own, another entry's of the same texels, or read back from the
// sheet's texture) stretched into the top-left of `e`'s image, made (again) when there is none or
// it is too small; false when it cannot.
bool make(const Key& k, BitmapData& sheet, Entry& e) {
    Cache& c = cache();
    if (k.x < 0 || k.y < 0 || k.x + k.w > sheet.width() || k.y + k.h > sheet.height()) return false;
    for (const auto& [otherKey, other] : c.entries)
        if (!e.texels && sameTexels(otherKey, k)) e.texels = other.texels;
    if (!e.texels) e.texels = readTexels(k.renderer, sheet.texture(k.renderer), SDL_Rect{k.x, k.y, k.w, k.h});
    if (!e.texels) return false;

    if (e.image == nullptr || e.capacityW < k.width || e.capacityH < k.height) {
        // Room to spare only for a tile seen changing size: most are drawn at one size.
        const int slack = e.image != nullptr ? SLACK : 1;
        if (e.image != nullptr) SDL_DestroyTexture(e.image);
        e.capacityW = std::min(MAX_SIDE, (k.width + slack - 1) / slack * slack);
        e.capacityH = std::min(MAX_SIDE, (k.height + slack - 1) / slack * slack);
        e.image = SDL_CreateTexture(k.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, e.capacityW,
                                    e.capacityH);
        if (e.image == nullptr) return false;
        SDL_SetTextureBlendMode(e.image, SDL_BLENDMODE_BLEND);
    }
    void* imagePixels = nullptr;
    int imagePitch = 0;
    const SDL_Rect used{0, 0, k.width, k.height};
    if (SDL_LockTexture(e.image, &used, &imagePixels, &imagePitch) != 0) return false;
    StretchedTileCache::stretch(e.texels->data(), k.w, k.h, k.w * 4, static_cast<std::uint32_t*>(imagePixels), k.width,
                                k.height, imagePitch);
    SDL_UnlockTexture(e.image);
    ++c.made;
    return true;
}

// SDL's linear stretch works in fixed point: 16 bits of position, 7 of blending weight.
constexpr int WEIGHT_BITS = 7;
constexpr int WEIGHT_ONE = 1 << WEIGHT_BITS;

// Where along one side each output pixel samples, as SDL lays it out: the first pixel's centre,
// the step, and how many pixels at each end clamp to the edge texel.
struct Axis {
    int start, step, before, after;
};

Axis axis(int sourceN, int n) {
    const int step = static_cast<int>((static_cast<std::uint32_t>(sourceN) << 16) / static_cast<std::uint32_t>(n));
    // Half a step, rounded as SDL rounds it, less half a texel.
    const int start = static_cast<int>((static_cast<std::int64_t>(step) * 0x8000 + 0x8000) >> 16) - 0x8000;
    Axis a{start, step, 0, 0};
    int at = start;
    for (int i = 0; i < n; ++i, at += step) {
        if (at < 0) ++a.before;
        else if (static_cast<int>(static_cast<std::uint32_t>(at) >> 16) > sourceN - 2) ++a.after;
    }
    return a;
}

// The texel left of a sample and the weight of the one right of it.
std::pair<int, int> sample(const Axis& a, int i, int n, int sourceN, int at) {
    if (i < a.before) return {0, 0};
    if (i >= n - a.after) return {std::max(0, sourceN - 2), sourceN >= 2 ? WEIGHT_ONE : 0};
    return {static_cast<int>(static_cast<std::uint32_t>(at) >> 16),
            static_cast<int>(static_cast<std::uint32_t>(at >> (16 - WEIGHT_BITS)) & (WEIGHT_ONE - 1))};
}

}  // namespace

void StretchedTileCache::stretch(const std::uint32_t* source, int sourceW, int sourceH, int sourcePitch,
                                 std::uint32_t* image, int width, int height, int imagePitch) {
    if (sourceW < 1 || sourceH < 1 || width < 1 || height < 1) return;
    const Axis across = axis(sourceW, width), down = axis(sourceH, height);
    // Per output column: its left texel and the two weights, as 16-bit lanes (left, right) x 4.
    std::vector<int> columns(static_cast<std::size_t>(width));
    std::vector<std::int16_t> weights(static_cast<std::size_t>(width) * 8);
    for (int j = 0, at = across.start; j < width; ++j, at += across.step) {
        const auto [column, right] = sample(across, j, width, sourceW, at);
        columns[static_cast<std::size_t>(j)] = column;
        for (int lane = 0; lane < 8; lane += 2) {
            weights[static_cast<std::size_t>(j) * 8 + lane] = static_cast<std::int16_t>(WEIGHT_ONE - right);
            weights[static_cast<std::size_t>(j) * 8 + lane + 1] = static_cast<std::int16_t>(right);
        }
    }
    // Two source rows blended, 16 bits a channel (b, g, r, a), with a spare texel at the end.
    std::vector<std::uint16_t> blended(static_cast<std::size_t>(sourceW + 1) * 4, 0);
    for (int i = 0, at = down.start; i < height; ++i, at += down.step) {
        const bool between = i >= down.before && i < height - down.after;
        const auto [sampled, lower] = sample(down, i, height, sourceH, at);
        const int row = between ? sampled : (i < down.before ? 0 : sourceH - 1);
        const auto* upperRow = reinterpret_cast<const std::uint8_t*>(source) + static_cast<std::ptrdiff_t>(row) * sourcePitch;
        const auto* lowerRow = between ? upperRow + sourcePitch : upperRow;
        const int lowerWeight = between ? lower : 0;
        int x = 0;
#if defined(__SSE2__)
        // Two texels (eight channels) at a time.
        const __m128i zero = _mm_setzero_si128();
        const __m128i upperWeights = _mm_set1_epi16(static_cast<short>(WEIGHT_ONE - lowerWeight));
        const __m128i lowerWeights = _mm_set1_epi16(static_cast<short>(lowerWeight));
        for (; x + 8 <= sourceW * 4; x += 8) {
            const __m128i upper = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(upperRow + x)), zero);
            const __m128i lowerTexels = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lowerRow + x)), zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&blended[static_cast<std::size_t>(x)]),
                             _mm_add_epi16(_mm_mullo_epi16(upper, upperWeights), _mm_mullo_epi16(lowerTexels, lowerWeights)));
        }
#endif
        for (; x < sourceW * 4; ++x)
            blended[static_cast<std::size_t>(x)] =
                static_cast<std::uint16_t>(upperRow[x] * (WEIGHT_ONE - lowerWeight) + lowerRow[x] * lowerWeight);
        if (sourceW == 1) std::memcpy(&blended[4], &blended[0], 4 * sizeof(std::uint16_t));  // its own neighbour
        auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(image) +
                                                     static_cast<std::ptrdiff_t>(i) * imagePitch);
#if defined(__SSE2__)
        // (left, right) of each channel, weighted and summed, 14 bits of weight shifted out.
        const auto weighed = [&](int j) {
            const __m128i pair =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(&blended[static_cast<std::size_t>(columns[j]) * 4]));
            const __m128i weight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&weights[static_cast<std::size_t>(j) * 8]));
            return _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(pair, _mm_srli_si128(pair, 8)), weight),
                                  2 * WEIGHT_BITS);
        };
        int j = 0;
        for (; j + 2 <= width; j += 2) {
            const __m128i packed = _mm_packs_epi32(weighed(j), weighed(j + 1));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + j), _mm_packus_epi16(packed, packed));
        }
        if (j < width) {
            const __m128i packed = _mm_packs_epi32(weighed(j), zero);
            out[j] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(packed, packed)));
        }
#else
        for (int j = 0; j < width; ++j) {
            const std::uint16_t* left = &blended[static_cast<std::size_t>(columns[j]) * 4];
            const int leftWeight = weights[static_cast<std::size_t>(j) * 8], rightWeight = WEIGHT_ONE - leftWeight;
            std::uint32_t pixel = 0;
            for (int channel = 0; channel < 4; ++channel)
                pixel |= static_cast<std::uint32_t>((left[channel] * leftWeight + left[channel + 4] * rightWeight) >>
                                                    (2 * WEIGHT_BITS))
                         << (8 * channel);
            out[j] = pixel;
        }
#endif
    }
}

bool StretchedTileCache::draw(SDL_Renderer* renderer, BitmapData& sheet, const SDL_Rect& from, const SDL_Rect& to,
                              SDL_Color colour) {
    if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0 || to.w > MAX_SIDE || to.h > MAX_SIDE) return false;
    Cache& c = cache();
    const Key key{renderer, sheet.contentId(), from.x, from.y, from.w, from.h, to.w, to.h};
    auto it = c.entries.find(key);
    if (it == c.entries.end()) {
        // A tile changing size (growing, shrinking) would leave an image per size behind: its
        // image not drawn this frame is taken over (the largest, so that it is stretched again in
        // place), and the others go.
        Entry reused;
        for (auto& [k, e] : c.entries) {
            if (e.lastUsed == c.frame || !sameTexels(k, key)) continue;
            if (static_cast<long long>(e.capacityW) * e.capacityH > static_cast<long long>(reused.capacityW) * reused.capacityH)
                std::swap(reused, e);
        }
        dropIf([&key, &c](const Key& k, const Entry& e) {
            return e.image == nullptr || (e.lastUsed != c.frame && sameTexels(k, key));
        });
        if (!make(key, sheet, reused)) {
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

void StretchedTileCache::forgetRenderer(SDL_Renderer* renderer) {
    dropIf([renderer](const Key& k, const Entry&) { return k.renderer == renderer; });
}

int StretchedTileCache::size() { return static_cast<int>(cache().entries.size()); }

long long StretchedTileCache::stretchesMade() { return cache().made; }

}  // namespace platform
