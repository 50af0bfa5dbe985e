/*
 * Draws part of a texture into a temporary render target of the same size, reads that target back,
 * then restores the texture and renderer state it changed. A failure at any step yields null, and
 * the target is destroyed once it has been created.
 */
#include "platform/TexelReadback.h"

namespace platform {

std::shared_ptr<const std::vector<std::uint32_t>> readTexels(SDL_Renderer* renderer, SDL_Texture* texture,
                                                               const SDL_Rect& area) {
    if (renderer == nullptr || texture == nullptr || area.w < 1 || area.h < 1) return nullptr;
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
    if (target == nullptr) return nullptr;
    std::shared_ptr<std::vector<std::uint32_t>> texels;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    // Changing the target draws what was queued first, so the texture's state can change after.
    if (SDL_SetRenderTarget(renderer, target) == 0) {
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        SDL_GetTextureBlendMode(texture, &blend);
        SDL_GetTextureColorMod(texture, &r, &g, &b);
        SDL_GetTextureAlphaMod(texture, &a);
        // Copied as they are: alpha too, colours unscaled.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        const SDL_Rect whole{0, 0, area.w, area.h};
        // One row more than is read, zeroed and left alone by the read: a 3 by 2 area gets 9
        // entries, the last 3 of them transparent.
        auto read = std::make_shared<std::vector<std::uint32_t>>(static_cast<std::size_t>(area.w) * (area.h + 1), 0);
        // Must run while the temporary target is set, since SDL reads from the current target. If
        // either call fails the result stays null, and the restoring below still runs.
        if (SDL_RenderCopy(renderer, texture, &area, &whole) == 0 &&
            SDL_RenderReadPixels(renderer, &whole, SDL_PIXELFORMAT_ARGB8888, read->data(), area.w * 4) == 0)
            texels = std::move(read);
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureColorMod(texture, r, g, b);
        SDL_SetTextureAlphaMod(texture, a);
        SDL_SetRenderTarget(renderer, previous);
    }
    SDL_DestroyTexture(target);
    return texels;
}

}  // namespace platform
