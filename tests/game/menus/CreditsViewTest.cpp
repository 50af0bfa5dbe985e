#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <pugixml.hpp>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "framework/input/InputTestClock.h"
#include "framework/text/QWTextField.h"
#include "game/general/CreditsView.h"
#include "game/menus/MenuRig.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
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

namespace {
double channel(std::uint32_t c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}
// Relative luminance of 0xRRGGBB, as the contrast ratio of readable text is reckoned.
double luminance(std::uint32_t rgb) {
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}
}  // namespace

// The line's colour against every shade of the band's picture: at least 4.5 : 1.
TEST(CreditsView, TextIsReadableOnEveryShadeOfTheBand) {
    pugi::xml_document atlas;
    ASSERT_TRUE(atlas.load_string(platform::Assets::getText("spritesheets/Menu.xml").c_str()));
    pugi::xml_node orange = atlas.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", "orange");
    ASSERT_TRUE(orange);
    auto sheet = platform::BitmapData::fromAsset("spritesheets/Menu.png");
    const int x0 = orange.attribute("x").as_int(), y0 = orange.attribute("y").as_int();
    const double text = luminance(CreditsView::TEXT_COLOUR);
    double worst = 100;
    for (int y = y0; y < y0 + orange.attribute("height").as_int(); ++y)
        for (int x = x0; x < x0 + orange.attribute("width").as_int(); ++x) {
            const std::uint32_t pixel = sheet->getPixel32(x, y);
            if ((pixel >> 24) < 128) continue;  // not drawn
            const double band = luminance(pixel & 0xFFFFFF);
            worst = std::min(worst, (std::max(band, text) + 0.05) / (std::min(band, text) + 0.05));
        }
    EXPECT_GE(worst, 4.5);
}

// Each language has its own list, a player's list, and every line fits the strip in a
// 1024 x 640 window.
TEST(CreditsView, EachLanguageShowsItsOwnCreditsAndEveryLineFits) {
    MenuRig rig;
    rig.screen.scaleRatio = 640 / 1536.0;
    platform::Sprite host;
    qw::DrawTilesLayer layer(host, *rig.menuSheet, true, 24);
    std::vector<std::string> firstLines;
    for (const char* language : {"en", "es", "jp"}) {
        SCOPED_TRACE(language);
        game::Localisation::changeLanguage(language);
        CreditsView credits(layer);
        ASSERT_EQ(credits.lines().size(), static_cast<std::size_t>(CreditsView::LINE_COUNT));
        firstLines.push_back(credits.lines()[1]);
        for (const std::string& line : credits.lines())
            for (const char* note : {"honest", "statistics", "Python", "script", "SVG"})
                EXPECT_EQ(line.find(note), std::string::npos) << line;
        credits.hide();
        std::size_t checked = 0;
        for (int frame = 0; frame < 4000 && checked < credits.lines().size(); ++frame) {
            rig.clock.tick();
            credits.update();
            if (static_cast<std::size_t>(credits.currentLine()) != checked) continue;
            platform::TextField& field = *credits.textField()->textField();
            EXPECT_EQ(field.text(), credits.lines()[checked]);
            EXPECT_LE(field.textWidth(), field.width() - 4) << field.text();
            ++checked;
        }
        EXPECT_EQ(checked, credits.lines().size());
    }
    EXPECT_NE(firstLines[0], firstLines[1]);
    EXPECT_NE(firstLines[1], firstLines[2]);
    game::Localisation::changeLanguage("en");
}
