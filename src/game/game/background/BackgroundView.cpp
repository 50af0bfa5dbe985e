/*
 * Draws what lies behind a level on two layers: the ground tiles on one, and the clouds, monsters,
 * monster bits and play-area pictures on the other. Construction makes the layers, fills them and
 * ends in `onScreenResize`, which places what depends on the screen size. After that `update`
 * moves things and `render` draws them. Clouds and monsters last as long as the view, while
 * `restart` rebuilds the parts that belong to a level.
 */
#include "game/game/background/BackgroundView.h"

#include <cmath>

#include "framework/application/QWApplicationInfo.h"
#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/RootLayers.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "game/ContentOffset.h"
#include "game/game/Random01.h"
#include "game/game/level/CurrentLevel.h"
#include "game/game/level/LevelData.h"
#include "platform/Sprite.h"
#include "platform/Trace.h"

namespace game {

namespace {
// Where the clouds stand across the content band, in fifths of its width.
constexpr double CLOUD_COLUMNS[BackgroundView::CLOUDS] = {0.5, 4.5, 1.5, 3.5, 2.5, 4.5, 1.5};

platform::Rectangle logicalScreen() {
    // Falls back to a 2048 by 1536 screen when no screen information exists.
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    return screen != nullptr ? screen->localScreenRect : platform::Rectangle(0, 0, 2048, 1536);
}
}  // namespace

std::string BackgroundView::colourImageFor(int levelIndex) {
    // Ten levels share a colour: indexes 0 to 9 give "bg_color_01", and 23 gives 23 / 10 + 1 = 3,
    // so "bg_color_03".
    return "bg_color_0" + std::to_string(levelIndex / 10 + 1);
}

BackgroundView::BackgroundView(LevelData& levelData, qw::QWTilesheet& tileSheet) : _tileSheet(&tileSheet) {
    makeDisplayLayer(tileSheet);
    addClouds();
    addMonsters();
    addMonsterBits(levelData);
    addPlayAreaBack(levelData);
    if (qw::QWScreenInfo* screen = qw::QWScreenInfo::access())
        _resizeConnection = screen->screenResized.connect([this] { onScreenResize(); });
    // Must come after the clouds and the play area are built, because it uses their sprites
    // without a null test.
    onScreenResize();
}

BackgroundView::~BackgroundView() { destroy(); }

// The members ending in 2 belong to the ground tiles; those without a number carry everything
// else.
void BackgroundView::makeDisplayLayer(qw::QWTilesheet& tileSheet) {
    constexpr int flags = qw::DrawTilesLayer::FLAGS_TRANSFORM_ALPHA;
    _renderSprite2 = std::make_unique<platform::Sprite>();
    _renderSprite2->name = "ground";
    qw::RootLayers::add(*_renderSprite2, qw::RootSlot::Ground);
    _displayLayer2 = std::make_unique<qw::DrawTilesLayer>(*_renderSprite2, tileSheet, true, flags);
    _renderSprite = std::make_unique<platform::Sprite>();
    _renderSprite->name = "background";
    qw::RootLayers::add(*_renderSprite, qw::RootSlot::Background);
    _displayLayer = std::make_unique<qw::DrawTilesLayer>(*_renderSprite, tileSheet, true, flags);
}

void BackgroundView::addClouds() {
    _clouds.clear();
    // Every third cloud, starting with the first, is red and the others are green.
    for (int i = 0; i < CLOUDS; ++i) _clouds.push_back(std::make_unique<BGCloud>(*_displayLayer, i % 3 != 0));
}

void BackgroundView::addMonsters() {
    _monsters.clear();
    for (int i = 0; i < MONSTERS; ++i) _monsters.push_back(std::make_unique<BGMonster>(*_displayLayer));
}

void BackgroundView::addMonsterBits(const LevelData& levelData) {
    // Appends to the list, so `restart` has to empty it with `removeMonsterBits` first.
    for (const std::string& entry : levelData.monsterBitInfo) {
        _monsterBits.push_back(std::make_unique<MonsterBit>(*_displayLayer, entry));
        _monsterBits.back()->repositionToScreen();
    }
}

void BackgroundView::removeMonsterBits() {
    for (auto& bit : _monsterBits) bit->destroy();
    _monsterBits.clear();
}

void BackgroundView::addPlayAreaBack(const LevelData& levelData) {
    // The colour follows the global current level, not the level passed in, so that index must
    // already be up to date when a level is built or restarted.
    _playAreaBackSprite = std::make_unique<qw::QWSprite>(colourImageFor(CurrentLevel::get_index()), *_displayLayer);
    _playAreaTextureSprite = std::make_unique<qw::QWSprite>("bg_pattern_01", *_displayLayer);
    // The colour covers one cell less than the grid each way: 11 columns give 10 × 150 = 1500
    // units, divided by the picture's size to get the scale.
    _playAreaBackSprite->local().scaleX = (levelData.gridWidth - 1) * 150 / COLOUR_IMAGE_SIZE;
    _playAreaBackSprite->local().scaleY = (levelData.gridHeight - 1) * 150 / COLOUR_IMAGE_SIZE;
    _groundTileView = std::make_unique<GroundTileView>(*_displayLayer2, levelData);
}

void BackgroundView::removePlayAreaBack() {
    // The null tests let this run when the play area is already gone.
    if (_playAreaBackSprite) _playAreaBackSprite->destroy();
    if (_playAreaTextureSprite) _playAreaTextureSprite->destroy();
    if (_groundTileView) _groundTileView->destroy();
    _playAreaBackSprite.reset();
    _playAreaTextureSprite.reset();
    _groundTileView.reset();
}

void BackgroundView::onScreenResize() {
    // After `destroy` the play-area sprites are null, and the loop below would dereference them.
    if (_destroyed) return;
    const platform::Rectangle screen = logicalScreen();
    for (qw::QWSprite* s : {_playAreaBackSprite.get(), _playAreaTextureSprite.get()}) {
        s->local().x = screen.width / 2;
        s->local().y = screen.height / 2 + PLAY_AREA_DROP;
    }
    const ContentOffset* band = ContentOffset::access();
    // Without a content band the clouds spread over the whole screen width.
    const double offsetX = band != nullptr ? band->offsetX : 0;
    const double width = band != nullptr ? band->contentWidth : screen.width;
    const qw::QWApplicationInfo* info = qw::QWApplicationInfo::access();
    const double baseHeight = info != nullptr ? info->baseHeight : 1536;
    for (int i = 0; i < CLOUDS; ++i) {
        qw::PositionInfo& p = _clouds[static_cast<std::size_t>(i)]->local();
        // A band 2000 units wide has fifths of 400, so column 0.5 stands 200 units in and column
        // 4.5 stands 1800 in.
        p.x = offsetX + width / 5 * CLOUD_COLUMNS[i];
        // The rows are an eighth of the base height apart: at 1536 the first cloud is at 96 and
        // the next at 288.
        p.y = (i + 0.5) * baseHeight * 0.125;
        // Each cloud gets a fresh size from 1.25 up to just under 1.75, so sizes change on every
        // resize and restart.
        p.scaleX = p.scaleY = 1.25 + 0.5 * Random01::next();
    }
    for (auto& bit : _monsterBits) bit->repositionToScreen();
}

void BackgroundView::update(double gridStartX, double gridStartY, double seconds) {
    _playAreaBackSprite->updatePosition();
    _playAreaTextureSprite->updatePosition();
    _groundTileView->update(gridStartX, gridStartY);
    for (auto& cloud : _clouds) {
        // The position is composed before the turn is added, so the new angle shows from the next
        // update.
        cloud->updatePosition();
        cloud->local().rotation += CLOUD_TURN * seconds;
    }
    _monsterBreathTimer += seconds;
    // One shared sine keeps all the bits breathing together; a full breath takes 2π, about 6.3
    // seconds.
    const double breath = std::sin(_monsterBreathTimer);
    for (auto& bit : _monsterBits) {
        bit->updatePosition();
        bit->local().rotation += breath * BREATH_TURN;
        bit->local().scaleY = 1 + BREATH_SCALE * breath;
    }
    const platform::Rectangle screen = logicalScreen();
    for (auto& monster : _monsters) {
        monster->update();
        qw::PositionInfo& p = monster->local();
        p.x += monster->velX * seconds;
        p.y += monster->velY * seconds;
        const double m = BGMonster::WRAP_MARGIN;
        // A monster past 2248 on a 2048-wide screen reappears at -200. The comparisons are strict,
        // so a monster set exactly on one margin is not thrown back to the other by the next test.
        if (p.x > screen.width + m) p.x = -m;
        if (p.x < -m) p.x = screen.width + m;
        if (p.y > screen.height + m) p.y = -m;
        if (p.y < -m) p.y = screen.height + m;
    }
}

void BackgroundView::render(double posScale, double sizeScale, bool both) {
    _renderSprite->graphics().clear();
    _displayLayer->render(posScale, sizeScale);
    // With `both` false the ground layer keeps what it drew last.
    if (!both) return;
    _renderSprite2->graphics().clear();
    _displayLayer2->render(posScale, sizeScale);
}

void BackgroundView::restart(LevelData& levelData) {
    removeMonsterBits();
    addMonsterBits(levelData);
    removePlayAreaBack();
    addPlayAreaBack(levelData);
    _playAreaBackSprite->updatePosition();
    _playAreaTextureSprite->updatePosition();
    // The rebuilt play-area sprites get their place on the screen only here.
    onScreenResize();
}

void BackgroundView::newLevel(LevelData& levelData) { restart(levelData); }

void BackgroundView::destroy() {
    if (_destroyed) return;
    _destroyed = true;
    platform::trace("destroy()");
    // Disconnected first so that no resize reaches a half-dismantled view. The sprites then go
    // before their layers, and the layers before the root sprites they draw into.
    _resizeConnection.disconnect();
    removePlayAreaBack();
    for (auto& cloud : _clouds) cloud->destroy();
    _clouds.clear();
    for (auto& monster : _monsters) monster->destroy();
    _monsters.clear();
    removeMonsterBits();
    if (_displayLayer) _displayLayer->destroy();
    if (_displayLayer2) _displayLayer2->destroy();
    _displayLayer.reset();
    _displayLayer2.reset();
    _tileSheet = nullptr;
    if (_renderSprite2) qw::RootLayers::remove(*_renderSprite2);
    if (_renderSprite) qw::RootLayers::remove(*_renderSprite);
    _renderSprite2.reset();
    _renderSprite.reset();
}

}  // namespace game
