#include "game/TestCard.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "framework/application/QWApplicationInfo.h"
#include "framework/device/screen/QWScreenInfo.h"
#include "framework/time/UpdateTime.h"
#include "game/ContentOffset.h"
#include "game/ViewMask.h"
#include "platform/Assets.h"
#include "platform/Graphics.h"
#include "platform/Stage.h"

namespace game {

namespace {
constexpr int TILE_PIXELS = 64;             // source size of one tile
constexpr int TILE_COUNT = 5;
constexpr double TILE_DESIGN = 300;         // drawn size of one tile, design units
constexpr double TILE_GAP = 60;             // design units between tiles
constexpr double TILE_ROW_Y = 700;          // design units, centre of the row
constexpr double LABEL_Y = 1100;            // design units, top of the label
constexpr double LABEL_SIZE = 110;          // design units
constexpr const char* LABEL_FONT = "fonts/Comfortaa-Bold.ttf";
constexpr double SPIN_SPEED = std::numbers::pi / 2;  // radians per second
constexpr std::uint32_t COLOURS[TILE_COUNT] = {0xFFE8C547, 0xFF4FB286, 0xFF3C6FD8, 0xFFE2711D, 0xFFF2F2F2};

// Each tile: a coloured square with a dark frame and a diagonal stripe, so that turning shows.
std::shared_ptr<platform::BitmapData> paintTiles() {
    auto image = std::make_shared<platform::BitmapData>(TILE_PIXELS * TILE_COUNT, TILE_PIXELS, true, 0);
    for (int t = 0; t < TILE_COUNT; ++t) {
        const int left = t * TILE_PIXELS;
        image->fillRect(left, 0, TILE_PIXELS, TILE_PIXELS, 0xFF202020);
        image->fillRect(left + 4, 4, TILE_PIXELS - 8, TILE_PIXELS - 8, COLOURS[t]);
        for (int i = 8; i < TILE_PIXELS - 8; ++i) image->fillRect(left + i, i - 2, 3, 5, 0xFF202020);
    }
    return image;
}
}  // namespace

TestCard::TestCard() {
    platform::DisplayObjectContainer& root = platform::Stage::current()->root();
    _canvas = std::make_unique<platform::Sprite>();
    root.addChild(_canvas.get());
    _sheet = std::make_unique<platform::Tilesheet>(paintTiles());
    for (int t = 0; t < TILE_COUNT; ++t)
        _sheet->addTileRect(platform::Rectangle(t * TILE_PIXELS, 0, TILE_PIXELS, TILE_PIXELS),
                            platform::Point(TILE_PIXELS / 2.0, TILE_PIXELS / 2.0));

    _label = std::make_unique<platform::TextField>();
    _label->selectable = false;
    if (platform::Assets::exists(LABEL_FONT)) {
        platform::TextFormat face;
        face.font = platform::Font::registerFont(LABEL_FONT);
        _label->setDefaultTextFormat(face);
    }
    std::string version;
    if (const qw::QWApplicationInfo* info = qw::QWApplicationInfo::access()) version = info->applicationVersion;
    version.erase(std::remove(version.begin(), version.end(), '\n'), version.end());
    _label->setText("Murkwiggle " + version);
    root.addChild(_label.get());

    _contentOffset = std::make_unique<ContentOffset>();
    _viewMask = std::make_unique<ViewMask>();
    qw::QWScreenInfo::access()->screenResized.add([this] { layout(); }, this);
    layout();
}

TestCard::~TestCard() {
    if (qw::QWScreenInfo* screen = qw::QWScreenInfo::access()) screen->screenResized.remove(this);
}

void TestCard::update() {
    _angle = std::fmod(_angle + SPIN_SPEED * qw::UpdateTime::seconds(), 2 * std::numbers::pi);
    layout();
}

void TestCard::layout() {
    const double ratio = qw::QWScreenInfo::access()->scaleRatio;
    const ContentOffset& band = *ContentOffset::access();
    const double centreX = band.offsetX + band.contentWidth / 2;

    platform::Graphics& g = _canvas->graphics();
    g.clear();

    const double rowWidth = TILE_COUNT * TILE_DESIGN + (TILE_COUNT - 1) * TILE_GAP;
    const double scale = TILE_DESIGN / TILE_PIXELS * ratio;
    std::vector<float> data;
    for (int t = 0; t < TILE_COUNT; ++t) {
        const double x = centreX - rowWidth / 2 + TILE_DESIGN / 2 + t * (TILE_DESIGN + TILE_GAP);
        const double rotation = t == TILE_COUNT / 2 ? _angle : 0;
        data.insert(data.end(), {static_cast<float>(x * ratio), static_cast<float>(TILE_ROW_Y * ratio),
                                 static_cast<float>(t), static_cast<float>(scale), static_cast<float>(rotation)});
    }
    _sheet->drawTiles(g, data, true, platform::Graphics::TILE_SCALE | platform::Graphics::TILE_ROTATION);

    platform::TextFormat format;
    format.size = LABEL_SIZE * ratio;
    format.color = 0xFFFFFF;
    format.align = "center";
    _label->setDefaultTextFormat(format);
    _label->setWidth(band.contentWidth * ratio);
    _label->setHeight(LABEL_SIZE * 1.6 * ratio);
    _label->x = band.offsetX * ratio;
    _label->y = LABEL_Y * ratio;
}

}  // namespace game
