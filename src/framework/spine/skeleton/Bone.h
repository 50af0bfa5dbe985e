#pragma once
#include "framework/display/PositionInfo.h"
#include "framework/spine/skeleton/SkeletonPart.h"

namespace qw {

class BoneData;

// A live bone: the pose the animation writes (local), its setup pose, and the composed global
// transform that its slots and child bones hang from.
class Bone : public SkeletonPart {
public:
    Bone(const BoneData& data, bool useMatrices);

    // This bone's global from its local and its parent's global, which must be up to date; the
    // skeleton updates bones parents first, then the slots, so nothing here recurses.
    void updatePosition() override;
    void destroy() override;
    // Offsets from the setup pose.
    virtual void setTranslate(double x, double y);
    virtual void setRotation(double angle);
    // Absolute scales; callers multiply by the setup scale themselves.
    virtual void setScale(double x, double y);
    std::string toString() const override { return "[Bone name: " + name + "]"; }

    PositionInfo local;                       // never has a matrix
    const PositionInfo* overrideLocal = nullptr;  // when set, the pose update reads it instead of local
    PositionInfo startLocal;
    PositionInfo global;

private:
    bool _useMatrices;
};

}  // namespace qw
