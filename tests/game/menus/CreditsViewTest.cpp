#include <gtest/gtest.h>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "framework/input/InputTestClock.h"
#include "game/general/CreditsView.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

using game::CreditsView;

TEST(CreditsView, RisesCyclesEveryLineThenSinksAndFreezes) {
    platform::Stage stage(1024, 640);
    qw::QWScreenInfo screen(stage);
    InputTestClock clock(100);  // the longest frame step there is
    auto sheet = qw::QWTilesheet::fromAssets("spritesheets/Menu");
    platform::Sprite host;
    qw::DrawTilesLayer layer(host, *sheet, true, 24);
    CreditsView credits(layer);
    const double h = screen.localScreenRect.height;
    EXPECT_EQ(credits.bandY(), h + 480);
    EXPECT_EQ(credits.textY(), h + 35);
    auto frame = [&] {
        clock.tick();
        credits.update();
    };

    credits.hide();  // on the home screen: the strip rises 10 units a frame and the lines cycle
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(credits.bandY(), h + 380);
    EXPECT_EQ(credits.textY(), h - 65);
    // Each line: a hold of just over 2 s, a 0.5 s fade out, the next line, a 0.5 s fade in.
    int frames = 10;
    std::vector<int> seen{credits.currentLine()};
    while (seen.size() < 18 && frames < 2000) {
        frame();
        ++frames;
        EXPECT_GE(credits.textAlpha(), -0.21);
        EXPECT_LE(credits.textAlpha(), 1);
        if (credits.currentLine() != seen.back()) seen.push_back(credits.currentLine());
    }
    ASSERT_EQ(seen.size(), 18u);
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int>(i % 16));
    EXPECT_NEAR(frames - 10, 17 * 31, 17 * 2);  // about 3.1 s a line at 10 frames a second
    EXPECT_EQ(credits.bandY(), h + 380);

    // Mid-fade, the level select takes the strip away: it sinks to its lower rest and freezes.
    while (credits.textAlpha() > 0.6) frame();
    const double frozenAlpha = credits.textAlpha();
    const int frozenLine = credits.currentLine();
    credits.show();
    for (int i = 0; i < 40; ++i) frame();
    EXPECT_EQ(credits.bandY(), h + 600);
    EXPECT_EQ(credits.textY(), h + 155);
    EXPECT_EQ(credits.textAlpha(), frozenAlpha);
    EXPECT_EQ(credits.currentLine(), frozenLine);
    for (const char* line : CreditsView::LINES) EXPECT_LE(std::string(line).size(), 80u) << line;
}
