/*
 * Checks how a stage's pixel size and the application's 2048 by 1536 size give a scale ratio and a
 * local rectangle. The application info is made first, since the measuring depends on its
 * settings; then the screen is built on the stage and measured. The second test lets stage size
 * changes drive the measuring and counts the announcements.
 */
#include <gtest/gtest.h>

#include "framework/application/QWApplicationInfo.h"
#include "framework/device/screen/QWScreenInfo.h"
#include "framework/device/screen/ScreenScalePriority.h"
#include "platform/Stage.h"

namespace {

using qw::ScreenScalePriority;

struct MetricsCase {
    int stageWidth, stageHeight, priority;
    bool scaleToScreen;
    double scaleRatio, localWidth, localHeight;
};

TEST(QWScreenInfo, ScaleRatioAndRectanglesFollowThePriority) {
    // The ratio is stage size over application size on the deciding axis, and the local size is
    // stage size over that ratio: 1080 / 1536 = 0.703125 and 2520 / 0.703125 = 3584. With NONE,
    // 1000 / 2048 is smaller than 1000 / 1536, so the width decides.
    const MetricsCase cases[] = {
        {1024, 640, ScreenScalePriority::VERTICAL, true, 640.0 / 1536, 2457.6, 1536},
        {2520, 1080, ScreenScalePriority::VERTICAL, true, 0.703125, 3584, 1536},
        {1000, 1000, ScreenScalePriority::NONE, true, 0.48828125, 2048, 2048},        // the smaller ratio
        {1000, 3000, ScreenScalePriority::HORIZONTAL, true, 0.48828125, 2048, 6144},  // width whatever the height
        {1024, 768, 3, true, 0.5, 2048, 1536},                                        // unknown = vertical
        {1024, 640, ScreenScalePriority::VERTICAL, false, 1, 1024, 640},              // no scaling
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stageWidth << "x" << c.stageHeight << " priority " << c.priority);
        platform::Stage stage(c.stageWidth, c.stageHeight);
        qw::QWApplicationInfo info("Test", "1", 60, 2048, 1536, c.scaleToScreen, c.priority);
        qw::QWScreenInfo screen(stage);
        int dispatched = 0;
        screen.screenResized.add([&] { ++dispatched; });
        ASSERT_TRUE(screen.testScreen());
        EXPECT_EQ(dispatched, 0);  // measuring alone announces nothing
        EXPECT_DOUBLE_EQ(screen.scaleRatio, c.scaleRatio);
        // These per-axis ratios ignore both the priority and the scaling switch: the last case
        // expects 0.5 across although scaleRatio is 1.
        EXPECT_DOUBLE_EQ(screen.actualScaleRatioX, c.stageWidth / 2048.0);
        EXPECT_DOUBLE_EQ(screen.actualScaleRatioY, c.stageHeight / 1536.0);
        EXPECT_DOUBLE_EQ(screen.localScreenRect.width, c.localWidth);
        EXPECT_DOUBLE_EQ(screen.localScreenRect.height, c.localHeight);
        EXPECT_EQ(screen.actualScreenRect.width, c.stageWidth);
        EXPECT_EQ(screen.actualScreenRect.height, c.stageHeight);
    }
}

TEST(QWScreenInfo, ResizeRemeasuresAndAnnouncesButAZeroStageKeepsThePreviousMetrics) {
    platform::Stage stage(1024, 640);
    qw::QWApplicationInfo info("Test", "1", 60, 2048, 1536, true, ScreenScalePriority::VERTICAL);
    qw::QWScreenInfo screen(stage);
    screen.testScreen();
    int dispatched = 0;
    screen.screenResized.add([&] { ++dispatched; });

    stage.setSize(2520, 1080);
    EXPECT_EQ(dispatched, 1);
    EXPECT_DOUBLE_EQ(screen.scaleRatio, 0.703125);

    // Height 0 would make the vertical ratio 0 and the local width a division by zero, so the
    // earlier metrics must stay and listeners hear nothing.
    stage.setSize(2520, 0);  // minimised
    EXPECT_EQ(dispatched, 1);
    EXPECT_DOUBLE_EQ(screen.scaleRatio, 0.703125);
    EXPECT_DOUBLE_EQ(screen.localScreenRect.width, 3584);
    EXPECT_EQ(screen.height, 1080);

    stage.setSize(1024, 640);
    EXPECT_EQ(dispatched, 2);
    EXPECT_DOUBLE_EQ(screen.localScreenRect.width, 2457.6);
}

}  // namespace
