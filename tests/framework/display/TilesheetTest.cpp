/*
 * Checks how a texture atlas description becomes numbered tiles, each with a rectangle, a centre
 * and a name. Tiles are numbered in document order from 0, and names are looked up to get those
 * numbers. Most cases build the sheet from text held here; the last one loads it through the asset
 * root, a process-wide setting it has to put back. Faulty descriptions must raise errors that say
 * what is wrong and where.
 */
#include <gtest/gtest.h>

#include "framework/display/DisplayTestSupport.h"
#include "platform/Assets.h"

using displaytest::sheetFromXml;

// Centres are measured from the tile's own corner, not the sheet's. The plain tile gives (30 / 2,
// 40 / 2) = (15, 20). The trimmed one takes the middle of its 36 by 48 frame, (18, 24), and shifts
// it by the frame offset (-2, -3) to (16, 21).
TEST(QWTilesheetAtlas, CentreIsRectCentreOrUntrimmedFrameCentre) {
    auto sheet = sheetFromXml(
        "<TextureAtlas>"
        "<SubTexture name=\"plain\" x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>"
        "<SubTexture name=\"trimmed\" x=\"10\" y=\"20\" width=\"30\" height=\"40\""
        " frameX=\"-2\" frameY=\"-3\" frameWidth=\"36\" frameHeight=\"48\"/>"
        "</TextureAtlas>");
    ASSERT_EQ(sheet->tileCount(), 2);
    const platform::Rectangle& r = sheet->tileRect(0);
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 20);
    EXPECT_EQ(r.width, 30);
    EXPECT_EQ(r.height, 40);
    EXPECT_EQ(sheet->tileCentre(0), platform::Point(15, 20));
    EXPECT_EQ(sheet->tileRect(1).width, 30);
    EXPECT_EQ(sheet->tileCentre(1), platform::Point(16, 21));
}

TEST(QWTilesheetAtlas, NamesMapToTileNumbersExactly) {
    auto sheet = displaytest::sheetOf({"a", "Run 1", "a", "b"});
    EXPECT_EQ(sheet->tileCount(), 4);
    EXPECT_EQ(sheet->imageNames, (std::vector<std::string>{"a", "Run 1", "a", "b"}));
    // Both tiles named "a" are kept, but the name leads to the last one. Lookup respects case and
    // spacing, and an unknown name gives -1.
    EXPECT_EQ(sheet->getImageIndexFromName("a"), 2);  // the later duplicate
    EXPECT_EQ(sheet->getImageIndexFromName("Run 1"), 1);
    EXPECT_EQ(sheet->getImageIndexFromName("run 1"), -1);
    EXPECT_EQ(sheet->getImageIndexFromName("Run  1"), -1);
    EXPECT_EQ(sheet->getImageIndexFromName(""), -1);

    auto empty = sheetFromXml("<TextureAtlas/>");
    EXPECT_EQ(empty->tileCount(), 0);
    EXPECT_TRUE(empty->imageNames.empty());
}

TEST(QWTilesheetAtlas, IncompleteDescriptionNamesFileAndWhatIsMissing) {
    // Each row breaks one thing. A SubTexture without a name is reported by its index, the others
    // by name; once frame attributes are present, a missing one counts as an error.
    const struct {
        const char* xml;
        const char* message;
    } cases[] = {
        {"<Atlas/>", "test.xml: no TextureAtlas element"},
        {"<TextureAtlas><SubTexture x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></TextureAtlas>",
         "test.xml: SubTexture 0 has no name"},
        {"<TextureAtlas><SubTexture name=\"a\" x=\"0\" y=\"0\" height=\"1\"/></TextureAtlas>",
         "test.xml: SubTexture \"a\" has no width"},
        {"<TextureAtlas><SubTexture name=\"a\" x=\"0\" y=\"zero\" width=\"1\" height=\"1\"/></TextureAtlas>",
         "test.xml: SubTexture \"a\" has no number in y"},
        {"<TextureAtlas><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"1\" height=\"1\" frameX=\"0\" frameY=\"0\""
         " frameWidth=\"1\"/></TextureAtlas>",
         "test.xml: SubTexture \"a\" has no frameHeight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        try {
            sheetFromXml(c.xml);
            // Reached when nothing was thrown. It records the failure without stopping, so the
            // remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(QWTilesheetAtlas, LoadsPngAndDescriptionFromAssets) {
    // Saved so that tests running later in the same process find the root unchanged.
    const std::string savedRoot = platform::Assets::root();
    platform::Assets::setRoot(MURKWIGGLE_FIXTURES "/display");
    auto sheet = qw::QWTilesheet::fromAssets("tiny_sheet");
    EXPECT_EQ(sheet->bitmapData().width(), 16);
    EXPECT_EQ(sheet->getImageIndexFromName("right"), 1);
    EXPECT_EQ(sheet->bitmapData().getPixel32(12, 4), 0xFF0000FFu);
    try {
        qw::QWTilesheet::fromAssets("missing_sheet");
        ADD_FAILURE() << "no error";
    } catch (const platform::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("missing_sheet.xml"), std::string::npos) << e.what();
    }
    platform::Assets::setRoot(savedRoot);
}
