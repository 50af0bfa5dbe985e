#pragma once
// Stretched tiles on a software renderer. SDL copies a smoothly scaled tile by converting its
// texels into a scratch image, stretching that into a second scratch image and blending the
// result, allocating both on every copy, every frame. Here the stretched image is made once
// (the same linear stretch, SDL_SoftStretchLinear) and kept while the tile is drawn at that size;
// each frame then only blends it, an unscaled copy. A tile that changes size is stretched again
// into the same image (made with room to spare). Images are kept under the sheet's contentId(),
// which no other pixels ever share, so a refilled or freed sheet is never drawn from a stale
// image. Main thread only, like the renderers it draws with.
#include <SDL.h>

#include <cstdint>

namespace platform {

class BitmapData;

class StretchedTileCache {
public:
    // Draws the texels `from` of the sheet's texture stretched over the screen pixels `to`,
    // smoothly, with the colour and alpha multiplied; false when it could not (the texels could
    // not be read back, or no image could be made): the caller then draws it itself.
    static bool draw(SDL_Renderer* renderer, BitmapData& sheet, const SDL_Rect& from, const SDL_Rect& to,
                     SDL_Color colour);

    // Stretches an ARGB8888 image (pitches in bytes) over another, smoothly, to the very bit as
    // SDL_SoftStretchLinear does; in two passes (each output row blends two source rows once,
    // then every output pixel two columns of that), about twice as fast.
    static void stretch(const std::uint32_t* source, int sourceW, int sourceH, int sourcePitch, std::uint32_t* image,
                        int width, int height, int imagePitch);

    // A frame has been presented: images unused for a while (their sheet gone or changed too)
    // are dropped.
    static void endFrame();
    // Drops the images made for a renderer: they are its textures, so before it is destroyed.
    static void forgetRenderer(SDL_Renderer* renderer);
    static int size();                  // images kept
    static long long stretchesMade();  // images made since the start
};

}  // namespace platform
