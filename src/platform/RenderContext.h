#pragma once
// What a display object draws into: an SDL renderer plus the per-frame draw-call count.
struct SDL_Renderer;

namespace platform {

class RenderContext {
public:
    explicit RenderContext(SDL_Renderer* renderer) : _renderer(renderer) {}
    SDL_Renderer* renderer() const { return _renderer; }

    void countDrawCall() { ++_drawCalls; }
    int drawCalls() const { return _drawCalls; }
    void resetDrawCalls() { _drawCalls = 0; }

private:
    SDL_Renderer* _renderer;
    int _drawCalls = 0;
};

}  // namespace platform
