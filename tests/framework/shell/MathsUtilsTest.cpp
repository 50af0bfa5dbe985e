/*
 * Checks clamping, point rotation and small angle and length helpers against values worked out by
 * hand, with a tolerance where floating-point rounding shows.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "framework/maths/MathsUtils.h"

using qw::MathsUtils;

TEST(MathsUtils, ClampTestsTheUpperBoundFirst) {
    struct Case {
        double value, min, max, expected;
    } cases[] = {
        {5, 0, 3, 3}, {-1, 0, 3, 0}, {2, 0, 3, 2},
        // min above max: anything at most max gives min, anything above gives max
        {0, 3, 1, 3}, {2, 3, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MathsUtils::clamp(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min << ".." << c.max;
}

TEST(MathsUtils, RotateAPointTurnsInPlaceAboutTheOrigin) {
    platform::Point p(1, 0);
    platform::Point& result = MathsUtils::rotateAPoint(p, std::numbers::pi / 2);
    EXPECT_EQ(&result, &p);
    // The double nearest to pi/2 has a cosine of about 6e-17, not 0, so an exact comparison could
    // fail.
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);

    // Relative to the pivot (1, 1) the point is (1, 0); a quarter turn makes that (0, 1), and
    // adding the pivot back gives (1, 2).
    platform::Point q(2, 1);
    MathsUtils::rotateAPoint(q, std::numbers::pi / 2, platform::Point(1, 1));
    EXPECT_NEAR(q.x, 1, 1e-12);
    EXPECT_NEAR(q.y, 2, 1e-12);
}

TEST(MathsUtils, SmallHelpers) {
    // Zero counts as positive here rather than having a sign of 0.
    EXPECT_EQ(MathsUtils::getSign(0), 1);
    EXPECT_EQ(MathsUtils::getSign(-0.5), -1);
    EXPECT_EQ(MathsUtils::findHypotenuse(3, 4), 5);
    EXPECT_DOUBLE_EQ(MathsUtils::toRadians(180), std::numbers::pi);
    EXPECT_DOUBLE_EQ(MathsUtils::toDegrees(std::numbers::pi / 2), 90);
    // b >= 0 adds half a turn, b < 0 does not
    EXPECT_DOUBLE_EQ(MathsUtils::getRadiansTan(1, 1), std::numbers::pi / 4 + std::numbers::pi);
    EXPECT_DOUBLE_EQ(MathsUtils::getRadiansTan(1, -1), -std::numbers::pi / 4);
}
