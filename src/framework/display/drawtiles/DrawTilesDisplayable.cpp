/*
 * Turns one tile's placement into the flat float record its layer batches for drawing. The
 * constructor looks up the image and joins the layer; from then on the layer asks getVisble and
 * getTileData on each render, and both read the position record given to setGlobal. The tile and
 * the layer may be deleted in either order: the destructor takes the tile off a living layer, and
 * every later use of the layer goes through layer(), which gives null once it is gone.
 */
#include "framework/display/drawtiles/DrawTilesDisplayable.h"

#include <cmath>
#include <stdexcept>

#include "framework/display/PositionInfo.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "platform/Graphics.h"
#include "platform/Trace.h"

namespace qw {

DrawTilesDisplayable::DrawTilesDisplayable(const std::string& imageName, IDisplayLayer& layer, int depth,
                                           bool useMatrices, bool useRGB)
    : _useMatrices(useMatrices), _useRGB(useRGB), _layerDisplayableContainedIn(dynamic_cast<DrawTilesLayer*>(&layer)) {
    if (_layerDisplayableContainedIn == nullptr) {
        throw std::invalid_argument("DrawTilesDisplayable: the layer is not a DrawTilesLayer");
    }
    // Needed before setImageName below, which reaches the layer only through this token.
    _layerAlive = _layerDisplayableContainedIn->aliveToken();
    _flags = _layerDisplayableContainedIn->flags;
    // The longest record: 3 for position and index, 4 for the transform, 3 for colour, 1 for
    // alpha.
    _tileDataArray.reserve(11);
    setImageName(imageName);
    _layerDisplayableContainedIn->addDistplayable(*this, depth);
}

DrawTilesDisplayable::~DrawTilesDisplayable() {
    // All entries, as the same tile can have been added more than once and any one left would
    // dangle.
    if (DrawTilesLayer* l = layer()) l->removeAllEntriesOf(*this);
}

DrawTilesLayer* DrawTilesDisplayable::layer() const {
    return _layerAlive.expired() ? nullptr : _layerDisplayableContainedIn;
}

void DrawTilesDisplayable::setImageName(const std::string& name) {
    _currentImageName = name;
    DrawTilesLayer* l = layer();
    // Once the layer is gone the new name is kept, but the index stays as it was.
    if (l == nullptr) return;
    _tileSheetImageIndex = l->getImageIndexFromName(name);
    if (_tileSheetImageIndex == -1) {
        platform::trace("ERROR: DrawTilesLayer can't find image named: " + name);
        _tileSheetImageIndex = 0;
    }
}

const std::vector<float>& DrawTilesDisplayable::getTileData(double posScale, double sizeScale) {
    static const PositionInfo unplaced(true);
    const PositionInfo& g = _globalPositionRef != nullptr ? *_globalPositionRef : unplaced;
    // Even a tile that uses matrices falls back to x, y, scale and rotation while its position
    // record holds no matrix.
    const platform::Matrix* m = _useMatrices && g.matrix ? &*g.matrix : nullptr;
    auto put = [this](double value) { _tileDataArray.push_back(static_cast<float>(value)); };
    // Exactly the fields the layer's flags name, in the platform's record order, so the layer and
    // the platform agree on every flag combination.
    _tileDataArray.clear();
    put((m != nullptr ? m->tx : g.x) * posScale);
    put((m != nullptr ? m->ty : g.y) * posScale);
    put(_tileSheetImageIndex);
    if (_flags & platform::Graphics::TILE_TRANS_2x2) {
        if (m != nullptr) {
            put(m->a * sizeScale);
            put(m->b * sizeScale);
            put(m->c * sizeScale);
            put(m->d * sizeScale);
        } else {
            // The same four fields built from scale and rotation: a quarter turn with scaleX 2,
            // scaleY 3 and sizeScale 1 gives about 0, 2, -3, 0.
            const double cosR = std::cos(g.rotation), sinR = std::sin(g.rotation);
            put(g.scaleX * cosR * sizeScale);
            put(g.scaleX * sinR * sizeScale);
            put(-g.scaleY * sinR * sizeScale);
            put(g.scaleY * cosR * sizeScale);
        }
    } else {
        // There is one scale field, so scaleX serves for both directions here and scaleY is not
        // used.
        if (_flags & platform::Graphics::TILE_SCALE) put(g.scaleX * sizeScale);
        if (_flags & platform::Graphics::TILE_ROTATION) put(g.rotation);
    }
    if (_flags & platform::Graphics::TILE_RGB) {
        // A tile without colour still writes three ones, since leaving them out would shift alpha
        // and every record after it.
        put(_useRGB ? g.colourR : 1);
        put(_useRGB ? g.colourG : 1);
        put(_useRGB ? g.colourB : 1);
    }
    if (_flags & platform::Graphics::TILE_ALPHA) put(g.alpha);
    return _tileDataArray;
}

// A tile without a position record counts as hidden, so render skips it.
bool DrawTilesDisplayable::getVisble() const { return _globalPositionRef != nullptr && _globalPositionRef->visible; }

void DrawTilesDisplayable::destroy() {
    if (DrawTilesLayer* l = layer()) l->removeDisplayable(*this);
}

}  // namespace qw
