#pragma once
// The six corner blobs of the menus, three in each lower corner of the content band.
#include <memory>
#include <vector>

namespace qw {
class IDisplayLayer;
}

namespace game {

class CornerBlobView;

class AllCornerBlobViews {
public:
    explicit AllCornerBlobViews(qw::IDisplayLayer& layer);
    virtual ~AllCornerBlobViews();
    AllCornerBlobViews(const AllCornerBlobViews&) = delete;
    AllCornerBlobViews& operator=(const AllCornerBlobViews&) = delete;

    virtual void addBlob();
    // Lays the blobs out for the screen and puts every phase back to its start.
    virtual void setPositions();
    virtual void update();
    virtual void destroy();

    const std::vector<std::unique_ptr<CornerBlobView>>& blobs() const { return _blobs; }

private:
    std::vector<std::unique_ptr<CornerBlobView>> _blobs;
    qw::IDisplayLayer* _displayLayer;
};

}  // namespace game
