/*
 * Shows the holes of a level. Each cell with the letter H gets a mouth sprite whose animation,
 * mirroring and rotation come from its variant character. The sprites share one display layer,
 * which draws into a render sprite attached to the root layers. A new level replaces the mouths
 * but keeps the layer and the animation library.
 */
#include "game/game/level/hole/HoleView.h"

#include <algorithm>
#include <cctype>
#include <numbers>
#include <stdexcept>

#include "framework/display/RootLayers.h"
#include "framework/display/animation/TileSheetAnimationLibrary.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "game/game/interactives/InteractivesView.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/TileInfo.h"
#include "platform/Assets.h"
#include "platform/Sprite.h"
#include "platform/Trace.h"

namespace game {

namespace {
constexpr double QUARTER = std::numbers::pi / 2;
}

// Picks the mouth for a variant in two passes: exact upper-case matches, then a table on the
// upper-cased text. So "B" gives E2, whereas "b" misses the first pass and gives A, both mirrored
// in x and turned a quarter.
HoleView::MouthChoice HoleView::chooseMouth(const std::string& variant) {
    // Exact first: the upper-case letters of this table win over the lower-case rows below.
    if (variant == "A") return {"A2"};
    if (variant == "C") return {"C2"};
    if (variant == "B") return {"E2", true, false, QUARTER};
    if (variant == "F") return {"A2", true, false, QUARTER};
    if (variant == "E") return {"E2"};
    std::string up = variant;
    // The unsigned char parameter matters: toupper is undefined for negative char values. Digits
    // pass through unchanged.
    std::transform(up.begin(), up.end(), up.begin(), [](unsigned char c) { return std::toupper(c); });
    // Variants 2, 3 and 5 reuse mouth 4 in other orientations, so one drawing serves several
    // shapes.
    if (up == "2") return {"4", true, false, 0};
    if (up == "3") return {"4", false, true, -QUARTER};
    if (up == "5") return {"4", false, false, QUARTER};
    if (up == "6") return {"7", false, false, QUARTER};
    if (up == "9") return {"H_1", true, false, QUARTER};
    if (up == "B") return {"A", true, false, QUARTER};
    if (up == "C") return {"H_1"};
    if (up == "F") return {"D", true, false, QUARTER};
    if (up == "J") return {"H", true, false, QUARTER};
    if (up == "V") return {"X", true, false, QUARTER};
    if (up == "X") return {"W", false, false, QUARTER};
    if (up == "Y") return {"X"};
    // Other variants name their mouth directly; a name the library lacks is replaced by the
    // fallback in addHole.
    return {up};
}

// The order matters: adding holes needs both the display layer and the animation library.
HoleView::HoleView(LevelData& levelData, qw::QWTilesheet& tileSheet) : _tileSheet(&tileSheet) {
    makeDisplayLayer(tileSheet);
    addAnimations();
    addHoles(levelData);
}

HoleView::~HoleView() { destroy(); }

void HoleView::makeDisplayLayer(qw::QWTilesheet& tileSheet) {
    _renderSprite = std::make_unique<platform::Sprite>();
    _renderSprite->name = "holes";
    qw::RootLayers::add(*_renderSprite, qw::RootSlot::Holes);
    _displayLayer = std::make_unique<qw::DrawTilesLayer>(*_renderSprite, tileSheet, true,
                                                         qw::DrawTilesLayer::FLAGS_TRANSFORM_ALPHA);
}

void HoleView::addAnimations() {
    const std::vector<std::string> names = InteractivesView::splitNames(platform::Assets::getText(NAMES_FILE));
    _animationLibrary = std::make_unique<qw::TileSheetAnimationLibrary>(names, *_tileSheet, "Mouth ", "_0");
    const qw::TileSheetAnimation* fallback = _animationLibrary->getAnimation(FALLBACK);
    // Checked once here because addHole dereferences the fallback without testing it again.
    if (fallback == nullptr || fallback->get_length() == 0)
        throw std::runtime_error(std::string(NAMES_FILE) + ": missing animation \"" + FALLBACK + "\"");
}

void HoleView::addHoles(LevelData& levelData) {
    _holeSprites.clear();
    for (int y = 0; y < levelData.gridHeight; ++y)
        for (int x = 0; x < levelData.gridWidth; ++x) {
            const TileInfo* tile = levelData.getTile(x, y);
            // A hole cell without a variant is passed on as an empty text.
            if (tile != nullptr && tile->tileName == "H") addHole(tile->tileVariant.value_or(""), x, y);
        }
}

void HoleView::addHole(const std::string& variant, int gridX, int gridY) {
    const MouthChoice choice = chooseMouth(variant);
    qw::TileSheetAnimation* animation = _animationLibrary->getAnimation(choice.mouth);
    // An animation without frames counts as missing too, so each hole still gets a mouth.
    if (animation == nullptr || animation->get_length() == 0) animation = _animationLibrary->getAnimation(FALLBACK);
    _holeSprites.push_back(std::make_unique<HoleTileSprite>(*animation, *_displayLayer, choice.mirrorX, choice.mirrorY,
                                                            choice.rotation, gridX, gridY));
}

void HoleView::update(double gridStartX, double gridStartY, double seconds) {
    for (auto& mouth : _holeSprites) {
        // The animation advances by the elapsed time first, then the mouth is placed at the
        // current grid origin.
        mouth->updateAnimation(seconds);
        mouth->update(gridStartX, gridStartY);
    }
}

void HoleView::render(double posScale, double sizeScale) {
    // The previous frame's drawing is cleared first, otherwise the mouths would be drawn on top of
    // it.
    _renderSprite->graphics().clear();
    _displayLayer->render(posScale, sizeScale);
}

void HoleView::removeHoles() {
    // Each sprite is destroyed while the display layer it was built on still exists; clearing the
    // list then frees the objects.
    for (auto& mouth : _holeSprites) mouth->destroy();
    _holeSprites.clear();
}

void HoleView::newLevel(LevelData& levelData) {
    removeHoles();
    addHoles(levelData);
}

void HoleView::destroy() {
    // The destructor calls this as well, so an explicit earlier call must make the second one do
    // nothing.
    if (_destroyed) return;
    _destroyed = true;
    platform::trace("destroy()");
    // Teardown runs from user to used: mouths, then their layer, then the render sprite the layer
    // draws into. Rendering is not possible afterwards, as both pointers are null.
    removeHoles();
    if (_displayLayer) _displayLayer->destroy();
    _displayLayer.reset();
    _tileSheet = nullptr;
    // Detached from the root layers before it is freed, so they are not left holding a dead
    // sprite.
    if (_renderSprite) qw::RootLayers::remove(*_renderSprite);
    _renderSprite.reset();
}

}  // namespace game
