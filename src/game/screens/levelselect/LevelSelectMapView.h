#pragma once
// A small plan of the selected level: one sheet image per non-empty cell of its starting grid,
// centred on a skeleton bone and following the bone's position and scale.
#include <memory>
#include <string>
#include <vector>

#include "framework/display/QWContainer.h"

namespace qw {
class DrawTilesLayer;
class QWSprite;
class Bone;
}  // namespace qw

namespace game {

class LevelInfo;

class LevelSelectMapView : public qw::QWContainer {
public:
    LevelSelectMapView(qw::DrawTilesLayer& displayLayer, qw::Bone& bone);
    ~LevelSelectMapView() override;

    // Replaces the squares by those of the level; null leaves the plan empty.
    virtual void change(const LevelInfo* info);
    // The image suffix of a tile letter: teleports, static arrows, the idle tentacle and the
    // static pill share the picture of their kin.
    static std::string getImageName(char letter);
    void updatePosition() override;
    void destroy() override;

    const std::vector<std::unique_ptr<qw::QWSprite>>& squares() const { return _squares; }

protected:
    virtual void addSquares() { _squares.clear(); }
    virtual void removeSquares();

private:
    std::vector<std::unique_ptr<qw::QWSprite>> _squares;
    qw::DrawTilesLayer* _displayLayer;
    qw::Bone* _bone;
};

}  // namespace game
