#pragma once
// An RGBA image in memory, uploaded to a texture when drawn.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Geometry.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace platform {

class DisplayObject;
class RenderContext;

class BitmapData {
public:
    // A new image filled with fillColour (0xAARRGGBB); transparent=false forces alpha 255.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColour = 0xFFFFFFFF);
    // Takes ownership of a surface; it is converted to RGBA32 when it has another format.
    explicit BitmapData(SDL_Surface* surface);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // Loads a PNG asset; throws AssetError "<path>: ..." when missing or unreadable.
    static std::shared_ptr<BitmapData> fromAsset(const std::string& relativePath);
    static std::shared_ptr<BitmapData> fromFile(const std::string& absolutePath);

    int width() const;
    int height() const;
    bool transparent() const { return _transparent; }
    std::uint32_t getPixel32(int x, int y) const;  // 0xAARRGGBB; 0 outside the image
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(int x, int y, int w, int h, std::uint32_t argb);
    // Renders a display object (and its children) into this image with the software renderer.
    // The object's own placement is left out, as if it stood at the origin unscaled.
    void draw(DisplayObject& source, bool smoothing = false);
    bool savePng(const std::string& absolutePath) const;

    // Its pixels are null once released (see releasePixelsOnceUploaded).
    SDL_Surface* surface() const { return _surface; }
    // The texture for a renderer, made or refreshed on demand; null when it cannot be made.
    SDL_Texture* texture(SDL_Renderer* renderer);
    // The pixels were changed (through surface()): the texture is filled again.
    void markDirty();
    // Names these pixels of this image: no other image, and no other state of this one, ever has
    // the same number, so images made from the pixels may be kept under it (TurnedTileCache,
    // StretchedTileCache) whatever is freed and refilled meanwhile.
    std::uint64_t contentId() const { return _content; }

    // For images that only their texture reads (sheets read from files): once uploaded to the
    // running application's renderer, which lives as long as the game, the decoded pixels are
    // freed. The size stays; reading, writing or drawing into the image does nothing afterwards.
    // With an application running the texture is then made and filled in parts after the next
    // frames (uploadPending), instead of all at once in the first frame that draws it.
    void releasePixelsOnceUploaded();
    // Makes and fills textures of images marked so, a part at a time, until about `budgetMs` is
    // spent (at least one part a call); the rest waits for the next call or the first draw.
    static void uploadPending(SDL_Renderer* renderer, double budgetMs);
    bool hasPixels() const;

    // Draws the whole image with its top-left corner at the matrix origin (one draw call).
    void drawTo(RenderContext& ctx, const Matrix& matrix, double alpha, bool smoothing);

    // Drops every texture made for this renderer; call before destroying a renderer.
    static void releaseTextures(SDL_Renderer* renderer);

private:
    void releaseTexture();
    void releasePixels();
    void needsUpload();
    bool makeTexture(SDL_Renderer* renderer);

    SDL_Surface* _surface = nullptr;
    SDL_Texture* _texture = nullptr;
    SDL_Renderer* _textureOwner = nullptr;
    std::uint64_t _content;
    bool _transparent = true;
    bool _dirty = true;
    bool _releasePixels = false;
    int _uploadedRows = 0;  // rows already in the texture, while it is filled in parts
};

}  // namespace platform
