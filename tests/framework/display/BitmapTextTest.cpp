/*
 * Checks how a bitmap text field turns a string into a row of tiles. The font supplies the width
 * of each character and the sheet its image, both under the character itself as name; the field
 * places the tiles relative to itself and adds them to the layer. The tests read back the tiles'
 * positions, their identity and the layer's count, since a changed text is expected to reuse tiles
 * and leave none behind.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/display/DisplayTestSupport.h"
#include "framework/display/drawtiles/DrawTilesDisplayable.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/text/QWBitmapFont.h"
#include "framework/text/QWBitmapTextField.h"
#include "platform/Sprite.h"

using qw::QWBitmapTextField;

namespace {

// A macro, not a constant, because adjacent string literals are joined by the compiler and a
// variable could not take part. The widths 40, 20 and 30 differ so that a mix-up of characters
// shows in the positions.
#define GLYPHS \
    "<SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"40\" height=\"10\"/>" \
    "<SubTexture name=\"b\" x=\"40\" y=\"0\" width=\"20\" height=\"10\"/>" \
    "<SubTexture name=\"c\" x=\"60\" y=\"0\" width=\"30\" height=\"10\"/>"
const char* kSheetXml = "<TextureAtlas>" GLYPHS "</TextureAtlas>";
// The font reader is lenient where the sheet loader is strict.
const char* kFontXml =
    "<TextureAtlas>" GLYPHS "<SubTexture name=\"d\" x=\"90\" y=\"0\" width=\"12.9\" height=\"x\"/></TextureAtlas>";

// The 10 given to the font is the gap between characters, which all positions below include.
struct TextFixture {
    TextFixture()
        : sheet(displaytest::sheetFromXml(kSheetXml)),
          font(displaytest::parseXml(kFontXml), 10),
          layer(host, *sheet, true, 24) {}
    std::vector<double> xs(const QWBitmapTextField& field) const {
        std::vector<double> out;
        for (const auto& c : field.characters()) out.push_back(c->local().x);
        return out;
    }

    platform::Sprite host;
    std::unique_ptr<qw::QWTilesheet> sheet;
    qw::QWBitmapFont font;
    qw::DrawTilesLayer layer;
};

}  // namespace

TEST(BitmapFont, ReadsIntegerGlyphSizes) {
    TextFixture f;
    EXPECT_EQ(f.font.getCharacter("a")->width, 40);
    EXPECT_EQ(f.font.getCharacter("d")->width, 12);  // the fraction is dropped
    EXPECT_EQ(f.font.getCharacter("d")->height, 0);  // unreadable
    // An unknown character gives a null pointer, so a caller has to test the result before reading
    // a size.
    EXPECT_EQ(f.font.getCharacter("z"), nullptr);
    EXPECT_THROW(qw::QWBitmapFont(displaytest::parseXml("<Font/>"), 10, "font.xml"), std::runtime_error);
}

TEST(BitmapTextLayout, AlignmentsPlaceTilesByWidthAndKerning) {
    const struct {
        int align;
        std::string text;
        std::vector<double> xs;
    } cases[] = {
        {0, "abc", {20, 70, 100}},
        {1, "abc", {-35, 15, 45}},
        {2, "abc", {-90, -40, -10}},
        {3, "abc", {20, 70, 100}},
        {1, "a", {0}},
        {0, "ba", {10, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " align " + std::to_string(c.align));
        TextFixture f;
        QWBitmapTextField field(f.layer, f.font, c.align);
        field.setText(c.text);
        EXPECT_EQ(f.xs(field), c.xs);
    }
}

TEST(BitmapTextLayout, LaterTilesTakeTheFirstTilesY) {
    TextFixture f;
    QWBitmapTextField field(f.layer, f.font, 0);
    field.setText("abc");
    field.characters()[0]->local().y = 5;
    field.characters()[2]->local().y = 99;
    // Positioning again overwrites the 99 of the third tile, so a single tile cannot be moved
    // vertically by its own y.
    field.positionCharacters();
    for (const auto& c : field.characters()) EXPECT_EQ(c->local().y, 5);
}

TEST(BitmapTextTiles, SetTextReusesAddsAndDestroysTiles) {
    TextFixture f;
    QWBitmapTextField field(f.layer, f.font, 0);
    field.setText("abca");
    ASSERT_EQ(f.layer.displayableCount(), 4);
    const auto* first = field.characters()[0].get();
    const auto* second = field.characters()[1].get();

    field.setText("cb");
    ASSERT_EQ(field.characters().size(), 2u);
    // The same tile objects serve the shorter text with new images; the two left over are gone
    // from the layer.
    EXPECT_EQ(field.characters()[0].get(), first);
    EXPECT_EQ(field.characters()[1].get(), second);
    EXPECT_EQ(first->name, "c");
    EXPECT_EQ(first->tile().currentImageName(), "c");
    EXPECT_EQ(f.xs(field), (std::vector<double>{15, 55}));
    EXPECT_EQ(f.layer.displayableCount(), 2);

    qw::QWSprite other("a", f.layer);  // above the text's tiles
    field.setText("cbab");
    // New tiles go on top of the layer, not beside their siblings: the text's old tiles are at 0
    // and 1, the other sprite at 2, the two new ones at 3 and 4.
    EXPECT_EQ(f.layer.getDepth(*field.characters()[3]->getDisplayable()), 4);

    field.setText("");
    EXPECT_TRUE(field.characters().empty());
    EXPECT_EQ(f.layer.displayableCount(), 1);
}

TEST(BitmapTextTiles, TilesFollowTheFieldAndLeaveWithIt) {
    TextFixture f;
    {
        QWBitmapTextField field(f.layer, f.font, 1);
        field.setText("ab");
        field.local().x = 100;
        field.local().y = 40;
        field.local().alpha = 0.5;
        field.updatePosition();
        const qw::PositionInfo& g = field.characters()[1]->getGlobal();
        EXPECT_DOUBLE_EQ(g.x, 135);  // xs 20, 70 shifted by half of W = 70
        EXPECT_DOUBLE_EQ(g.y, 40);
        EXPECT_DOUBLE_EQ(g.alpha, 0.5);
        field.destroy();
        EXPECT_EQ(f.layer.displayableCount(), 0);
        field.setText("abc");  // a destroyed field shows nothing
        EXPECT_EQ(f.layer.displayableCount(), 0);
        // This field is never destroyed by hand; going out of scope has to take its tiles off the
        // layer, which lives on.
        QWBitmapTextField other(f.layer, f.font, 0);
        other.setText("abc");
    }
    EXPECT_EQ(f.layer.displayableCount(), 0);
}
