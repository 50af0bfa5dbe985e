/*
 * Turns a level's tile letters into sprites on one shared tile layer and keeps them in step with
 * the game's signals. Construction makes the layer, the animations, the pieces, the particles and
 * the character in that order, and connects the signals last. After that the signal handlers
 * change state, alpha and depth, update() advances the animations and places the sprites, and
 * render() redraws the layer. _interactiveSprites owns the pieces, while _cages and
 * _carriedTileView merely point into it and must be emptied with it. newLevel() replaces pieces
 * and particles but keeps the layer, the animation library, the character view and the
 * connections.
 */
#include "game/game/interactives/InteractivesView.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/RootLayers.h"
#include "framework/display/animation/TileSheetAnimationLibrary.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "game/game/SignalBox.h"
#include "game/game/input/CursorData.h"
#include "game/game/interactives/ParticleView.h"
#include "game/game/interactives/TilePlacedInfo.h"
#include "game/game/interactives/character/CharacterData.h"
#include "game/game/interactives/character/CharacterView.h"
#include "game/game/interactives/types/Cage.h"
#include "game/game/interactives/types/ChainedPill.h"
#include "game/game/interactives/types/ClickSwitch.h"
#include "game/game/interactives/types/DownArrow.h"
#include "game/game/interactives/types/DownStaticArrow.h"
#include "game/game/interactives/types/ExitSprite.h"
#include "game/game/interactives/types/HoleTentacleSprite.h"
#include "game/game/interactives/types/LeftArrow.h"
#include "game/game/interactives/types/LeftStaticArrow.h"
#include "game/game/interactives/types/PowerPill.h"
#include "game/game/interactives/types/PressurePadSprite.h"
#include "game/game/interactives/types/RightArrow.h"
#include "game/game/interactives/types/RightStaticArrow.h"
#include "game/game/interactives/types/TeleportSprite1.h"
#include "game/game/interactives/types/TeleportSprite2.h"
#include "game/game/interactives/types/TimerSwitch.h"
#include "game/game/interactives/types/UpArrow.h"
#include "game/game/interactives/types/UpStaticArrow.h"
#include "game/game/level/LevelData.h"
#include "game/game/level/TileInfo.h"
#include "platform/Assets.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace game {

const std::vector<std::string>& InteractivesView::requiredAnimations() {
    static const std::vector<std::string> names = {
        "Arrow_U_0", "Arrow_D_0", "Arrow_L_0", "PowerPill 2", "Arrow_SU", "Arrow_SD", "Arrow_SL", "Arrow_SR",
        "PowerPill Locked_", "Teleport 2", "GlubBabe Final_", "Switch_", "Switch wait", "Switch Pressed",
        "Switch Monster_", "Switch Monster head", "Switch Monster Pressed", "Timer Monster_", "Timer Monster Bubble",
        "Tentacle Out", "Tentacle In", "Tentacle Extend", "Sticky Tentacles Up 2", "Sticky Tentacles Down 2",
        "Sticky Tentacles Up_", "Sticky Tentacles Down_", "Sticky Tentacles Transition 2",
        "Sticky Tentacles Transition_"};
    return names;
}

// Each name here must also stand in requiredAnimations(): addAnimations() dereferences the lookup
// of these names without a null check, relying on the earlier check of the required ones.
const std::vector<std::string>& InteractivesView::playOnceAnimations() {
    static const std::vector<std::string> names = {"Switch Monster Pressed", "Tentacle Extend",
                                                   "Sticky Tentacles Transition_", "Sticky Tentacles Transition 2",
                                                   "Switch Pressed"};
    return names;
}

// Cuts at each comma, then trims both ends of the piece. For example " A ,,B" followed by a line
// end gives "A" and "B".
std::vector<std::string> InteractivesView::splitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // With <= a text that ends in a comma gets one last pass over an empty piece, which is then
    // skipped. When no comma is left, end is the text's size, so start moves past it and the loop
    // stops.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string name = text.substr(start, end - start);
        // The parameter is unsigned char because std::isspace is undefined for negative values,
        // which a plain char can hold.
        const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
        while (!name.empty() && blank(name.back())) name.pop_back();
        std::size_t first = 0;
        while (first < name.size() && blank(name[first])) ++first;
        name.erase(0, first);
        if (!name.empty()) names.push_back(name);
        start = end + 1;
    }
    return names;
}

InteractivesView::InteractivesView(SignalBox& signalBox, LevelData& levelData, CharacterData& characterData,
                                   qw::QWTilesheet& tileSheet, CursorData& cursorData)
    : _tileSheet(&tileSheet), _signalBox(&signalBox), _characterData(&characterData), _cursorData(&cursorData) {
    // The order matters: the pieces need both the layer and the library, and addCharacter() ends
    // by adjusting the cages, so those must exist by then. Signals are connected last, so no
    // handler runs on a half-built view.
    makeDisplayLayer(tileSheet);
    addAnimations();
    addInteractives(levelData);
    _particles = std::make_unique<ParticleView>(*_displayLayer);
    addCharacter(levelData, characterData);
    addEventHandling();
}

// Does nothing more if destroy() was already called, since that method guards itself with
// _destroyed.
InteractivesView::~InteractivesView() { destroy(); }

void InteractivesView::makeDisplayLayer(qw::QWTilesheet& tileSheet) {
    _renderSprite = std::make_unique<platform::Sprite>();
    _renderSprite->name = "pieces";
    qw::RootLayers::add(*_renderSprite, qw::RootSlot::Pieces);
    _displayLayer = std::make_unique<qw::DrawTilesLayer>(*_renderSprite, tileSheet, true,
                                                         qw::DrawTilesLayer::FLAGS_TRANSFORM_ALPHA);
}

void InteractivesView::addAnimations() {
    const std::vector<std::string> names = splitNames(platform::Assets::getText(NAMES_FILE));
    _animationLibrary = std::make_unique<qw::TileSheetAnimationLibrary>(names, *_tileSheet);
    // Missing names are gathered before throwing, so one error lists them all. An animation that
    // exists but has no frames counts as missing too.
    std::string missing;
    for (const std::string& name : requiredAnimations()) {
        const qw::TileSheetAnimation* a = _animationLibrary->getAnimation(name);
        if (a == nullptr || a->get_length() == 0) missing += (missing.empty() ? "" : ", ") + ("\"" + name + "\"");
    }
    if (!missing.empty()) throw std::runtime_error(std::string(NAMES_FILE) + ": missing animation " + missing);
    for (const std::string& name : playOnceAnimations()) _animationLibrary->getAnimation(name)->setLooping(false);
}

// Works in two passes: the first creates the sprites row by row, the second sends the arrows to
// the bottom once the whole list is on the layer.
void InteractivesView::addInteractives(LevelData& levelData) {
    _interactiveSprites.clear();
    _cages.clear();
    for (int y = 0; y < levelData.gridHeight; ++y)
        for (int x = 0; x < levelData.gridWidth; ++x) {
            const TileInfo* tile = levelData.getTile(x, y);
            // Cells without a tile and those named H, E or B get no sprite, so getTile() returns
            // null for them.
            if (tile == nullptr || tile->tileName == "H" || tile->tileName == "E" || tile->tileName == "B") continue;
            addInteractive(*tile, x, y, levelData);
        }
    for (int y = 0; y < levelData.gridHeight; ++y)
        for (int x = 0; x < levelData.gridWidth; ++x) {
            const TileInfo* tile = levelData.getTile(x, y);
            if (tile == nullptr || !LevelData::isArrow(tile->tileName)) continue;
            // Depth 0 is the bottom of the layer. Doing this during the first pass would mix the
            // reordering with sprites still being added.
            if (InteractiveSprite* sprite = getTile(x, y)) _displayLayer->setDepth(*sprite->getDisplayable(), 0);
        }
}

// Picks the sprite class from the tile's letter, ignoring case. A letter that matches no branch
// ends in the final else and becomes an ExitSprite, just as X does.
void InteractivesView::addInteractive(const TileInfo& tile, int x, int y, LevelData& levelData) {
    qw::TileSheetAnimationLibrary& lib = *_animationLibrary;
    qw::DrawTilesLayer& layer = *_displayLayer;
    std::string letter = tile.tileName;
    std::transform(letter.begin(), letter.end(), letter.begin(), [](unsigned char c) { return std::toupper(c); });
    std::unique_ptr<InteractiveSprite> sprite;
    // The step from an arrow's cell to the cell it points at, with y growing downwards. Only U, D,
    // L and R set it; the static arrows leave it at 0, 0 and so skip the blocked check.
    int dx = 0, dy = 0;
    if (letter == "S") sprite = std::make_unique<PowerPill>(lib, layer, x, y);
    else if (letter == "V") sprite = std::make_unique<ChainedPill>(lib, layer, x, y);
    else if (letter == "N") sprite = std::make_unique<RightStaticArrow>(lib, layer, x, y);
    else if (letter == "O") sprite = std::make_unique<LeftStaticArrow>(lib, layer, x, y);
    else if (letter == "P") sprite = std::make_unique<UpStaticArrow>(lib, layer, x, y);
    else if (letter == "Q") sprite = std::make_unique<DownStaticArrow>(lib, layer, x, y);
    else if (letter == "U") sprite = std::make_unique<UpArrow>(lib, layer, x, y), dy = -1;
    else if (letter == "D") sprite = std::make_unique<DownArrow>(lib, layer, x, y), dy = 1;
    else if (letter == "L") sprite = std::make_unique<LeftArrow>(lib, layer, x, y), dx = -1;
    else if (letter == "R") sprite = std::make_unique<RightArrow>(lib, layer, x, y), dx = 1;
    else if (letter == "J") sprite = std::make_unique<HoleTentacleSprite>(lib, layer, x, y, true);
    else if (letter == "K") sprite = std::make_unique<HoleTentacleSprite>(lib, layer, x, y, false);
    else if (letter == "M") sprite = std::make_unique<PressurePadSprite>(lib, layer, x, y);
    else if (letter == "X") sprite = std::make_unique<ExitSprite>(lib, layer, x, y);
    else if (letter == "W") sprite = std::make_unique<TeleportSprite1>(lib, layer, x, y);
    else if (letter == "Y") sprite = std::make_unique<TeleportSprite2>(lib, layer, x, y);
    else if (letter == "G") sprite = std::make_unique<ClickSwitch>(lib, layer, x, y);
    else if (letter == "I") {
        auto cage = std::make_unique<Cage>(lib, layer, x, y, true);
        // The plain pointer is taken before ownership moves on. It stays valid while
        // _interactiveSprites grows, because the cage itself lives on the heap and only its
        // unique_ptr is moved.
        _cages.push_back(cage.get());
        sprite = std::move(cage);
    } else if (letter == "T") sprite = std::make_unique<TimerSwitch>(lib, layer, x, y, tile.duration);
    else sprite = std::make_unique<ExitSprite>(lib, layer, x, y);
    if (dx != 0 || dy != 0) checkBlocked(*sprite, dx, dy, levelData);
    _interactiveSprites.push_back(std::move(sprite));
}

// A cell beyond the grid counts as impassable, so an arrow on the border is faded, never read past.
void InteractivesView::checkBlocked(InteractiveSprite& sprite, int dx, int dy, const LevelData& levelData) {
    // An UpArrow at (3, 0) looks at (3, -1). No tile there means not passable, so its alpha
    // becomes 0.5.
    const TileInfo* next = levelData.getTile(sprite.gridX + dx, sprite.gridY + dy);
    const bool passable = next != nullptr && next->tileType != nullptr && next->tileType->isPassable;
    sprite.local().alpha = passable ? 1.0 : BLOCKED_ALPHA;
}

void InteractivesView::addCharacter(LevelData& levelData, CharacterData& characterData) {
    _characterView = std::make_unique<CharacterView>(*_tileSheet, *_displayLayer, characterData, levelData, *_signalBox);
    // A change of 0 gives the cages in the character's row their starting front depth.
    onCharacterDepthChange(0);
}

// Four different switch signals share one handler, since all of them carry just the cell to
// switch. The lambdas capture this, so the connections are stored for destroy() to drop before
// anything they use is gone.
void InteractivesView::addEventHandling() {
    SignalBox& box = *_signalBox;
    _connections.push_back(box.switchedATile.connect([this](int x, int y) { onSwitchActivate(x, y); }));
    _connections.push_back(box.activatedASwitch.connect([this](int x, int y) { onSwitchActivate(x, y); }));
    _connections.push_back(box.timerActivated.connect([this](int x, int y) { onSwitchActivate(x, y); }));
    _connections.push_back(box.activatedAFloorSwitch.connect([this](int x, int y) { onSwitchActivate(x, y); }));
    _connections.push_back(box.pickedUpTile.connect([this](platform::Point p, bool dragging) { onTilePickUp(p, dragging); }));
    _connections.push_back(box.placedTile.connect([this](platform::Point p, TilePlacedInfo i) { onTilePlace(p, i); }));
    _connections.push_back(box.characterDepthChanged.connect([this](int change) { onCharacterDepthChange(change); }));
    _connections.push_back(box.startedGame.connect([this] { onGameStart(); }));
}

void InteractivesView::onGameStart() { _characterView->wakeCharacter(); }

// A linear search by the cell each sprite holds now, not the one it started on. If two sprites
// hold the same cell, the one created first is returned.
InteractiveSprite* InteractivesView::getTile(int x, int y) const {
    for (const auto& s : _interactiveSprites)
        if (s->gridX == x && s->gridY == y) return s.get();
    return nullptr;
}

void InteractivesView::onSwitchActivate(int x, int y) {
    // The base class's switchState() is empty, so a piece that doesn't override it ignores the
    // signal, as does an empty cell.
    if (InteractiveSprite* sprite = getTile(x, y)) sprite->switchState();
}

void InteractivesView::onTilePickUp(platform::Point cell, bool dragging) {
    // dynamic_cast gives null both for an empty cell and for a piece that is not a
    // CollectableSprite, so either case leaves the carried piece as it was.
    auto* piece = dynamic_cast<CollectableSprite*>(getTile(static_cast<int>(cell.x), static_cast<int>(cell.y)));
    if (piece == nullptr) return;
    _dragging = dragging;
    _carriedTileView = piece;
    piece->pickup();
    piece->updatePosition();
    piece->local().alpha = CARRIED_ALPHA;
    _displayLayer->setDepth(*piece->getDisplayable(), TOP);
}

void InteractivesView::onTilePlace(platform::Point cell, const TilePlacedInfo& info) {
    CollectableSprite* piece = _carriedTileView;
    if (piece == nullptr) return;
    // After a failed placement the piece is put down on the cell it still holds in gridX and
    // gridY, not on the cell of the signal.
    if (info.successful)
        piece->putDown(static_cast<int>(cell.x), static_cast<int>(cell.y), cell);
    else
        piece->putDown(piece->gridX, piece->gridY, cell);
    _displayLayer->setDepth(*piece->getDisplayable(), 0);
    // Replaces the alpha set at pickup: an arrow facing a blocked cell stays at 0.5, otherwise the
    // piece is opaque again.
    piece->local().alpha = info.blocked ? BLOCKED_ALPHA : 1.0;
    // From here update() no longer moves the piece with the cursor or the mouse.
    _carriedTileView = nullptr;
}

// Updates the character's depth first, because the cages are then given its topPartDepth. With the
// character in row 2, a change of -1 or 0 touches the cages in row 2 and a change of 1 those in
// row 3; other values touch none.
void InteractivesView::onCharacterDepthChange(int change) {
    _characterView->updateDepth(change);
    const int row = _characterData->gridY;
    for (Cage* cage : _cages)
        if ((cage->gridY == row && (change == -1 || change == 0)) || (cage->gridY == row + 1 && change == 1))
            cage->setFrontTentacleDepth(_characterView->topPartDepth);
}

void InteractivesView::update(double gridStartX, double gridStartY, double seconds) {
    for (auto& s : _interactiveSprites) {
        s->updateAnimation(seconds);
        s->update(gridStartX, gridStartY);
    }
    // This must follow the loop above, which has just set the carried piece to its own grid cell;
    // here that position is overwritten and composed again.
    if (_carriedTileView != nullptr) {
        qw::PositionInfo& p = _carriedTileView->local();
        const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
        const platform::Stage* stage = platform::Stage::current();
        if (_dragging && screen != nullptr && stage != nullptr) {
            // Dividing by scaleRatio turns stage coordinates into design units: a mouse at 300
            // with a ratio of 0.5 gives 600. The grid start isn't added, as the mouse position
            // isn't relative to the grid.
            p.x = stage->mouseX() / screen->scaleRatio;
            p.y = stage->mouseY() / screen->scaleRatio;
        } else {
            // Used when not dragging, and also when there is no screen info or stage. For cursor
            // cell (2, 1) the offsets are 375 and 210, so the piece sits 15 units above the cell's
            // centre at 225.
            p.x = (_cursorData->gridX + 0.5) * InteractiveSprite::CELL + gridStartX;
            p.y = (_cursorData->gridY + 0.4) * InteractiveSprite::CELL + gridStartY;
        }
        _carriedTileView->updatePosition();
    }
    _characterView->updateAnimation(seconds);
    _characterView->update(gridStartX, gridStartY);
    _particles->update(seconds);
}

void InteractivesView::render(double posScale, double sizeScale) {
    // Clears the previous drawing first, so that each call shows only the current positions.
    _renderSprite->graphics().clear();
    _displayLayer->render(posScale, sizeScale);
}

// The plain pointers are dropped before their owners in _interactiveSprites, so none is left
// pointing at a freed sprite. This also ends any carry in progress.
void InteractivesView::removeSprites() {
    _carriedTileView = nullptr;
    _cages.clear();
    for (auto& s : _interactiveSprites) s->destroy();
    _interactiveSprites.clear();
}

// Old sprites leave the layer before new ones are added to it. The depth update comes last because
// it needs both the restarted character and the new cages.
void InteractivesView::newLevel(LevelData& levelData) {
    removeSprites();
    // Called explicitly because the assignment below builds the new ParticleView before it frees
    // the old one.
    _particles->destroy();
    addInteractives(levelData);
    _characterView->restartCharacter(levelData);
    _particles = std::make_unique<ParticleView>(*_displayLayer);
    onCharacterDepthChange(0);
}

void InteractivesView::onScreenResize() { _particles->onScreenResize(); }

// Sprites go before the layer they are drawn on, the character with them.
void InteractivesView::destroy() {
    // The flag lets an owner call destroy() early and the destructor call it again without harm.
    if (_destroyed) return;
    _destroyed = true;
    // Signals are cut first, so no handler can reach a sprite or view that is being torn down.
    _connections.clear();
    removeSprites();
    if (_particles) _particles->destroy();
    if (_characterView) _characterView->destroy();
    _characterView.reset();
    _particles.reset();
    _characterData = nullptr;
    if (_displayLayer) _displayLayer->destroy();
    _displayLayer.reset();
    _tileSheet = nullptr;
    // The sprite was added to the root layers by reference, so it is taken out before it is freed.
    if (_renderSprite) qw::RootLayers::remove(*_renderSprite);
    _renderSprite.reset();
}

}  // namespace game
