#pragma once
// What a display object draws into: an SDL renderer plus the per-frame draw-call count.
struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class RenderContext {
public:
    explicit RenderContext(SDL_Renderer* renderer) : _renderer(renderer) {}
    SDL_Renderer* renderer() const { return _renderer; }

    void countDrawCall() { ++_drawCalls; }
    int drawCalls() const { return _drawCalls; }
    void resetDrawCalls() { _drawCalls = 0; }

    // Sets the texture's filtering for the draws that follow. SDL applies a texture's scale mode
    // to every queued draw of it, earlier ones included, so the queue is flushed on a change.
    void setSmoothing(SDL_Texture* texture, bool smooth);

private:
    SDL_Renderer* _renderer;
    int _drawCalls = 0;
};

}  // namespace platform
