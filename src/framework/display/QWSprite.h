#pragma once
#include <memory>
#include <string>

#include "framework/display/QWObject.h"

namespace qw {

class IDisplayLayer;
class DrawTilesDisplayable;

// A display object showing one named image of a layer's sheet as one tile of that layer.
class QWSprite : public QWObject {
public:
    // layer must be a DrawTilesLayer (std::invalid_argument otherwise); depth -1 puts it on top.
    QWSprite(const std::string& imageName, IDisplayLayer& layer, int depth = -1);
    ~QWSprite() override;

    virtual void setImageName(const std::string& name);

    DrawTilesDisplayable& tile() const { return *_tile; }

private:
    static bool layerUsesMatrices(IDisplayLayer& layer);

    std::unique_ptr<DrawTilesDisplayable> _tile;
};

}  // namespace qw
