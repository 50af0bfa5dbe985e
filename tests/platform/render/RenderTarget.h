#pragma once
// A headless drawing target for tests and benchmarks: a software renderer on a memory surface.
#include <SDL.h>

#include <cstdint>
#include <stdexcept>

#include "platform/BitmapData.h"
#include "platform/RenderContext.h"

namespace testutil {

class RenderTarget {
public:
    RenderTarget(int width, int height) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (_surface == nullptr) throw std::runtime_error(SDL_GetError());
        _renderer = SDL_CreateSoftwareRenderer(_surface);
        if (_renderer == nullptr) throw std::runtime_error(SDL_GetError());
    }
    ~RenderTarget() {
        platform::BitmapData::releaseTextures(_renderer);
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    SDL_Renderer* renderer() const { return _renderer; }

    void clear(std::uint32_t rgb = 0x000000) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF, 255);
        SDL_RenderClear(_renderer);
    }

    // 0xRRGGBB of a pixel after flushing what was drawn.
    std::uint32_t pixel(int x, int y) {
        SDL_RenderFlush(_renderer);
        const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch;
        std::uint32_t p;
        SDL_memcpy(&p, row + x * 4, 4);
        return p & 0xFFFFFF;
    }

    // Whether any pixel of the rectangle differs from rgb.
    bool anyPixelNot(int x0, int y0, int x1, int y1, std::uint32_t rgb) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (pixel(x, y) != rgb) return true;
        return false;
    }

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace testutil
