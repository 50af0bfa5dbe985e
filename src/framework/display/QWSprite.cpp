/*
 * Ties a display node to a tile on a DrawTilesLayer, whose flags decide at construction whether
 * the two use a matrix and colour multipliers.
 */
#include "framework/display/QWSprite.h"

#include <stdexcept>

#include "framework/display/drawtiles/DrawTilesDisplayable.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"

namespace qw {

namespace {
DrawTilesLayer& asDrawTilesLayer(IDisplayLayer& layer) {
    auto* l = dynamic_cast<DrawTilesLayer*>(&layer);
    if (l == nullptr) throw std::invalid_argument("QWSprite: the layer is not a DrawTilesLayer");
    return *l;
}
}  // namespace

// Called while the base is still being constructed, so it must not touch the sprite's members. The
// flags are compared as whole values, so other combinations mean no matrix.
bool QWSprite::layerUsesMatrices(IDisplayLayer& layer) {
    const int flags = asDrawTilesLayer(layer).flags;
    return flags == DrawTilesLayer::FLAGS_TRANSFORM_ALPHA || flags == DrawTilesLayer::FLAGS_TRANSFORM_RGB_ALPHA;
}

QWSprite::QWSprite(const std::string& imageName, IDisplayLayer& layer, int depth)
    : QWObject(layerUsesMatrices(layer)) {
    const bool useRGB = asDrawTilesLayer(layer).flags == DrawTilesLayer::FLAGS_TRANSFORM_RGB_ALPHA;
    _tile = std::make_unique<DrawTilesDisplayable>(imageName, layer, depth, _useMatrices, useRGB);
    _displayable = _tile.get();
    // The tile reads this record at render, so updatePosition moves it without another call.
    _tile->setGlobal(&_global);
}

QWSprite::~QWSprite() = default;

void QWSprite::setImageName(const std::string& name) { _tile->setImageName(name); }

}  // namespace qw
