/*
 * Abstract interface of a layer that displayables join and leave, rendered with separate scales
 * for position and size.
 */
#pragma once

namespace qw {

class IDisplayable;

// A layer of tiles drawn together.
class IDisplayLayer {
public:
    virtual ~IDisplayLayer() = default;
    virtual void render(double posScale, double sizeScale) = 0;
    virtual void clearGraphics() = 0;
    // The default depth means on top.
    virtual void addDistplayable(IDisplayable& displayable, int depth = -1) = 0;
    virtual void destroy() = 0;
    virtual void removeDisplayable(IDisplayable& displayable) = 0;
};

}  // namespace qw
