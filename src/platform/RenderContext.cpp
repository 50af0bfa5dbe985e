#include "platform/RenderContext.h"

#include <SDL.h>

namespace platform {

void RenderContext::setSmoothing(SDL_Texture* texture, bool smooth) {
    const SDL_ScaleMode wanted = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode current;
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == wanted) return;
    SDL_RenderFlush(_renderer);
    SDL_SetTextureScaleMode(texture, wanted);
}

}  // namespace platform
