#pragma once
// Reading a texture's texels back, for the software renderer's tile caches (TurnedTileCache,
// StretchedTileCache). SDL documents a locked texture's pixels as write-only, and a sheet keeps
// only its texture once uploaded, so the texels are drawn into a target of their own and read
// from there, the one way back SDL documents. Main thread only, like the renderer.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

// The texels of `area` of the texture as they are, ARGB8888 and packed (`area.w` to a row),
// followed by one spare transparent row; null when they cannot be read. The renderer's target,
// view and the texture's own blend mode and colour are left as they were.
std::shared_ptr<const std::vector<std::uint32_t>> readTexels(SDL_Renderer* renderer, SDL_Texture* texture,
                                                               const SDL_Rect& area);

}  // namespace platform
