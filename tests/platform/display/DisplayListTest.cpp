/*
 * Checks the tree of display objects: child order, parent links, coordinate conversion and pointer
 * hit tests. Children are passed as plain pointers and stay owned by the test, so containers must
 * keep their lists and the parent links in step through adds, moves, removals and destruction.
 * Matrices and hit tests build on that tree: a point is carried through each parent's transform,
 * and the sprite drawn last is asked first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Sprite.h"
#include "platform/Stage.h"

using namespace platform;

namespace {

// Names of a container's children, bottom to top.
std::string order(const DisplayObjectContainer& c) {
    // Each fixture sprite has a one-letter name, so the string shows the whole order: "ba" means b
    // lies below a.
    std::string s;
    for (auto* child : c.children()) s += child->name;
    return s;
}

// Offers a parent and three sprites that start without one. Members are destroyed in reverse
// order, so the sprites go before the parent and take themselves out of its list.
struct Fixture {
    DisplayObjectContainer parent;
    Sprite a, b, c;
    Fixture() {
        a.name = "a";
        b.name = "b";
        c.name = "c";
    }
};

}  // namespace

TEST(DisplayList, ChildOrderOperations) {
    struct Case {
        const char* what;
        // A plain function pointer accepts only lambdas without captures, so a case can change
        // nothing but the fixture it is given.
        void (*apply)(Fixture&);
        const char* expected;
    };
    // Moving a child within its own parent counts positions after it has been taken out. With a
    // and b in place, addChildAt(a, 2) first leaves only b, so index 2 is past the end, is clamped
    // to 1 and gives "ba".
    const Case cases[] = {
        {"add appends", [](Fixture& f) { f.parent.addChild(&f.a); f.parent.addChild(&f.b); }, "ab"},
        {"addAt 0 inserts below", [](Fixture& f) { f.parent.addChild(&f.a); f.parent.addChildAt(&f.b, 0); }, "ba"},
        {"addAt count appends", [](Fixture& f) { f.parent.addChild(&f.a); f.parent.addChildAt(&f.b, 1); }, "ab"},
        {"re-add moves to top",
         [](Fixture& f) { f.parent.addChild(&f.a); f.parent.addChild(&f.b); f.parent.addChild(&f.c); f.parent.addChild(&f.a); },
         "bca"},
        {"re-add of the top stays", [](Fixture& f) { f.parent.addChild(&f.a); f.parent.addChild(&f.b); f.parent.addChild(&f.b); }, "ab"},
        {"addAt of own child moves it",
         [](Fixture& f) { f.parent.addChild(&f.a); f.parent.addChild(&f.b); f.parent.addChild(&f.c); f.parent.addChildAt(&f.c, 0); },
         "cab"},
        {"remove of a non-child does nothing",
         [](Fixture& f) { f.parent.addChild(&f.a); EXPECT_EQ(f.parent.removeChild(&f.b), nullptr); }, "a"},
        {"removeAt", [](Fixture& f) { f.parent.addChild(&f.a); f.parent.addChild(&f.b); f.parent.removeChildAt(0); }, "b"},
        {"setChildIndex",
         [](Fixture& f) { f.parent.addChild(&f.a); f.parent.addChild(&f.b); f.parent.addChild(&f.c); f.parent.setChildIndex(&f.a, 2); },
         "bca"},
        {"addAt past the top clamps", [](Fixture& f) { f.parent.addChild(&f.a); f.parent.addChildAt(&f.b, 7); }, "ab"},
        {"addAt of own child past the top clamps",
         [](Fixture& f) { f.parent.addChild(&f.a); f.parent.addChild(&f.b); f.parent.addChildAt(&f.a, 2); }, "ba"},
        {"adding to another parent moves it",
         [](Fixture& f) { f.parent.addChild(&f.a); f.parent.addChild(&f.b); f.c.addChild(&f.a); }, "b"},
    };
    for (const auto& tc : cases) {
        // A new fixture for each case keeps the children of one row out of the next.
        Fixture f;
        tc.apply(f);
        EXPECT_EQ(order(f.parent), tc.expected) << tc.what;
        // The list and the back links must agree after each operation, not just the order.
        for (auto* child : f.parent.children()) EXPECT_EQ(child->parent(), &f.parent) << tc.what;
    }
}

TEST(DisplayList, IndexContainsAndErrors) {
    Fixture f;
    f.parent.addChild(&f.a);
    f.a.addChild(&f.b);
    EXPECT_EQ(f.parent.getChildIndex(&f.a), 0);
    EXPECT_EQ(f.parent.getChildIndex(&f.b), -1);  // a grandchild is not a child
    EXPECT_TRUE(f.parent.contains(&f.parent));
    EXPECT_TRUE(f.parent.contains(&f.b));
    EXPECT_FALSE(f.parent.contains(&f.c));
    EXPECT_FALSE(f.a.contains(&f.parent));

    // Only indexes past the top are clamped when adding; a negative one throws. Reading and
    // removing clamp neither way: with one child, index 0 is the only valid one.
    EXPECT_THROW(f.parent.addChildAt(&f.c, -1), std::out_of_range);
    EXPECT_THROW(f.parent.getChildAt(1), std::out_of_range);
    EXPECT_THROW(f.parent.removeChildAt(5), std::out_of_range);
    EXPECT_THROW(f.parent.addChild(nullptr), std::invalid_argument);
    // b already hangs below a. If b took a as a child, the two would form a ring and a walk up
    // through parent() would never end.
    EXPECT_THROW(f.b.addChild(&f.a), std::invalid_argument);  // a cycle
    EXPECT_THROW(f.a.addChild(&f.a), std::invalid_argument);
    EXPECT_EQ(f.c.parent(), nullptr);  // a refused add leaves the object where it was
    EXPECT_EQ(f.b.parent(), &f.a);
}

TEST(DisplayList, DestructionDetachesBothWays) {
    DisplayObjectContainer parent;
    auto child = std::make_unique<Sprite>();
    auto grandchild = std::make_unique<Sprite>();
    parent.addChild(child.get());
    child->addChild(grandchild.get());
    // The middle of the chain goes first. Without detaching, the parent would keep a pointer to
    // freed memory in its list, and the grandchild, which is still alive, would keep one as its
    // parent.
    child.reset();
    EXPECT_EQ(parent.numChildren(), 0);
    EXPECT_EQ(grandchild->parent(), nullptr);
}

TEST(DisplayList, StageHasRootAsFirstChildAndObjectsKnowTheirStage) {
    Stage stage(800, 600);
    EXPECT_EQ(Stage::current(), &stage);
    EXPECT_EQ(stage.getChildAt(0), &stage.root());
    Sprite s;
    // An object has no stage until its chain of parents reaches one.
    EXPECT_EQ(s.stage(), nullptr);
    stage.root().addChild(&s);
    EXPECT_EQ(s.stage(), &stage);
    EXPECT_EQ(stage.stage(), &stage);
}

TEST(DisplayList, ConcatenatedMatrixAppliesScaleThenRotationInDegreesThenOffset) {
    Sprite outer, inner;
    outer.x = 100;
    outer.y = 50;
    outer.rotation = 90;  // clockwise on screen: +x turns to +y
    inner.x = 10;
    inner.scaleX = 2;
    outer.addChild(&inner);
    // Turning (20, 0) by 90 degrees gives (0, 20), and the outer offset makes it (100, 70). If the
    // inner offset were scaled too, y would come out as 80.
    const Point p = inner.localToGlobal(Point(5, 0));  // inner space: (10 + 2*5, 0) in outer
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.y, 70, 1e-9);
    const Point back = inner.globalToLocal(p);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

TEST(DisplayList, HitTestFindsTheDeepestTopmostFilledSprite) {
    Stage stage(800, 600);
    Sprite panel, button, hidden;
    panel.graphics().beginFill(0x000000);
    panel.graphics().drawRect(0, 0, 400, 400);
    panel.graphics().endFill();
    // Button: a 20x10 fill, scaled 2 and turned 90 degrees inside the panel at (100, 100):
    // it covers x 80..100, y 100..140 on the stage.
    button.graphics().beginFill(0xFF0000);
    button.graphics().drawRect(0, 0, 20, 10);
    button.graphics().endFill();
    button.x = 100;
    button.y = 100;
    button.scaleX = button.scaleY = 2;
    button.rotation = 90;
    // Same shape, invisible, above the button.
    hidden.graphics().beginFill(0x00FF00);
    hidden.graphics().drawRect(0, 0, 400, 400);
    hidden.graphics().endFill();
    hidden.visible = false;
    stage.root().addChild(&panel);
    panel.addChild(&button);
    panel.addChild(&hidden);

    // Undoing the button's transform takes (90, 130) to (-10, 30), then (30, 10) after the turn
    // and (15, 5) after the scale, which is inside the 20x10 fill. The hidden sprite covers this
    // point as well and lies on top, so it would win if visibility were ignored.
    EXPECT_EQ(stage.hitTestPointer(Point(90, 130)), &button);
    EXPECT_EQ(stage.hitTestPointer(Point(110, 105)), &panel);  // right of the turned button
    // The root has no fill of its own, so a point outside the panel hits nothing.
    EXPECT_EQ(stage.hitTestPointer(Point(500, 500)), nullptr);

    button.alpha = 0;  // still takes the pointer
    EXPECT_EQ(stage.hitTestPointer(Point(90, 130)), &button);

    panel.mouseEnabled = false;  // the panel stops taking hits, its children do not
    EXPECT_EQ(stage.hitTestPointer(Point(90, 130)), &button);
    EXPECT_EQ(stage.hitTestPointer(Point(110, 105)), nullptr);

    // Unlike mouseEnabled, visible applies to the whole subtree: the button's own flag is still
    // true, yet it can't be hit.
    panel.visible = false;
    EXPECT_EQ(stage.hitTestPointer(Point(90, 130)), nullptr);
}
