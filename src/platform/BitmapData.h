#pragma once
// An RGBA image in memory, uploaded to a texture when drawn.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace platform {

class DisplayObject;

class BitmapData {
public:
    // A new image filled with fillColour (0xAARRGGBB); transparent=false forces alpha 255.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColour = 0xFFFFFFFF);
    // Takes ownership of an RGBA32 surface.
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
    std::uint32_t getPixel32(int x, int y) const;  // 0xAARRGGBB
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(int x, int y, int w, int h, std::uint32_t argb);
    // Renders a display object (and its children) into this image with the software renderer.
    void draw(DisplayObject& source, bool smoothing = false);
    bool savePng(const std::string& absolutePath) const;

    SDL_Surface* surface() const { return _surface; }
    // The texture for a renderer, made or refreshed on demand.
    SDL_Texture* texture(SDL_Renderer* renderer);
    void markDirty() { _dirty = true; }

private:
    SDL_Surface* _surface = nullptr;
    SDL_Texture* _texture = nullptr;
    SDL_Renderer* _textureOwner = nullptr;
    bool _transparent = true;
    bool _dirty = true;
};

}  // namespace platform
