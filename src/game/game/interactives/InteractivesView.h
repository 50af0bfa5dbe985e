#pragma once
// The pieces view: one animated sprite per active cell, the carried piece, the character and
// the ambient particles, all tiles of one layer drawn in one call. Rows are drawn top to bottom
// with the character between them; arrows and the pill lie at the bottom, the carried piece on top.
#include <memory>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Signal.h"

namespace platform {
class Sprite;
}
namespace qw {
class QWTilesheet;
class DrawTilesLayer;
class TileSheetAnimationLibrary;
}  // namespace qw

namespace game {

class SignalBox;
class LevelData;
class CharacterData;
class CursorData;
class TileInfo;
class InteractiveSprite;
class CollectableSprite;
class Cage;
class CharacterView;
class ParticleView;
struct TilePlacedInfo;

class InteractivesView {
public:
    static constexpr const char* NAMES_FILE = "spritesheets/InteractiveAnimationNames.txt";
    static constexpr double CARRIED_ALPHA = 0.5;
    static constexpr double BLOCKED_ALPHA = 0.5;
    static constexpr int TOP = 99;  // a depth past the end of any level's list: the top
    // The animations the tile sprites ask for; a names file or sheet without one is refused.
    static const std::vector<std::string>& requiredAnimations();
    static const std::vector<std::string>& playOnceAnimations();

    InteractivesView(SignalBox& signalBox, LevelData& levelData, CharacterData& characterData,
                     qw::QWTilesheet& tileSheet, CursorData& cursorData);
    virtual ~InteractivesView();
    InteractivesView(const InteractivesView&) = delete;
    InteractivesView& operator=(const InteractivesView&) = delete;

    // Names joined by ",": line ends and blanks around each name are dropped, empty names skipped.
    static std::vector<std::string> splitNames(const std::string& text);

    virtual void update(double gridStartX, double gridStartY, double seconds);
    virtual void render(double posScale, double sizeScale);
    virtual void newLevel(LevelData& levelData);
    virtual void onScreenResize();
    virtual void destroy();
    virtual InteractiveSprite* getTile(int x, int y) const;

    // Inspection for tests and the benchmark.
    qw::DrawTilesLayer& layer() { return *_displayLayer; }
    CharacterView& characterView() { return *_characterView; }
    const std::vector<std::unique_ptr<InteractiveSprite>>& sprites() const { return _interactiveSprites; }
    const CollectableSprite* carried() const { return _carriedTileView; }
    ParticleView& particles() { return *_particles; }
    platform::Sprite& renderSprite() { return *_renderSprite; }

private:
    void makeDisplayLayer(qw::QWTilesheet& tileSheet);
    void addAnimations();
    void addInteractives(LevelData& levelData);
    void addInteractive(const TileInfo& tile, int x, int y, LevelData& levelData);
    void checkBlocked(InteractiveSprite& sprite, int dx, int dy, const LevelData& levelData);
    void addCharacter(LevelData& levelData, CharacterData& characterData);
    void addEventHandling();
    void removeSprites();
    void onGameStart();
    void onCharacterDepthChange(int change);
    void onSwitchActivate(int x, int y);
    void onTilePickUp(platform::Point cell, bool dragging);
    void onTilePlace(platform::Point cell, const TilePlacedInfo& info);

    std::unique_ptr<qw::TileSheetAnimationLibrary> _animationLibrary;
    qw::QWTilesheet* _tileSheet;
    std::unique_ptr<platform::Sprite> _renderSprite;
    std::unique_ptr<qw::DrawTilesLayer> _displayLayer;
    std::vector<std::unique_ptr<InteractiveSprite>> _interactiveSprites;
    std::unique_ptr<CharacterView> _characterView;
    CollectableSprite* _carriedTileView = nullptr;
    SignalBox* _signalBox;
    std::vector<Cage*> _cages;
    CharacterData* _characterData;
    std::unique_ptr<ParticleView> _particles;
    bool _dragging = false;
    CursorData* _cursorData;
    std::vector<platform::Connection> _connections;
    bool _destroyed = false;
};

}  // namespace game
