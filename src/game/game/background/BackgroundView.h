#pragma once
// Everything behind a level's pieces: the play-area colour and pattern, seven turning clouds,
// three roaming monsters and the level's decorations on the back layer (redrawn every frame),
// and the ground and wall tiles on the ground layer (redrawn only when the level is laid out).
#include <memory>
#include <vector>

#include "framework/display/QWSprite.h"
#include "game/game/background/BGCloud.h"
#include "game/game/background/BGMonster.h"
#include "game/game/background/GroundTileView.h"
#include "game/game/background/MonsterBit.h"
#include "platform/Signal.h"

namespace platform {
class Sprite;
}
namespace qw {
class QWTilesheet;
class DrawTilesLayer;
}  // namespace qw

namespace game {

class LevelData;

class BackgroundView {
public:
    static constexpr int CLOUDS = 7;
    static constexpr int MONSTERS = 3;
    static constexpr double CLOUD_TURN = 0.5;         // radians per second
    static constexpr double PLAY_AREA_DROP = 75;      // design units below the screen centre
    static constexpr double COLOUR_IMAGE_SIZE = 100;  // design units of the colour image
    static constexpr double BREATH_TURN = 1.0 / 1000;  // radians per step at the breath's peak
    static constexpr double BREATH_SCALE = 0.05;

    BackgroundView(LevelData& levelData, qw::QWTilesheet& tileSheet);
    virtual ~BackgroundView();
    BackgroundView(const BackgroundView&) = delete;
    BackgroundView& operator=(const BackgroundView&) = delete;

    virtual void update(double gridStartX, double gridStartY, double seconds);
    // The back layer; with `both` the ground layer too.
    virtual void render(double posScale, double sizeScale, bool both = false);
    virtual void restart(LevelData& levelData);
    virtual void newLevel(LevelData& levelData);
    virtual void onScreenResize();
    virtual void destroy();

    // The play-area colour image of a level: one per group of ten levels.
    static std::string colourImageFor(int levelIndex);

    qw::DrawTilesLayer& backLayer() { return *_displayLayer; }
    qw::DrawTilesLayer& groundLayer() { return *_displayLayer2; }
    const std::vector<std::unique_ptr<BGCloud>>& clouds() const { return _clouds; }
    const std::vector<std::unique_ptr<BGMonster>>& monsters() const { return _monsters; }
    const std::vector<std::unique_ptr<MonsterBit>>& monsterBits() const { return _monsterBits; }
    const GroundTileView& groundTiles() const { return *_groundTileView; }
    const qw::QWSprite& playAreaBack() const { return *_playAreaBackSprite; }

private:
    void makeDisplayLayer(qw::QWTilesheet& tileSheet);
    void addClouds();
    void addMonsters();
    void addMonsterBits(const LevelData& levelData);
    void removeMonsterBits();
    void addPlayAreaBack(const LevelData& levelData);
    void removePlayAreaBack();

    qw::QWTilesheet* _tileSheet;
    std::unique_ptr<platform::Sprite> _renderSprite;
    std::unique_ptr<qw::DrawTilesLayer> _displayLayer;
    std::vector<std::unique_ptr<BGCloud>> _clouds;
    std::unique_ptr<qw::QWSprite> _playAreaBackSprite;
    std::vector<std::unique_ptr<BGMonster>> _monsters;
    std::vector<std::unique_ptr<MonsterBit>> _monsterBits;
    std::unique_ptr<qw::QWSprite> _playAreaTextureSprite;
    std::unique_ptr<GroundTileView> _groundTileView;
    std::unique_ptr<platform::Sprite> _renderSprite2;
    std::unique_ptr<qw::DrawTilesLayer> _displayLayer2;
    double _monsterBreathTimer = 0;
    platform::Connection _resizeConnection;
    bool _destroyed = false;
};

}  // namespace game
