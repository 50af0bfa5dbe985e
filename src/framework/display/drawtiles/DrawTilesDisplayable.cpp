#include "framework/display/drawtiles/DrawTilesDisplayable.h"

#include <stdexcept>

#include "framework/display/PositionInfo.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "platform/Trace.h"

namespace qw {

DrawTilesDisplayable::DrawTilesDisplayable(const std::string& imageName, IDisplayLayer& layer, int depth,
                                           bool useMatrices, bool useRGB)
    : _useMatrices(useMatrices), _useRGB(useRGB), _layerDisplayableContainedIn(dynamic_cast<DrawTilesLayer*>(&layer)) {
    if (_layerDisplayableContainedIn == nullptr) {
        throw std::invalid_argument("DrawTilesDisplayable: the layer is not a DrawTilesLayer");
    }
    _layerAlive = _layerDisplayableContainedIn->aliveToken();
    _tileDataArray.reserve(11);
    setImageName(imageName);
    _layerDisplayableContainedIn->addDistplayable(*this, depth);
}

DrawTilesDisplayable::~DrawTilesDisplayable() {
    if (DrawTilesLayer* l = layer()) l->removeAllEntriesOf(*this);
}

DrawTilesLayer* DrawTilesDisplayable::layer() const {
    return _layerAlive.expired() ? nullptr : _layerDisplayableContainedIn;
}

void DrawTilesDisplayable::setImageName(const std::string& name) {
    _currentImageName = name;
    DrawTilesLayer* l = layer();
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
    _tileDataArray.clear();
    if (_useMatrices && g.matrix) {
        const platform::Matrix& m = *g.matrix;
        _tileDataArray.push_back(static_cast<float>(m.tx * posScale));
        _tileDataArray.push_back(static_cast<float>(m.ty * posScale));
        _tileDataArray.push_back(static_cast<float>(_tileSheetImageIndex));
        _tileDataArray.push_back(static_cast<float>(m.a * sizeScale));
        _tileDataArray.push_back(static_cast<float>(m.b * sizeScale));
        _tileDataArray.push_back(static_cast<float>(m.c * sizeScale));
        _tileDataArray.push_back(static_cast<float>(m.d * sizeScale));
        if (_useRGB) {
            _tileDataArray.push_back(static_cast<float>(g.colourR));
            _tileDataArray.push_back(static_cast<float>(g.colourG));
            _tileDataArray.push_back(static_cast<float>(g.colourB));
        }
        _tileDataArray.push_back(static_cast<float>(g.alpha));
    } else {
        _tileDataArray.push_back(static_cast<float>(g.x * posScale));
        _tileDataArray.push_back(static_cast<float>(g.y * posScale));
        _tileDataArray.push_back(static_cast<float>(_tileSheetImageIndex));
        _tileDataArray.push_back(static_cast<float>(g.scaleX * sizeScale));
    }
    return _tileDataArray;
}

bool DrawTilesDisplayable::getVisble() const { return _globalPositionRef != nullptr && _globalPositionRef->visible; }

void DrawTilesDisplayable::destroy() {
    if (DrawTilesLayer* l = layer()) l->removeDisplayable(*this);
}

}  // namespace qw
