/*
 * Keeps texture filtering correct across SDL's queued draws and estimates how many pixels the
 * drawn polygons cover. The renderer kind and the view size are each asked of SDL once and then
 * remembered.
 */
#include "platform/RenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/RendererChoice.h"

namespace platform {

void RenderContext::setSmoothing(SDL_Texture* texture, bool smooth) {
    const SDL_ScaleMode wanted = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode current;
    // An unchanged mode returns early, since a needless flush would split SDL's batches. If the
    // mode can't be read, it is set anyway.
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == wanted) return;
    SDL_RenderFlush(_renderer);
    SDL_SetTextureScaleMode(texture, wanted);
}

bool RenderContext::software() {
    if (_software < 0) _software = isSoftwareRenderer(_renderer) ? 1 : 0;
    return _software == 1;
}

void RenderContext::addPixels(const SDL_Vertex* corners, int count) {
    if (count < 3) return;
    if (_viewW < 0) {
        SDL_Rect view{0, 0, 0, 0};
        SDL_RenderGetViewport(_renderer, &view);
        _viewW = view.w;
        _viewH = view.h;
    }
    double twiceArea = 0;
    float minX = corners[0].position.x, maxX = minX, minY = corners[0].position.y, maxY = minY;
    for (int i = 0; i < count; ++i) {
        const SDL_FPoint& p = corners[i].position;
        const SDL_FPoint& q = corners[(i + 1) % count].position;
        // Shoelace sum: its sign follows the winding, so the absolute value is taken at the end.
        twiceArea += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double boundsArea = static_cast<double>(maxX - minX) * (maxY - minY);
    // Written as a negation so that a NaN area is dropped along with flat shapes, before the
    // division below.
    if (!(boundsArea > 0)) return;
    const double seenW = std::min<double>(maxX, _viewW) - std::max<double>(minX, 0);
    const double seenH = std::min<double>(maxY, _viewH) - std::max<double>(minY, 0);
    if (seenW <= 0 || seenH <= 0) return;
    // Scales the area by the visible share of the bounds: a triangle of 5000 pixels with half its
    // bounds in view adds 2500.
    _pixels += static_cast<long long>(std::abs(twiceArea) * 0.5 * (seenW * seenH / boundsArea));
}

}  // namespace platform
