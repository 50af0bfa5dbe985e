#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/display/PositionInfo.h"
#include "framework/spine/display/ISpineAttachmentView.h"
#include "framework/spine/skeleton/ImageData.h"
#include "framework/spine/skeleton/SkeletonPart.h"

namespace qw {

class AttachmentData;

// Makes the view of one drawable attachment from its image name; may return null (no view).
using SpineViewFactory = std::function<std::unique_ptr<ISpineAttachmentView>(const std::string& imageName)>;

// The attachment set of one slot, showing one of its images. Its name is its slot's name.
class Attachment : public SkeletonPart {
public:
    Attachment(const AttachmentData& data, int layerIndex, bool useMatrices);

    void updatePosition() override;
    void destroy() override;
    // No view for bounding boxes, "guide_" slots, layer index -1 or a missing factory.
    virtual void makeSprite(const SpineViewFactory& viewFactory);
    // Takes the transform of the set's image of that name (when it has one) and shows the image.
    // A null name (a slot without a setup image) hides the view until a name is given.
    virtual void setImage(const std::optional<std::string>& imageName);
    std::string toString() const override { return "[Attachment name: " + name + "]"; }

    ISpineAttachmentView* view() const { return _view.get(); }

    const std::vector<platform::Point>* points = nullptr;  // the current image's polygon, if any
    std::string type;
    PositionInfo local;  // never has a matrix
    PositionInfo global;
    std::optional<std::string> currentImageName;
    std::vector<ImageData> imageDatas;

private:
    int _layerIndex = 0;
    std::unique_ptr<ISpineAttachmentView> _view;
    bool _useMatrices;
};

}  // namespace qw
