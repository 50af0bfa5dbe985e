#pragma once
#include <optional>
#include <string>

#include "framework/display/PositionInfo.h"
#include "framework/spine/skeleton/SkeletonPart.h"

namespace qw {

class SlotData;

// A live slot: hangs under a bone and holds at most one attachment (its child 0).
class Slot : public SkeletonPart {
public:
    explicit Slot(const SlotData& data, bool useMatrices = true);

    void updatePosition() override;
    void destroy() override;
    // The attachment (if any) shows that image from now on.
    virtual void setImageName(const std::string& imageName);
    std::string toString() const override { return "[Slot name: " + name + "]"; }

    std::optional<std::string> startImageName;
    std::optional<std::string> imageName;
    PositionInfo global;
};

}  // namespace qw
