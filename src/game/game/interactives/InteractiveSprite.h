#pragma once
// The base of every sprite that stands on a grid cell: the cell gives its design position (the
// cell's centre plus a fixed offset of its kind) relative to the grid's top-left corner.
#include "framework/display/QWAnimatedSprite.h"

#include <string>

namespace qw {
class IAnimation;
class IDisplayLayer;
class TileSheetAnimation;
class TileSheetAnimationLibrary;
}  // namespace qw

namespace game {

class InteractiveSprite : public qw::QWAnimatedSprite {
public:
    static constexpr double CELL = 150;  // design units per grid cell

    InteractiveSprite(qw::IAnimation& animation, qw::IDisplayLayer& layer, int gridX, int gridY, int modifierX = 0,
                      int modifierY = 0, int depth = -1);

    // Places the sprite at the grid origin plus its cell position and composes its global record.
    virtual void update(double gridStartX, double gridStartY);
    virtual void setGridPosition(int x, int y);
    virtual void switchState() {}
    virtual void restart();

    // The library's animation of that name; the pieces view checks every name when it loads,
    // so a missing one here is a broken build of the game (std::logic_error).
    static qw::TileSheetAnimation& animationNamed(const qw::TileSheetAnimationLibrary& library,
                                                  const std::string& name);

    int gridX;
    int gridY;

protected:
    int _startGridX;
    int _startGridY;
    qw::IAnimation* _startAnimation;
    double _screenX = 0;
    double _screenY = 0;
    int _modifierY;
    int _modifierX;

    static double cellCentre(int cell, int modifier) { return (cell + 0.5) * CELL + modifier; }
};

}  // namespace game
