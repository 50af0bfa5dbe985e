#pragma once
// What a display object draws into: an SDL renderer plus the frame's batch count (one per
// drawTiles call, fill or bitmap drawn: the "draw calls = layers" budget) and, when a bench asks
// for it, the pixels those batches cover (overdraw).
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace platform {

class RenderContext {
public:
    // `countPixels`: add up the pixels every batch covers (pixels()); benches ask for it, the
    // game does not pay for it.
    explicit RenderContext(SDL_Renderer* renderer, bool countPixels = false)
        : _renderer(renderer), _countPixels(countPixels) {}
    SDL_Renderer* renderer() const { return _renderer; }
    // Whether SDL draws on the CPU itself (its software renderer), not through a graphics API.
    bool software();

    // A batch is one drawTiles call, fill or bitmap drawn, however many SDL calls it took (a
    // large turned tile on the software renderer is copied on its own, still in its batch).
    void countBatch() { ++_batches; }
    int batches() const { return _batches; }
    void resetBatches() { _batches = 0; }
    // Adds the pixels a convex polygon covers, its part outside the view estimated from its
    // bounds; nothing unless pixels are counted.
    void countPixels(const SDL_Vertex* corners, int count) {
        if (_countPixels) addPixels(corners, count);
    }
    long long pixels() const { return _pixels; }

    // Sets the texture's filtering for the draws that follow. SDL applies a texture's scale mode
    // to every queued draw of it, earlier ones included, so the queue is flushed on a change.
    void setSmoothing(SDL_Texture* texture, bool smooth);

private:
    void addPixels(const SDL_Vertex* corners, int count);

    SDL_Renderer* _renderer;
    bool _countPixels;
    int _batches = 0;
    long long _pixels = 0;
    int _viewW = -1, _viewH = -1;
    int _software = -1;  // not asked yet
};

}  // namespace platform
