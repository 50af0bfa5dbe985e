#include "platform/PngImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/Assets.h"

namespace platform {

namespace {
constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t HEADER_BYTES = 24;  // signature, the first chunk's length and type, width, height

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}
}  // namespace

SDL_Surface* PngImage::decode(const std::string& bytes, const std::string& name) {
    // The decoder reads the size from the first chunk, which must be the header: what it will
    // make is known before anything is made.
    if (bytes.size() < HEADER_BYTES || std::memcmp(bytes.data(), SIGNATURE, sizeof SIGNATURE) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        throw AssetError(name + ": not a PNG image");
    const std::uint64_t width = bigEndian(bytes, 16), height = bigEndian(bytes, 20);
    if (width * height > MAX_PIXELS)
        throw AssetError(name + ": too many pixels (" + std::to_string(width) + " x " + std::to_string(height) +
                         ", at most " + std::to_string(MAX_PIXELS) + ")");
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) throw AssetError(name + ": " + SDL_GetError());
    SDL_Surface* loaded = IMG_LoadPNG_RW(source);
    SDL_RWclose(source);
    if (loaded == nullptr) throw AssetError(name + ": " + IMG_GetError());
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (converted == nullptr) throw AssetError(name + ": " + SDL_GetError());
        loaded = converted;
    }
    return loaded;
}

}  // namespace platform
