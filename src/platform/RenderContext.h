#pragma once
// What a display object draws into: an SDL renderer plus the per-frame draw-call count and the
// pixels those calls cover (overdraw, for the benches).
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace platform {

class RenderContext {
public:
    explicit RenderContext(SDL_Renderer* renderer) : _renderer(renderer) {}
    SDL_Renderer* renderer() const { return _renderer; }
    // Whether SDL draws on the CPU itself (its software renderer), not through a graphics API.
    bool software();

    void countDrawCall() { ++_drawCalls; }
    int drawCalls() const { return _drawCalls; }
    void resetDrawCalls() { _drawCalls = 0; }
    // Adds the pixels a convex polygon covers, its part outside the view estimated from its bounds.
    void countPixels(const SDL_Vertex* corners, int count);
    long long pixels() const { return _pixels; }

    // Sets the texture's filtering for the draws that follow. SDL applies a texture's scale mode
    // to every queued draw of it, earlier ones included, so the queue is flushed on a change.
    void setSmoothing(SDL_Texture* texture, bool smooth);

private:
    SDL_Renderer* _renderer;
    int _drawCalls = 0;
    long long _pixels = 0;
    int _viewW = -1, _viewH = -1;
    int _software = -1;  // not asked yet
};

}  // namespace platform
