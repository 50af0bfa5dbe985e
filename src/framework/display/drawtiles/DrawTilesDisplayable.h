#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/display/IDisplayable.h"

namespace qw {

class IDisplayLayer;
class DrawTilesLayer;
class PositionInfo;

// One tile of a DrawTilesLayer, placed by its owner's global record.
class DrawTilesDisplayable : public IDisplayable {
public:
    // layer must be a DrawTilesLayer (std::invalid_argument otherwise). The tile joins the layer
    // at the depth at once; its global record must be set before the layer next renders.
    DrawTilesDisplayable(const std::string& imageName, IDisplayLayer& layer, int depth, bool useMatrices,
                         bool useRGB);
    // Leaves the layer, so the layer never holds a deleted tile.
    ~DrawTilesDisplayable() override;
    DrawTilesDisplayable(const DrawTilesDisplayable&) = delete;
    DrawTilesDisplayable& operator=(const DrawTilesDisplayable&) = delete;

    void setGlobal(const PositionInfo* global) override { _globalPositionRef = global; }
    virtual const std::string& get_currentImageName() const { return _currentImageName; }
    // An unknown name shows the sheet's first image, with a trace line.
    void setImageName(const std::string& name) override;
    // The tile's record in the layout the layer's flags give (platform::Graphics): x, y, index,
    // then scale, rotation, the 2x2 transform, colours and alpha as the flags ask. Rewritten by
    // every call: copy it before the next one.
    virtual const std::vector<float>& getTileData(double posScale = 1, double sizeScale = 1);
    virtual bool getVisble() const;
    // Asks the layer to take this tile out.
    void destroy() override;

    const std::string& currentImageName() const { return get_currentImageName(); }
    int tileSheetImageIndex() const { return _tileSheetImageIndex; }

private:
    DrawTilesLayer* layer() const;

    std::string _currentImageName;
    std::vector<float> _tileDataArray;
    const PositionInfo* _globalPositionRef = nullptr;
    bool _useMatrices;
    bool _useRGB;
    int _flags = 0;  // the layer's, fixed when the tile joins it
    DrawTilesLayer* _layerDisplayableContainedIn;
    std::weak_ptr<const bool> _layerAlive;
    int _tileSheetImageIndex = 0;
};

}  // namespace qw
