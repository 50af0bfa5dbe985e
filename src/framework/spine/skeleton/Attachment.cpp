/*
 * Turns one slot's image set into a live attachment. setImage copies the chosen image's placement
 * into local, updatePosition derives global from local and the slot, and the view draws from
 * global by reference. The slot's own global must be up to date before updatePosition runs here.
 */
#include "framework/spine/skeleton/Attachment.h"

#include "framework/spine/skeleton/AttachmentData.h"
#include "framework/spine/skeleton/Slot.h"

namespace qw {

Attachment::Attachment(const AttachmentData& data, int layerIndex, bool useMatrices)
    : type(data.type), local(false), global(useMatrices), imageDatas(data.imageDatas), _useMatrices(useMatrices) {
    name = data.parentSlotName;
    if (!imageDatas.empty()) setImage(imageDatas.front().name);
    _layerIndex = layerIndex;
}

void Attachment::setImage(const std::optional<std::string>& imageName) {
    currentImageName = imageName;
    if (imageName) {
        // A name the set lacks leaves the previous transform and polygon in place, yet still goes
        // to the view.
        for (const ImageData& image : imageDatas) {
            if (image.name != *imageName) continue;
            local.x = image.x;
            local.y = image.y;
            local.rotation = image.rotation;
            local.scaleX = image.scaleX;
            local.scaleY = image.scaleY;
            // Points into imageDatas, so that vector must not be changed while points is in use;
            // destroy clears the pointer first.
            points = image.points ? &*image.points : nullptr;
            break;
        }
    }
    if (!_view) return;
    if (!imageName) {
        _view->setHidden(true);
        return;
    }
    _view->setHidden(false);
    _view->setImage(*imageName);
}

void Attachment::makeSprite(const SpineViewFactory& viewFactory) {
    if (type == "boundingbox" || name.find("guide_") != std::string::npos || _layerIndex == -1 || !viewFactory) return;
    // A slot without a setup image still gets its view, made with the set's first image and
    // hidden until the slot is given an image.
    const std::string& shown = currentImageName ? *currentImageName : imageDatas.front().name;
    _view = viewFactory(shown);
    if (!_view) return;
    _view->setGlobal(global);
    if (!currentImageName) _view->setHidden(true);
}

void Attachment::updatePosition() {
    // Starts again from local each time, because the slot's transform is worked into global in
    // place and would otherwise pile up from call to call.
    global.copyFrom(local);
    if (_useMatrices) global.calculateMatrix();
    if (auto* slot = dynamic_cast<Slot*>(parent)) global.calculateGlobal(slot->global);
    if (_view) _view->updatePosition();
}

void Attachment::destroy() {
    if (_view) {
        _view->destroy();
        _view.reset();
    }
    points = nullptr;
    imageDatas.clear();
    SkeletonPart::destroy();
}

}  // namespace qw
