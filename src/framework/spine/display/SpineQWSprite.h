#pragma once
#include <string>

#include "framework/display/QWSprite.h"
#include "framework/spine/display/ISpineAttachmentView.h"

namespace qw {

class IDisplayLayer;

// The tile view of one skeleton attachment: draws straight from the attachment's global record,
// shared by reference, so nothing is copied per frame.
class SpineQWSprite : public QWSprite, public ISpineAttachmentView {
public:
    SpineQWSprite(const std::string& imageName, IDisplayLayer& layer, int depth = -1);

    // With a framework parent, recomputes the shared record from it; otherwise the attachment
    // has already computed it.
    void updatePosition() override;
    PositionInfo& getGlobal() override;
    void destroy() override;
    void setGlobal(PositionInfo& global) override;
    void setImage(const std::string& imageName) override;
    void setHidden(bool hidden) override;

    bool hidden() const { return _hidden; }

private:
    void pointTile();

    PositionInfo* _sharedGlobal = nullptr;
    PositionInfo _hiddenGlobal;  // drawn from while hidden: never visible
    bool _hidden = false;
};

}  // namespace qw
