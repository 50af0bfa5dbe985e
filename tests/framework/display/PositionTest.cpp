/*
 * Checks how a node's global placement follows from its own local values and those of its parent.
 * The cases set local(), call updatePosition() on the parent and then on the child, and read
 * getGlobal(); that order matters because the child builds on the parent's result. Nodes are made
 * with or without a matrix, and both kinds must agree on position, alpha and visibility. The
 * remaining cases cover copying placement records, which must not give or take a matrix, and
 * detaching a child from its parent.
 */
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "framework/display/QWContainer.h"

using qw::PositionInfo;
using qw::QWContainer;

namespace {

// Fields starting with p are set on the parent, those with c on the child, and the want fields are
// the child's expected global values. The child has no rotation or scale here, so its global ones
// must equal the parent's.
struct CompositionCase {
    const char* what;
    double px, py, prot, pscale, palpha;
    bool pvisible;
    double cx, cy, calpha;
    bool cvisible;
    double wantX, wantY, wantAlpha;
    bool wantVisible;
};

// First row: the child's (10, 0) is scaled by 2 to (20, 0), turned a quarter to (0, 20) and moved
// by (100, 50), giving (100, 70). Second row: 100 + 10 * 2 = 120 and 50 + 5 * 2 = 60.
const CompositionCase kCases[] = {
    {"rotated and scaled parent", 100, 50, std::numbers::pi / 2, 2, 1, true, 10, 0, 1, true, 100, 70, 1, true},
    {"scaled parent", 100, 50, 0, 2, 1, true, 10, 5, 1, true, 120, 60, 1, true},
    {"alphas multiply", 0, 0, 0, 1, 0.5, true, 0, 0, 0.5, true, 0, 0, 0.25, true},
    {"invisible parent hides child", 0, 0, 0, 1, 1, false, 0, 0, 1, true, 0, 0, 1, false},
    {"visible parent keeps child hidden", 0, 0, 0, 1, 1, true, 0, 0, 1, false, 0, 0, 1, false},
};

}  // namespace

// The same placements must come out with and without matrices.
TEST(PositionComposition, ChildGlobalFromParentTable) {
    for (bool matrices : {false, true}) {
        for (const CompositionCase& c : kCases) {
            // Rows share the same checks, so a failure would not tell which row and which mode it
            // came from without this.
            SCOPED_TRACE(std::string(c.what) + (matrices ? " (matrices)" : " (plain)"));
            QWContainer parent(matrices), child(matrices);
            parent.addChild(child);
            PositionInfo& p = parent.local();
            p.x = c.px; p.y = c.py; p.rotation = c.prot; p.scaleX = p.scaleY = c.pscale;
            p.alpha = c.palpha; p.visible = c.pvisible;
            // A red that differs from the child's untouched 1.0 would show up below if colours
            // were inherited.
            p.colourR = 0.2;
            PositionInfo& l = child.local();
            l.x = c.cx; l.y = c.cy; l.alpha = c.calpha; l.visible = c.cvisible;
            l.colourG = 0.3;
            parent.updatePosition();
            child.updatePosition();

            const PositionInfo& g = child.getGlobal();
            // Positions get a tolerance because the cosine of pi / 2 is not exactly 0 in floating
            // point.
            EXPECT_NEAR(g.x, c.wantX, 1e-9);
            EXPECT_NEAR(g.y, c.wantY, 1e-9);
            EXPECT_NEAR(g.rotation, c.prot, 1e-12);
            EXPECT_DOUBLE_EQ(g.scaleX, c.pscale);
            EXPECT_DOUBLE_EQ(g.alpha, c.wantAlpha);
            EXPECT_EQ(g.visible, c.wantVisible);
            // Colours are the node's own, never the parent's.
            EXPECT_EQ(g.colourR, 1.0);
            EXPECT_EQ(g.colourG, 0.3);
            // An assertion that stops the test, since the matrix is dereferenced next.
            ASSERT_EQ(g.hasMatrix(), matrices);
            if (matrices) {
                EXPECT_NEAR(g.matrix->tx, c.wantX, 1e-9);
                EXPECT_NEAR(g.matrix->ty, c.wantY, 1e-9);
            }
        }
    }
}

// With a quarter turn and scale 2, a = 2 * cos = 0, b = 2 * sin = 2, c = -2 * sin = -2 and d = 2 *
// cos = 0. The child's own offset has no part in these four.
TEST(PositionComposition, MatrixCarriesRotationAndScale) {
    QWContainer parent(true), child(true);
    parent.addChild(child);
    parent.local().x = 100; parent.local().y = 50;
    parent.local().rotation = std::numbers::pi / 2;
    parent.local().scaleX = parent.local().scaleY = 2;
    child.local().x = 10;
    parent.updatePosition();
    child.updatePosition();
    const platform::Matrix& m = *child.getGlobal().matrix;
    EXPECT_NEAR(m.a, 0, 1e-12);
    EXPECT_NEAR(m.b, 2, 1e-12);
    EXPECT_NEAR(m.c, -2, 1e-12);
    EXPECT_NEAR(m.d, 0, 1e-12);
}

// A matrix node under a plain parent is placed as under the matrix its values describe.
TEST(PositionComposition, MatrixChildUnderPlainParent) {
    QWContainer parent(false), child(true);
    parent.addChild(child);
    parent.local().x = 100; parent.local().y = 50;
    parent.local().rotation = std::numbers::pi / 2;
    parent.local().scaleX = parent.local().scaleY = 2;
    child.local().x = 10;
    parent.updatePosition();
    child.updatePosition();
    // The same numbers as the first table row, although the parent has no matrix to multiply with.
    EXPECT_NEAR(child.getGlobal().matrix->tx, 100, 1e-9);
    EXPECT_NEAR(child.getGlobal().matrix->ty, 70, 1e-9);
}

// A source without a matrix hands over its plain values, while the target's matrix keeps its tx of
// 7 and the source gains none. With a matrix on both sides, tx is taken over too and becomes 9.
TEST(PositionInfoRecord, CopyFromLeavesMatricesAloneUnlessBothHaveOne) {
    PositionInfo withMatrix(true), plain;
    withMatrix.matrix->tx = 7;
    plain.x = 3; plain.alpha = 0.4; plain.visible = false;
    withMatrix.copyFrom(plain);
    EXPECT_EQ(withMatrix.x, 3);
    EXPECT_EQ(withMatrix.alpha, 0.4);
    EXPECT_FALSE(withMatrix.visible);
    EXPECT_EQ(withMatrix.matrix->tx, 7);
    EXPECT_FALSE(plain.hasMatrix());

    PositionInfo other(true);
    other.matrix->tx = 9;
    withMatrix.copyFrom(other);
    EXPECT_EQ(withMatrix.matrix->tx, 9);
}

// Whether a node has a matrix is settled by its constructor argument, not by the record passed in:
// the plain record does not remove one, and the record with a matrix does not add one.
TEST(PositionInfoRecord, SetLocalTakesTheValuesAndKeepsTheNodesOwnMatrix) {
    QWContainer node(true), plainNode(false);
    PositionInfo plain;
    plain.x = 30; plain.y = 4; plain.rotation = std::numbers::pi / 2;
    node.set_local(plain);
    plainNode.set_local(PositionInfo(true));
    EXPECT_TRUE(node.local().hasMatrix());
    EXPECT_FALSE(plainNode.local().hasMatrix());
    node.updatePosition();
    ASSERT_TRUE(node.getGlobal().hasMatrix());
    EXPECT_NEAR(node.getGlobal().matrix->tx, 30, 1e-9);
    EXPECT_NEAR(node.getGlobal().matrix->b, 1, 1e-9);  // the quarter turn reached the matrix
}

TEST(QWObjectLinks, RemoveChildAndDestroyDetachFromParent) {
    QWContainer parent(false), child(false), other(false);
    parent.addChild(child);
    parent.addChild(other);
    parent.local().x = 100;
    parent.updatePosition();
    parent.removeChild(child);
    other.destroy();
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_EQ(other.parent(), nullptr);
    // Recomputed without a parent, x is the child's own 0; a link left behind would give 100.
    child.updatePosition();
    EXPECT_EQ(child.getGlobal().x, 0);
    EXPECT_EQ(&child.getGlobal(), &child.getGlobal());
}
