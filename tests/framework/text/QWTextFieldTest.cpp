/*
 * Checks a text field that keeps its own record of position, scale and opacity and shows it
 * through a platform field placed in the stage's root container. updatePosition carries the record
 * across, applying the screen's scale ratio to position and scale. Each test builds its stage
 * before its fields, so the root container outlives them. The last test judges drawn output
 * instead, rendering the root into a target and counting changed pixels.
 */
#include "framework/text/QWTextField.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/text/QWFontLibrary.h"
#include "platform/Assets.h"
#include "platform/RenderContext.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/render/RenderTarget.h"

using qw::QWTextField;

namespace {
platform::TextFormat blackText(const std::string& font, double size) {
    platform::TextFormat format;
    format.font = font;
    format.size = size;
    format.color = 0x000000;
    return format;
}

// Draws the root container on white and counts the pixels that are not white.
int inkedPixels(platform::Stage& stage, testutil::RenderTarget& target, int width, int height) {
    // Clearing on each call keeps the previous drawing out of the count, so two calls can be
    // compared.
    target.clear(0xFFFFFF);
    platform::RenderContext context(target.renderer());
    stage.root().render(context, platform::Matrix(), 1);
    int inked = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (target.pixel(x, y) != 0xFFFFFF) ++inked;
    return inked;
}
}  // namespace

TEST(QWTextField, SizeAndHeightRules) {
    platform::Stage stage(1024, 640);
    QWTextField field(platform::TextFormat{});
    EXPECT_EQ(field.getWidth(), 100);
    EXPECT_EQ(field.getHeight(), 50);
    EXPECT_EQ(field.textField()->text(), "TextField");
    EXPECT_FALSE(field.textField()->selectable);
    field.setText("one");
    EXPECT_EQ(field.getHeight(), 52);

    QWTextField sized(platform::TextFormat{});
    sized.setSize(1500, 50);
    sized.setText("a");
    EXPECT_EQ(sized.getWidth(), 1500);
    // The first text adds 1 at width 1500 where it added 2 at width 100; a second text leaves the
    // height as it is.
    EXPECT_EQ(sized.getHeight(), 51);
    sized.setText("b");
    EXPECT_EQ(sized.getHeight(), 51);
}

TEST(QWTextField, FollowsItsGlobalRecordScaledToTheWindow) {
    platform::Stage stage(1024, 640);
    qw::QWScreenInfo screen(stage);
    screen.scaleRatio = 0.5;
    QWTextField field(platform::TextFormat{});
    field.local().x = 200;
    field.local().y = 100;
    field.local().scaleX = field.local().scaleY = 2;
    field.local().alpha = 0.5;
    field.local().rotation = 1.2;  // not carried to the platform field
    field.updatePosition();
    const platform::TextField& shown = *field.textField();
    // With a ratio of 0.5, x is 200 * 0.5 = 100, y is 100 * 0.5 = 50 and each scale is 2 * 0.5 =
    // 1. Opacity is not a length, so it passes through unscaled.
    EXPECT_DOUBLE_EQ(shown.x, 100);
    EXPECT_DOUBLE_EQ(shown.y, 50);
    EXPECT_DOUBLE_EQ(shown.scaleX, 1);
    EXPECT_DOUBLE_EQ(shown.scaleY, 1);
    EXPECT_DOUBLE_EQ(shown.alpha, 0.5);
    EXPECT_DOUBLE_EQ(shown.rotation, 0);
}

TEST(QWTextField, TakesItsPlaceInTheRootContainerAndLeavesOnDestroy) {
    platform::Stage stage(1024, 640);
    platform::Sprite& root = stage.root();
    platform::Sprite first;
    root.addChild(&first);
    QWTextField top(platform::TextFormat{});
    QWTextField bottom(platform::TextFormat{}, 0);
    QWTextField beyond(platform::TextFormat{}, 99);
    // Without an index a field goes on top, giving first, top. Index 0 then pushes both up, and
    // 99, past the end, is taken as the end: bottom, first, top, beyond.
    EXPECT_EQ(root.getChildAt(0), bottom.textField());
    EXPECT_EQ(root.getChildAt(1), &first);
    EXPECT_EQ(root.getChildAt(2), top.textField());
    EXPECT_EQ(root.getChildAt(3), beyond.textField());

    top.destroy();
    EXPECT_EQ(top.textField(), nullptr);
    EXPECT_EQ(root.numChildren(), 3);
    {
        QWTextField temporary(platform::TextFormat{});
        EXPECT_EQ(root.numChildren(), 4);
    }
    EXPECT_EQ(root.numChildren(), 3);
    // The sprite is destroyed before the stage, so it leaves the root while both still exist.
    root.removeChild(&first);
}

// Japanese text drawn headless through font 0 of the Japanese language shows real glyphs.
TEST(QWTextField, ShowsJapaneseTextInTheJapaneseFont) {
    const std::string previousRoot = platform::Assets::root();
    platform::Assets::setRoot(MURKWIGGLE_ASSET_ROOT);
    {
        platform::Stage stage(400, 100);
        qw::QWScreenInfo screen(stage);
        screen.scaleRatio = 1;
        qw::QWFontLibrary fonts;
        // The library is new, so this font gets index 0, which getFont(0) below dereferences.
        fonts.addFont(platform::Font::registerFont("fonts/Mplus1-Bold.otf"));
        const std::string latinOnly = platform::Font::registerFont("fonts/Comfortaa-Bold.ttf");
        testutil::RenderTarget target(400, 100);

        QWTextField field(blackText(*fonts.getFont(0), 40));
        field.setSize(400, 60);
        field.setText("はじめの一歩");
        field.updatePosition();
        const int japanese = inkedPixels(stage, target, 400, 100);
        EXPECT_GT(japanese, 400);

        // The same text in a font without kana comes out differently (empty boxes or nothing).
        field.textField()->setDefaultTextFormat(blackText(latinOnly, 40));
        const int fallback = inkedPixels(stage, target, 400, 100);
        EXPECT_NE(fallback, japanese);
    }
    // The checks above are EXPECTs, which do not return on failure, so a wrong pixel count still
    // reaches this restore.
    platform::Assets::setRoot(previousRoot);
}
