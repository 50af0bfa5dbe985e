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

// White lines against every shade of the band's picture: at least 4.5 : 1.
TEST(CreditsView, WhiteTextIsReadableOnEveryShadeOfTheBand) {
    pugi::xml_document atlas;
    ASSERT_TRUE(atlas.load_string(platform::Assets::getText("spritesheets/Menu.xml").c_str()));
    pugi::xml_node orange = atlas.child("TextureAtlas").find_child_by_attribute("SubTexture", "name", "orange");
    ASSERT_TRUE(orange);
    auto sheet = platform::BitmapData::fromAsset("spritesheets/Menu.png");
    const int x0 = orange.attribute("x").as_int(), y0 = orange.attribute("y").as_int();
    ASSERT_EQ(CreditsView::TEXT_COLOUR, 0xFFFFFFu);
    const double white = luminance(CreditsView::TEXT_COLOUR);
    double worst = 100;
    for (int y = y0; y < y0 + orange.attribute("height").as_int(); ++y)
        for (int x = x0; x < x0 + orange.attribute("width").as_int(); ++x) {
            const std::uint32_t pixel = sheet->getPixel32(x, y);
            if ((pixel >> 24) < 128) continue;  // not drawn
            worst = std::min(worst, (white + 0.05) / (luminance(pixel & 0xFFFFFF) + 0.05));
        }
    EXPECT_GE(worst, 4.5);
}

// One list in every language, in white at 30 times the language's font scale, and every line
// fits the strip in a 1024 x 640 window in each language's font. A language change leaves a
// strip already built as it was.
TEST(CreditsView, SameLinesInEveryLanguageAndEveryLineFits) {
    MenuRig rig;
    rig.screen.scaleRatio = 640 / 1536.0;
    platform::Sprite host;
    qw::DrawTilesLayer layer(host, *rig.menuSheet, true, 24);
    game::Localisation::changeLanguage("en");
    CreditsView english(layer);
    const platform::TextFormat built = english.textField()->textField()->defaultTextFormat();
    for (const char* language : {"en", "es", "jp"}) {
        SCOPED_TRACE(language);
        game::Localisation::changeLanguage(language);
        CreditsView credits(layer);
        const platform::TextFormat format = credits.textField()->textField()->defaultTextFormat();
        EXPECT_DOUBLE_EQ(format.size.value_or(0), 30 * game::Localisation::fontScale);
        EXPECT_EQ(format.color.value_or(0), 0xFFFFFFu);
        credits.hide();
        int checked = 0;
        for (int frame = 0; frame < 4000 && checked < CreditsView::LINE_COUNT; ++frame) {
            rig.clock.tick();
            credits.update();
            if (credits.currentLine() != checked) continue;
            platform::TextField& field = *credits.textField()->textField();
            EXPECT_EQ(field.text(), CreditsView::LINES[static_cast<std::size_t>(checked)]);
            EXPECT_LE(field.textWidth(), field.width() - 4) << field.text();
            ++checked;
        }
        EXPECT_EQ(checked, CreditsView::LINE_COUNT);
    }
    const platform::TextFormat kept = english.textField()->textField()->defaultTextFormat();
    EXPECT_EQ(kept.font, built.font);
    EXPECT_EQ(kept.size, built.size);
    EXPECT_EQ(english.textField()->textField()->text(), CreditsView::LINES[0]);
    game::Localisation::changeLanguage("en");
}
