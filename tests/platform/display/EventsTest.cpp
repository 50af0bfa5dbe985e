/*
 * Checks how events travel through the display tree and what happens when listeners change that
 * tree on the way. Listeners append to a list of strings, and the order of that list is the
 * result. An ordinary event runs on its target by priority and then, if it bubbles, on each parent
 * in turn; enterFrame instead starts at the stage and walks down the tree. Both must cope with
 * listeners or objects that disappear halfway through.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Sprite.h"
#include "platform/Stage.h"

using namespace platform;

TEST(DisplayEvents, BubblingRunsTargetThenParentsUpToTheStage) {
    Stage stage(800, 600);
    Sprite panel, button;
    panel.name = "panel";
    button.name = "button";
    stage.root().addChild(&panel);
    panel.addChild(&button);
    panel.x = 100;
    button.x = 10;

    std::vector<std::string> seen;
    // who is captured by value because it is a parameter of record, which has returned by the time
    // the listener runs. The cast to MouseEvent holds because only mouse events are dispatched
    // here.
    auto record = [&](const char* who) {
        return [&seen, who](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            EXPECT_EQ(e.target->name, "button");
            seen.push_back(std::string(who) + ":" + std::to_string(static_cast<int>(m.localX)));
        };
    };
    button.addEventListener(EventType::CLICK, record("button"));
    panel.addEventListener(EventType::CLICK, record("panel"));
    stage.root().addEventListener(EventType::CLICK, record("root"));
    stage.addEventListener(EventType::CLICK, record("stage"));

    // 115 is a stage position. The panel sits at 100 and the button at 110 on the stage, so localX
    // is 15 for the panel and 5 for the button, while the target stays the button throughout.
    MouseEvent click(EventType::CLICK, 115, 0);
    button.dispatchEvent(click);
    // localX is in each listener's own space.
    EXPECT_EQ(seen, (std::vector<std::string>{"button:5", "panel:15", "root:115", "stage:115"}));

    seen.clear();
    MouseEvent quiet(EventType::CLICK, 115, 0, /*bubbles=*/false);
    button.dispatchEvent(quiet);
    EXPECT_EQ(seen, (std::vector<std::string>{"button:5"}));
}

TEST(DisplayEvents, PriorityOrderAndChangesDuringDispatch) {
    Sprite s;
    std::vector<std::string> seen;
    // Declared before the listeners, so that the one below can capture it by reference and see the
    // ID assigned later.
    ListenerId late = 0;
    s.addEventListener("ping", [&](Event&) { seen.push_back("low"); }, -1);
    s.addEventListener("ping", [&](Event&) {
        seen.push_back("first");
        s.removeEventListener("ping", late);                                  // not run yet: skipped
        s.addEventListener("ping", [&](Event&) { seen.push_back("added"); });  // waits for the next one
    });
    late = s.addEventListener("ping", [&](Event&) { seen.push_back("late"); });
    // Registered last but run first: a higher priority goes ahead, and equal priorities keep the
    // order of registration.
    s.addEventListener("ping", [&](Event&) { seen.push_back("high"); }, 5);

    Event ping("ping");
    s.dispatchEvent(ping);
    EXPECT_EQ(seen, (std::vector<std::string>{"high", "first", "low"}));
    seen.clear();
    // The second pass removes late again, which does nothing, and adds another "added" listener
    // that again has to wait. The one from the first pass now runs before "low", whose priority is
    // lower.
    s.dispatchEvent(ping);
    EXPECT_EQ(seen, (std::vector<std::string>{"high", "first", "added", "low"}));
}

TEST(DisplayEvents, ParentDestroyedByAListenerIsSkipped) {
    auto parent = std::make_unique<Sprite>();
    Sprite child;
    parent->addChild(&child);
    bool parentHeard = false;
    parent->addEventListener("bang", [&](Event&) { parentHeard = true; });
    child.addEventListener("bang", [&](Event&) { parent.reset(); });
    // The event has to bubble; otherwise it would stop at the child and the parent would stay
    // silent for the wrong reason.
    Event bang("bang", true);
    child.dispatchEvent(bang);
    // The child's listener frees the parent while the event is still on its way up, so the
    // dispatch must notice that the parent is gone before calling it.
    EXPECT_FALSE(parentHeard);
    EXPECT_EQ(child.parent(), nullptr);
}

TEST(DisplayEvents, EnterFrameGoesToStageListenersThenTheTreeParentsFirst) {
    Stage stage(800, 600);
    Sprite a, a1, a2, b;
    stage.root().addChild(&a);
    stage.root().addChild(&b);
    a.addChild(&a1);
    a.addChild(&a2);

    std::vector<std::string> seen;
    auto note = [&](const char* who) { return [&seen, who](Event&) { seen.push_back(who); }; };
    // The listeners are registered out of tree order on purpose of the check: only the two on the
    // stage follow registration, and the rest follow the tree, each parent before its children and
    // lower siblings first.
    stage.addEventListener(EventType::ENTER_FRAME, note("stage1"));
    b.addEventListener(EventType::ENTER_FRAME, note("b"));
    a2.addEventListener(EventType::ENTER_FRAME, note("a2"));
    stage.addEventListener(EventType::ENTER_FRAME, note("stage2"));
    a1.addEventListener(EventType::ENTER_FRAME, note("a1"));
    a.addEventListener(EventType::ENTER_FRAME, note("a"));
    stage.root().addEventListener(EventType::ENTER_FRAME, note("root"));

    // This sprite has a listener but no parent, so the walk from the stage never reaches it and
    // its name must not appear.
    Sprite offStage;
    offStage.addEventListener(EventType::ENTER_FRAME, note("offStage"));

    stage.dispatchEnterFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"stage1", "stage2", "root", "a", "a1", "a2", "b"}));
}

TEST(DisplayEvents, EnterFrameSkipsObjectsRemovedOrDestroyedEarlierInTheSameFrame) {
    Stage stage(800, 600);
    Sprite first, removed;
    auto destroyed = std::make_unique<Sprite>();
    stage.root().addChild(&first);
    stage.root().addChild(&removed);
    stage.root().addChild(destroyed.get());

    std::vector<std::string> seen;
    // first is the lowest child and runs before the other two. One of them is then alive but off
    // the stage, the other is freed, so a walk over a list of pointers taken earlier must check
    // each entry before using it.
    first.addEventListener(EventType::ENTER_FRAME, [&](Event&) {
        seen.push_back("first");
        stage.root().removeChild(&removed);
        destroyed.reset();
    });
    removed.addEventListener(EventType::ENTER_FRAME, [&](Event&) { seen.push_back("removed"); });
    destroyed->addEventListener(EventType::ENTER_FRAME, [&](Event&) { seen.push_back("destroyed"); });

    stage.dispatchEnterFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
}

TEST(DisplayEvents, ResizeOnlyWhenTheSizeChanges) {
    Stage stage(800, 600);
    int resizes = 0;
    stage.addEventListener(EventType::RESIZE, [&](Event&) {
        ++resizes;
        EXPECT_EQ(stage.stageWidth(), 1024);  // the new size is visible to listeners
    });
    // The size equals the one given to the constructor, so no event goes out; only the next call
    // counts.
    stage.setSize(800, 600);
    stage.setSize(1024, 768);
    EXPECT_EQ(resizes, 1);

    std::string requested;
    // The stage passes the request on through this callback. The one here merely records it, and
    // displayState() still reports the new state.
    stage.onDisplayStateRequest = [&](const std::string& s) { requested = s; };
    stage.setDisplayState("fullScreenInteractive");
    EXPECT_EQ(requested, "fullScreenInteractive");
    EXPECT_EQ(stage.displayState(), "fullScreenInteractive");
    // An unknown state is refused before anything is stored, so the earlier one remains.
    EXPECT_THROW(stage.setDisplayState("huge"), std::invalid_argument);
    EXPECT_EQ(stage.displayState(), "fullScreenInteractive");
}
