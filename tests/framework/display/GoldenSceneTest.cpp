// A small scene drawn headless and compared with a committed image.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "framework/display/DisplayTestSupport.h"
#include "framework/display/QWContainer.h"
#include "framework/display/QWSprite.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/text/QWBitmapFont.h"
#include "framework/text/QWBitmapTextField.h"
#include "platform/BitmapData.h"
#include "platform/Sprite.h"
#include "platform/render/RenderTarget.h"
#include "support/GoldenImage.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kTolerance = 3;  // per channel, 0..255

// One description feeds both the tile sheet and the bitmap font, so these rectangles must agree
// with what drawSheetImage paints. The one-character names are the glyphs the text below is drawn
// with.
const char* kAtlas =
    "<TextureAtlas>"
    "<SubTexture name=\"arrow\" x=\"0\" y=\"0\" width=\"16\" height=\"16\"/>"
    "<SubTexture name=\"square\" x=\"16\" y=\"0\" width=\"16\" height=\"16\"/>"
    "<SubTexture name=\"1\" x=\"0\" y=\"16\" width=\"6\" height=\"10\"/>"
    "<SubTexture name=\"2\" x=\"6\" y=\"16\" width=\"6\" height=\"10\"/>"
    "<SubTexture name=\"-\" x=\"12\" y=\"16\" width=\"6\" height=\"10\"/>"
    "</TextureAtlas>";

// Images with a clear orientation, so turns and mirrors show.
std::shared_ptr<platform::BitmapData> drawSheetImage() {
    // Colours are ARGB and the image starts with alpha 0, so whatever the shapes leave unpainted
    // stays see-through.
    auto image = std::make_shared<platform::BitmapData>(32, 32, true, 0x00000000);
    image->fillRect(0, 5, 10, 6, 0xFF3060FF);  // arrow shaft
    // Each column is 2 pixels shorter than the one before: at i = 0, x = 10 runs 12 pixels down
    // from y = 2; at i = 5, x = 15 runs 2 pixels from y = 7. All stay centred on y = 8, like the
    // shaft.
    for (int i = 0; i < 6; ++i) image->fillRect(10 + i, 2 + i, 1, 12 - 2 * i, 0xFFFFFFFF);  // head, pointing right
    image->fillRect(16, 0, 16, 16, 0xFFFF9020);  // square
    image->fillRect(16, 0, 5, 5, 0xFF000000);    // with a dark top-left corner
    image->fillRect(2, 16, 2, 10, 0xFFFFFFFF);   // "1"
    image->fillRect(6, 16, 6, 2, 0xFFFFFFFF);    // "2"
    image->fillRect(10, 18, 2, 3, 0xFFFFFFFF);
    image->fillRect(6, 20, 6, 2, 0xFFFFFFFF);
    image->fillRect(6, 22, 2, 2, 0xFFFFFFFF);
    image->fillRect(6, 24, 6, 2, 0xFFFFFFFF);
    image->fillRect(12, 20, 6, 2, 0xFFFFFFFF);  // "-"
    return image;
}

}  // namespace

TEST(GoldenScene, NestedRotatedMirroredFadedSpritesAndBitmapText) {
    // Locals are destroyed in reverse order, so declaring sheet, font, host and layers ahead of
    // the sprites keeps them alive for as long as the sprites refer to them.
    auto sheet = displaytest::sheetFromXml(kAtlas, drawSheetImage());
    qw::QWBitmapFont font(displaytest::parseXml(kAtlas), 2);
    platform::Sprite host;
    qw::DrawTilesLayer layer(host, *sheet, false, 24);
    qw::DrawTilesLayer tinted(host, *sheet, false, 28);

    qw::QWContainer group(true);
    group.local().x = 40; group.local().y = 40;
    group.local().rotation = std::numbers::pi / 6;
    group.local().scaleX = group.local().scaleY = 1.5;
    qw::QWSprite faded("square", layer);
    faded.local().alpha = 0.5;
    qw::QWSprite nested("arrow", layer);
    // The offset goes through the group's scale and turn: 20 * 1.5 = 30, turned by 30 degrees to
    // about (26, 15), which puts the arrow near (66, 55).
    nested.local().x = 20;
    group.addChild(faded);
    group.addChild(nested);

    qw::QWSprite mirrored("arrow", layer);
    mirrored.local().x = 120; mirrored.local().y = 30;
    mirrored.local().scaleX = -2; mirrored.local().scaleY = 2;
    qw::QWSprite turned("arrow", layer);
    turned.local().x = 120; turned.local().y = 65;
    turned.local().rotation = std::numbers::pi / 2;
    qw::QWSprite below("square", layer, 0);  // behind the faded square
    below.local().x = 34; below.local().y = 44;

    qw::QWSprite tint("square", tinted);
    tint.local().x = 40; tint.local().y = 95;
    tint.local().scaleX = tint.local().scaleY = 2;
    tint.local().colourG = 0.5; tint.local().colourB = 0.2;
    qw::QWBitmapTextField text(tinted, font, qw::QWBitmapTextField::ALIGN_CENTRE);
    // Uses all three glyphs of the atlas, one of them twice.
    text.setText("12-1");
    text.local().x = 115; text.local().y = 100;
    text.local().scaleX = text.local().scaleY = 2;

    // The group comes before faded and nested, because a child's global placement is built on its
    // parent's current one.
    for (qw::QWObject* o : std::initializer_list<qw::QWObject*>{&group, &faded, &nested, &mirrored, &turned, &below,
                                                                 &tint, &text}) {
        o->updatePosition();
    }
    testutil::RenderTarget target(kWidth, kHeight);
    target.clear(0x202830);
    // Both layers were built on the same host, so the clearing is done once, ahead of both renders
    // and not between them.
    layer.clearGraphics();
    layer.render(1, 1);
    tinted.render(1, 1);
    platform::RenderContext ctx(target.renderer());
    // The layers were rendered without a target; the picture reaches it here, through the context.
    host.render(ctx, platform::Matrix(), 1.0);
    EXPECT_EQ(ctx.batches(), 2);  // one per layer

    const auto actual = testutil::shrinkRender(target, kWidth, kHeight);
    testutil::expectMatchesGolden(*actual, MURKWIGGLE_FIXTURES "/display/golden_scene.png",
                                  std::filesystem::absolute("golden_scene_actual.png").string(), kTolerance);
}
