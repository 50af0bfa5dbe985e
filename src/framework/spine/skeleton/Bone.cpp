/*
 * Turns a bone record into a live pose and composes it with the parent's global transform. The
 * setters only write local, so a change reaches global at the next updatePosition.
 */
#include "framework/spine/skeleton/Bone.h"

#include "framework/spine/skeleton/BoneData.h"

namespace qw {

Bone::Bone(const BoneData& data, bool useMatrices)
    : local(false), startLocal(useMatrices), global(useMatrices), _useMatrices(useMatrices) {
    name = data.name;
    parentName = data.parent;
    local.x = data.x;
    local.y = data.y;
    local.scaleX = data.scaleX;
    local.scaleY = data.scaleY;
    // The record keeps the file's counter-clockwise sign; on screen clockwise is positive.
    local.rotation = -data.rotation;
    startLocal.copyFrom(local);
}

void Bone::updatePosition() {
    global.copyFrom(overrideLocal != nullptr ? *overrideLocal : local);
    if (_useMatrices) global.calculateMatrix();
    // Without a bone as parent, global stays the plain local pose.
    if (auto* parentBone = dynamic_cast<Bone*>(parent)) global.calculateGlobal(parentBone->global);
}

void Bone::destroy() { SkeletonPart::destroy(); }

void Bone::setTranslate(double x, double y) {
    // Measured from the setup pose, so repeated calls do not add up: with a setup x of 10, passing
    // 5 twice gives 15.
    local.x = startLocal.x + x;
    local.y = startLocal.y + y;
}

void Bone::setRotation(double angle) { local.rotation = startLocal.rotation + angle; }

void Bone::setScale(double x, double y) {
    local.scaleX = x;
    local.scaleY = y;
}

}  // namespace qw
