#pragma once
// Large turned tiles on a software renderer. SDL draws a quad that is not upright pixel by pixel
// through its triangle path, about eight times the cost of an upright copy; a slowly turning
// cloud pays that on every frame. Here the tile is turned once into an upright image of its
// bounds, covering and sampling the pixels exactly as SDL's triangle path would, and drawn as an
// unscaled copy. The image is kept while the tile keeps its turn and size to within a fraction
// of a pixel at its corners (moved with the tile's centre point, whole pixels at a time), and
// turned again in place when it moves on. Images are kept under the sheet's contentId(), which
// no other pixels ever share, so a refilled or freed sheet can never be drawn from a stale image.
// Main thread only, like the renderers it draws with.
#include <SDL.h>

#include <cstdint>

namespace platform {

class BitmapData;
class RenderContext;

class TurnedTileCache {
public:
    // The part of a sheet a tile shows and where it lies around its centre point (tile pixels).
    struct Tile {
        float left, top, right, bottom;  // corners relative to the centre point
        float u0, v0, u1, v1;            // texture coordinates 0..1
    };
    // Screen pixels per tile pixel: x' = a*u + c*v, y' = b*u + d*v.
    struct Turn {
        float a, b, c, d;
    };
    // A quad corner as SDL's software renderer takes it: screen pixel and texel, both truncated.
    struct Corner {
        int x, y, u, v;
    };

    // Tiles covering fewer screen pixels than this stay on SDL's own path.
    static constexpr float MIN_AREA = 48 * 48;

    // Draws the tile with its centre point at (x, y); `corners` are its screen corners in the
    // order top-left, top-right, bottom-right, bottom-left of the tile. Turned from the texels of
    // the sheet's texture as they are; false when it could not (they could not be read back, or no
    // image could be made): the caller draws it itself.
    static bool draw(RenderContext& ctx, BitmapData& sheet, const Tile& tile, const Turn& turn, float x, float y,
                     const SDL_FPoint corners[4], SDL_Color colour);

    // Fills an ARGB8888 image (pitch in bytes) covering the screen pixels from (originX, originY)
    // with the quad's two triangles (0, 1, 2 and 2, 3, 0), pixel for pixel and texel for texel
    // as SDL's software renderer fills them; the rest is transparent. The texels are ARGB8888,
    // `texelStride` to a row.
    static void turn(const std::uint32_t* texels, int texelStride, const Corner corners[4], std::uint32_t* image,
                     int imagePitch, int width, int height, int originX, int originY);

    // A frame has been presented: images unused for a while (their sheet gone or changed too)
    // are dropped.
    static void endFrame();
    // Drops the images made for a renderer: they are its textures, so before it is destroyed.
    static void forgetRenderer(SDL_Renderer* renderer);
    static int size();              // images kept
    static long long turnsMade();  // images turned since the start, refreshes included
};

}  // namespace platform
