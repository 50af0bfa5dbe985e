/*
 * Checks that a second registry is refused while one lives, and that gaps and out-of-range indexes
 * read back as nothing.
 */
#include "framework/text/QWFontLibrary.h"

#include <gtest/gtest.h>

using qw::QWFontLibrary;

TEST(QWFontLibrary, IsOneRegistryOfFontsByIndex) {
    QWFontLibrary fonts;
    EXPECT_EQ(QWFontLibrary::access, &fonts);
    EXPECT_THROW(QWFontLibrary second, std::logic_error);
    EXPECT_EQ(QWFontLibrary::access, &fonts);

    EXPECT_EQ(fonts.replaceFont(0, "a"), 0);
    EXPECT_EQ(fonts.addFont("b"), 1);
    // Only 0 and 1 are filled here, so writing 3 leaves 2 empty and the next append lands at 4.
    EXPECT_EQ(fonts.replaceFont(3, "d"), 3);
    EXPECT_EQ(fonts.getFont(0), "a");
    EXPECT_EQ(fonts.getFont(2), std::nullopt);  // the gap stays empty
    EXPECT_EQ(fonts.getFont(3), "d");
    EXPECT_EQ(fonts.getFont(-1), std::nullopt);
    EXPECT_EQ(fonts.getFont(4), std::nullopt);
    EXPECT_EQ(fonts.replaceFont(-2, "x"), -2);
    EXPECT_EQ(fonts.addFont("e"), 4);
}
