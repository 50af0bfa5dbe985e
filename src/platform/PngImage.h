#pragma once
// Decodes a PNG held in memory, after its header shows what the decode will cost: a small file
// can declare a picture of billions of pixels, so the size it declares is bounded first.
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace platform {

class PngImage {
public:
    PngImage() = delete;

    // Far above the largest shipped sheet (3063 x 2048, 6.3 million pixels): 128 MB as RGBA.
    static constexpr std::uint64_t MAX_PIXELS = 32 * 1024 * 1024;  // pixels, width times height

    // The picture as an RGBA32 surface the caller frees; throws AssetError "<name>: <why>" for
    // anything but a PNG within the pixel bound that decodes.
    static SDL_Surface* decode(const std::string& bytes, const std::string& name);
};

}  // namespace platform
