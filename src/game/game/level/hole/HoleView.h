#pragma once
// The mouths of a level's hole cells, in a layer of their own between the background and the
// ground tiles. A cell's variant chooses the mouth drawing, a mirror and a quarter turn.
#include <memory>
#include <string>
#include <vector>

#include "game/game/level/hole/HoleTileSprite.h"

namespace platform {
class Sprite;
}
namespace qw {
class QWTilesheet;
class DrawTilesLayer;
class TileSheetAnimationLibrary;
}  // namespace qw

namespace game {

class LevelData;

class HoleView {
public:
    static constexpr const char* NAMES_FILE = "spritesheets/MouthTypes.txt";
    static constexpr const char* FALLBACK = "1";

    struct MouthChoice {
        std::string mouth;
        bool mirrorX = false;
        bool mirrorY = false;
        double rotation = 0;
    };
    // The mouth, mirrors and turn a hole's variant asks for.
    static MouthChoice chooseMouth(const std::string& variant);

    HoleView(LevelData& levelData, qw::QWTilesheet& tileSheet);
    virtual ~HoleView();
    HoleView(const HoleView&) = delete;
    HoleView& operator=(const HoleView&) = delete;

    virtual void update(double gridStartX, double gridStartY, double seconds);
    virtual void render(double posScale, double sizeScale);
    virtual void newLevel(LevelData& levelData);
    virtual void destroy();

    const std::vector<std::unique_ptr<HoleTileSprite>>& mouths() const { return _holeSprites; }
    qw::DrawTilesLayer& layer() { return *_displayLayer; }

private:
    void makeDisplayLayer(qw::QWTilesheet& tileSheet);
    void addAnimations();
    void addHoles(LevelData& levelData);
    void addHole(const std::string& variant, int gridX, int gridY);
    void removeHoles();

    std::vector<std::unique_ptr<HoleTileSprite>> _holeSprites;
    std::unique_ptr<qw::DrawTilesLayer> _displayLayer;
    qw::QWTilesheet* _tileSheet;
    std::unique_ptr<qw::TileSheetAnimationLibrary> _animationLibrary;
    std::unique_ptr<platform::Sprite> _renderSprite;
    bool _destroyed = false;
};

}  // namespace game
