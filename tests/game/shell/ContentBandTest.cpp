/*
 * Checks the visible content band and the black bars beside it, by number and by hit-testing the
 * drawn shapes. Each test builds the stage, application info and screen info, calls testScreen(),
 * and only then creates the band and the mask, which take no arguments and so depend on shared
 * state set up before them. Later stage resizes must reach both without a further call.
 */
#include <gtest/gtest.h>

#include "framework/application/QWApplicationInfo.h"
#include "framework/device/screen/QWScreenInfo.h"
#include "game/ContentOffset.h"
#include "game/ViewMask.h"
#include "platform/Stage.h"

namespace {

struct BandCase {
    int stageWidth, stageHeight;
    double offsetX, contentWidth;
    double barWidth;  // pixels
};

// The band and the black bars for the game's settings (design 2048x1536, vertical priority).
TEST(ContentBand, BandAndBarsFollowTheStage) {
    // For 2520x1080 the scale is 1080 / 1536 = 0.703125, making the stage 3584 design units wide;
    // (3584 - 2950) / 2 = 317 units, or 222.890625 pixels, are left on each side.
    const BandCase cases[] = {
        {1024, 640, 0, 2457.6, 0},
        {2520, 1080, 317, 2950, 222.890625},
        {2950, 1536, 0, 2950, 0},  // exactly the widest band
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stageWidth << "x" << c.stageHeight);
        platform::Stage stage(c.stageWidth, c.stageHeight);
        qw::QWApplicationInfo info("Test", "1", 60, 2048, 1536, true, 2);
        qw::QWScreenInfo screen(stage);
        screen.testScreen();
        game::ContentOffset band;
        game::ViewMask mask;
        EXPECT_DOUBLE_EQ(band.offsetX, c.offsetX);
        EXPECT_DOUBLE_EQ(band.contentWidth, c.contentWidth);

        EXPECT_EQ(stage.root().getChildIndex(&mask), stage.root().numChildren() - 1);
        const double w = c.stageWidth, h = c.stageHeight;
        const platform::Graphics& bars = mask.graphics();
        if (c.barWidth > 0) {
            EXPECT_TRUE(bars.hitTest(c.barWidth - 0.01, h / 2));
            EXPECT_TRUE(bars.hitTest(w - c.barWidth + 0.01, h / 2));
        }
        // Without bars these two probe 0.01 pixels inside the stage edges, so even a sliver fails.
        EXPECT_FALSE(bars.hitTest(c.barWidth + 0.01, h / 2));
        EXPECT_FALSE(bars.hitTest(w - c.barWidth - 0.01, h / 2));
        EXPECT_FALSE(bars.hitTest(w / 2, h / 2));
    }
}

TEST(ContentBand, BandIsCurrentBeforeOtherResizeListenersRun) {
    platform::Stage stage(1024, 640);
    qw::QWApplicationInfo info("Test", "1", 60, 2048, 1536, true, 2);
    qw::QWScreenInfo screen(stage);
    screen.testScreen();
    double seenOffset = -1;
    screen.screenResized.add([&] { seenOffset = game::ContentOffset::access()->offsetX; });
    game::ContentOffset band;  // made after the listener above, yet runs before it
    game::ViewMask mask;

    stage.setSize(2520, 1080);
    EXPECT_DOUBLE_EQ(seenOffset, 317);
    EXPECT_TRUE(mask.graphics().hitTest(2297.2, 10));  // the mask redrew too

    // Returning to a stage that needs no bars must also erase those already drawn.
    stage.setSize(1024, 640);
    EXPECT_DOUBLE_EQ(band.offsetX, 0);
    EXPECT_FALSE(mask.graphics().hitTest(2, 10));
}

}  // namespace
