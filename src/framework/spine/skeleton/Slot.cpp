/*
 * Passes its bone's global transform and the chosen image on to its attachment. The bone must be
 * updated first, since its global is copied as it stands.
 */
#include "framework/spine/skeleton/Slot.h"

#include "framework/spine/skeleton/Attachment.h"
#include "framework/spine/skeleton/Bone.h"
#include "framework/spine/skeleton/SlotData.h"

namespace qw {

Slot::Slot(const SlotData& data, bool useMatrices) : global(useMatrices) {
    name = data.name;
    parentName = data.bone;
    startImageName = data.attachment;
    imageName = data.attachment;
}

void Slot::updatePosition() {
    if (auto* bone = dynamic_cast<Bone*>(parent)) global.copyFrom(bone->global);
    if (SkeletonPart* attachment = getChild(0)) attachment->updatePosition();
}

void Slot::destroy() { SkeletonPart::destroy(); }

void Slot::setImageName(const std::string& newImageName) {
    imageName = newImageName;
    // A slot without an attachment has no child 0 and just remembers the name.
    if (auto* attachment = dynamic_cast<Attachment*>(getChild(0))) attachment->setImage(newImageName);
}

}  // namespace qw
