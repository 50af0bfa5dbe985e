/*
 * Checks text formatting and rendering with whatever real font the machine offers. Tests that need
 * glyphs get a font from findFont, skip when there is none, and only then build a format, because
 * findFont also moves the asset root to where the font was found. The fixture puts that shared
 * root back after each test. Fonts differ between machines, so the assertions compare lit columns,
 * line heights and rough margins instead of exact pixels.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/RenderContext.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"
#include "platform/render/RenderTarget.h"

using platform::Assets;
using platform::Font;
using platform::TextField;
using platform::TextFormat;

namespace fs = std::filesystem;

namespace {

// A font that has every glyph asked for: the game's own fonts first, then the system's.
// Registers it under the asset root it was found in; empty when none is present.
std::string findFont(const std::vector<Uint32>& codepoints) {
    // Tried in order, so an earlier place wins. Root and folder stay apart because the font is
    // registered by its path below the root: /usr/share/fonts/truetype/a/b.ttf becomes
    // truetype/a/b.ttf.
    const std::vector<std::pair<std::string, std::string>> places = {
        {Assets::root(), "fonts"},
        {"/usr/share/fonts", "truetype"},
        {"/usr/share/fonts", "opentype"},
    };
    if (TTF_WasInit() == 0) TTF_Init();
    for (const auto& [root, folder] : places) {
        // With an error code, a missing folder reads as false instead of throwing.
        std::error_code ec;
        if (!fs::is_directory(fs::path(root) / folder, ec)) continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(root) / folder, ec))
            if (entry.path().extension() == ".ttf" || entry.path().extension() == ".otf") files.push_back(entry.path());
        // Directory order is unspecified; sorting makes every run on one machine pick the same
        // font.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            TTF_Font* font = TTF_OpenFont(file.c_str(), 12);
            if (font == nullptr) continue;
            bool all = true;
            for (Uint32 cp : codepoints) all = all && TTF_GlyphIsProvided32(font, cp);
            // Closed before the verdict, so a rejected font is not left open by the continue.
            TTF_CloseFont(font);
            if (!all) continue;
            // The root has to change first, since the path registered next is relative to it. When
            // no font fits, the root stays as it was.
            Assets::setRoot(root);
            return Font::registerFont(fs::relative(file, root).string());
        }
    }
    return "";
}

class TextFieldTest : public ::testing::Test {
protected:
    // The root outlives a test, so one that called findFont would otherwise hand its font folder
    // to the next. TearDown also runs after a skip or a failure.
    void SetUp() override { _savedRoot = Assets::root(); }
    void TearDown() override { Assets::setRoot(_savedRoot); }

    // Leftmost and rightmost lit columns of a field drawn white on black at (0,0).
    std::pair<int, int> litColumns(TextField& field, testutil::RenderTarget& target, int w, int h) {
        // The target is reused between calls, and leftovers of an earlier drawing would count as
        // lit.
        target.clear();
        platform::RenderContext ctx(target.renderer());
        field.render(ctx, platform::Matrix(), 1);
        // Both stay -1 when nothing is drawn, which the callers test for. Otherwise both ends are
        // inclusive: ink in columns 5 to 9 gives {5, 9}.
        int left = -1, right = -1;
        for (int x = 0; x < w; ++x)
            if (target.anyPixelNot(x, 0, x + 1, h, 0)) {
                if (left < 0) left = x;
                right = x;
            }
        return {left, right};
    }

    std::string _savedRoot;
};

// White text, so that it differs from the 0 that litColumns compares against. Fields not named
// here stay unset.
TextFormat format(const std::string& font, double size, const std::string& align = "left") {
    TextFormat f;
    f.font = font;
    f.size = size;
    f.color = 0xFFFFFF;
    f.align = align;
    return f;
}

}  // namespace

TEST(TextFormat, MergeKeepsWhatIsUnset) {
    TextFormat base;
    base.font = "a.ttf";
    base.size = 20;
    base.color = 0x112233;
    // Only size and align are set, so just these two may overwrite the base.
    TextFormat change;
    change.size = 30;
    change.align = "center";
    base.merge(change);
    EXPECT_EQ(base.font, "a.ttf");
    EXPECT_EQ(base.size, 30);
    EXPECT_EQ(base.color, 0x112233u);
    EXPECT_EQ(base.align, "center");
    // Unset on both sides has to stay unset, not turn into an explicit false.
    EXPECT_FALSE(base.bold.has_value());
}

TEST_F(TextFieldTest, MissingFontNamesThePath) {
    try {
        Font::registerFont("fonts/no-such-font.ttf");
        FAIL() << "no error";
    } catch (const platform::AssetError& e) {
        // The message carries the path as the caller gave it, without the asset root.
        EXPECT_STREQ(e.what(), "fonts/no-such-font.ttf: file not found");
    }
}

TEST_F(TextFieldTest, RendersTextAndAlignmentShiftsIt) {
    const std::string font = findFont({'H', 'i'});
    if (font.empty()) GTEST_SKIP() << "no font with Latin glyphs on this machine";
    constexpr int W = 200, H = 40;
    // The target is 20 pixels larger than the field each way, so ink that leaves the box is still
    // seen.
    testutil::RenderTarget target(W + 20, H + 20);
    TextField field;
    field.setWidth(W);
    field.setHeight(H);
    field.setText("Hi");
    std::vector<std::pair<int, int>> spans;
    for (const char* align : {"left", "center", "right"}) {
        // The text is set once, before the loop, so a new default format has to restyle text
        // already there.
        field.setDefaultTextFormat(format(font, 20, align));
        spans.push_back(litColumns(field, target, W + 20, H + 20));
        SCOPED_TRACE(align);
        EXPECT_GE(spans.back().first, 0) << "nothing drawn";
        EXPECT_LT(spans.back().second, W) << "drawn outside the box";
    }
    EXPECT_LT(spans[0].first, 6);
    // Each alignment step moves the text by half the free width. Ink 20 pixels wide in a box of
    // 200 leaves 180, so a step is about 90, well over 50.
    EXPECT_GT(spans[1].first, spans[0].first + 50);
    EXPECT_GT(spans[2].first, spans[1].first + 50);
    EXPECT_GT(spans[2].second, W - 8);
    // Centred text has about as much room on each side.
    EXPECT_NEAR(spans[1].first, W - 1 - spans[1].second, 4);
    EXPECT_GT(field.textWidth(), 10);
}

TEST_F(TextFieldTest, LinesBreakAtNewlinesAndWrapInTheBox) {
    const std::string font = findFont({'a', 'z'});
    if (font.empty()) GTEST_SKIP() << "no font with Latin glyphs on this machine";
    TextField field;
    field.setDefaultTextFormat(format(font, 16));
    field.setWidth(400);
    field.setText("one line");
    // One measured line is the unit for the checks below, which keeps them independent of the
    // font's metrics.
    const double lineHeight = field.textHeight();
    ASSERT_GT(lineHeight, 0);
    field.setText("first\nsecond");
    EXPECT_NEAR(field.textHeight(), 2 * lineHeight, 1);

    field.setText("some words that will not fit on one narrow line");
    field.setWidth(90);
    EXPECT_NEAR(field.textHeight(), lineHeight, 1);  // no wrapping unless asked
    field.wordWrap = true;
    // More than two and a half lines means at least three. Nothing is called between setting
    // wordWrap and reading the height, so the layout has to follow the flag by itself.
    EXPECT_GT(field.textHeight(), 2.5 * lineHeight);
    EXPECT_LE(field.textWidth(), 90 - 4);
}

TEST_F(TextFieldTest, JapaneseRendersWithAFontThatHasTheGlyphs) {
    const std::string font = findFont({0x3053, 0x3093, 0x65E5});  // こ ん 日
    if (font.empty()) GTEST_SKIP() << "no font with Japanese glyphs on this machine";
    TextField field;
    field.setDefaultTextFormat(format(font, 20));
    field.setWidth(100);
    field.setHeight(80);
    field.wordWrap = true;
    // Thirteen full-width characters at size 20 need about 260 pixels, far more than the box's
    // 100.
    field.setText("こんにちは日本語のテキスト");
    EXPECT_GT(field.textHeight(), 30);  // wrapped between characters, without spaces
    testutil::RenderTarget target(120, 100);
    const auto [left, right] = litColumns(field, target, 120, 100);
    EXPECT_GE(left, 0);
    EXPECT_LT(right, 100);
}

TEST_F(TextFieldTest, DrawsIntoABitmapThroughItsHolder) {
    const std::string font = findFont({'O', 'K'});
    if (font.empty()) GTEST_SKIP() << "no font with Latin glyphs on this machine";
    platform::Sprite holder;
    TextField field;
    field.setDefaultTextFormat(format(font, 20));
    field.setWidth(60);
    field.setHeight(30);
    field.setText("OK");
    field.y = -5;  // the top of the box is cut away
    holder.addChild(&field);
    // The box is 30 high and starts at -5, so 25 rows remain visible, exactly the height of this
    // image. It starts fully transparent, so alpha shows where text landed.
    platform::BitmapData image(60, 25, true, 0);
    image.draw(holder);
    // Counts pixels more than half opaque, leaving out faint antialiased edges.
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.getPixel32(x, y) >> 24) > 128) ++lit;
    EXPECT_GT(lit, 20);
    // The holder was given the address of a local that is destroyed before it, so the field is
    // detached first.
    holder.removeChild(&field);
}
