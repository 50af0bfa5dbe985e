#pragma once
#include <string>

namespace qw {

class PositionInfo;

// The view of one skeleton attachment, made by the skeleton owner's view factory.
class ISpineAttachmentView {
public:
    virtual ~ISpineAttachmentView() = default;
    // The attachment's global record has just been recomputed.
    virtual void updatePosition() = 0;
    // The record to draw with, kept by reference for the attachment's life.
    virtual void setGlobal(PositionInfo& global) = 0;
    virtual void setImage(const std::string& imageName) = 0;
    virtual void destroy() = 0;
    // A slot with no image to show (no setup image) hides its view until it is given one.
    virtual void setHidden(bool) {}
};

}  // namespace qw
