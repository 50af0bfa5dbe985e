// Playing animations: clock, keys, curves, slots, events, completion, blending, and owners that
// tear things down from inside their callbacks.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/spine/animation/SpineAnimationController.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"

using qw::Skeleton;
using qw::SkeletonData;
using qw::SpineAnimationController;

namespace {

// One bone "b" (setup x 10, scale 1) and a slot "s" with images a, b, c; the animations are
// given per test.
std::string file(const std::string& animations) {
    return R"({"bones": [{"name": "b", "x": 10}], "slots": [{"name": "s", "bone": "b", "attachment": "a"}],
      "skins": {"default": {"s": {"a": {}, "b": {}, "c": {}}}}, "animations": {)" +
           animations + "}}";
}

struct Rig {
    explicit Rig(const std::string& animations) : data(file(animations)), skeleton(data, nullptr) {}
    const qw::SpineAnimationData* anim(const std::string& name) { return data.getAnimation(name); }
    qw::Bone& bone() { return *skeleton.getBoneByName("b"); }
    std::string image() { return skeleton.getSlotByName("s")->imageName.value_or("(null)"); }
    SkeletonData data;
    Skeleton skeleton;
};

}  // namespace

TEST(AnimationController, BoneValueOverTimeForEachCurve) {
    Rig rig(R"(
      "linear": {"bones": {"b": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 100}]}}},
      "stepped": {"bones": {"b": {"translate": [{"time": 0, "x": 0, "curve": "stepped"}, {"time": 1, "x": 100}, {"time": 2, "x": 100}]}}},
      "bezier": {"bones": {"b": {"translate": [{"time": 0, "x": 0, "curve": [0.5, 0, 0.5, 1]}, {"time": 1, "x": 100}]}}},
      "zeroSegment": {"bones": {"b": {"translate": [{"time": 0, "x": 0}, {"time": 0, "x": 50}, {"time": 1, "x": 50}]}}})");
    struct Case {
        const char* animation;
        bool looping;
        std::vector<double> steps;
        std::vector<double> x;  // bone local.x after each step (setup x is 10)
    };
    const Case cases[] = {
        {"linear", false, {0.25, 0.25, 0.25, 0.5, 0.5}, {35, 60, 85, 110, 110}},
        {"linear", true, {0.25, 0.5, 0.5}, {35, 85, 35}},  // 1.25 wraps to 0.25
        {"stepped", false, {0.5, 0.6, 0.5, 1.0}, {10, 110, 110, 110}},
        {"bezier", false, {0.25, 0.25, 0.25}, {10 + 10.63829787234043, 60, 10 + 89.36170212765955}},
        // Two keys at one time: no division by zero, the later key's value.
        {"zeroSegment", false, {0.0, 0.5}, {60, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        SpineAnimationController controller(rig.anim(c.animation), rig.skeleton, c.looping);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            controller.update(c.steps[i]);
            EXPECT_NEAR(rig.bone().local.x, c.x[i], 1e-9) << "step " << i;
        }
    }
}

TEST(AnimationController, LoopingClockWrapsByTheRemainder) {
    Rig rig(R"("two": {"bones": {"b": {"rotate": [{"time": 0}, {"time": 2}]}}},
               "short": {"bones": {"b": {"rotate": [{"time": 0}, {"time": 0.05}]}}})");
    SpineAnimationController controller(rig.anim("two"), rig.skeleton);
    std::vector<double> clock;
    for (int i = 0; i < 5; ++i) {
        controller.update(0.5);
        clock.push_back(controller.elapsedTime());
    }
    EXPECT_EQ(clock, (std::vector<double>{0.5, 1.0, 1.5, 2.0, 0.5}));
    // A pass shorter than a frame step: the clock stays inside the pass.
    controller.setAnimation(rig.anim("short"));
    for (int i = 0; i < 20; ++i) controller.update(0.1);
    EXPECT_LT(controller.elapsedTime(), 0.05 + 1e-12);
}

TEST(AnimationController, RotationTakesTheShortWayRound) {
    Rig rig(R"("turn": {"bones": {"b": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 340}]}}},
               "half": {"bones": {"b": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 180}]}}})");
    SpineAnimationController turn(rig.anim("turn"), rig.skeleton, false);
    turn.update(0.5);
    // 340 degrees counter-clockwise is 20 degrees clockwise: half way is +10 degrees on screen.
    EXPECT_NEAR(rig.bone().local.rotation, 10 * std::numbers::pi / 180, 1e-9);
    SpineAnimationController half(rig.anim("half"), rig.skeleton, false);
    half.update(0.5);
    EXPECT_NEAR(rig.bone().local.rotation, -std::numbers::pi / 2, 1e-9);  // exactly pi is not wrapped
}

TEST(AnimationController, FinalPoseIsTheLastKeyWhateverTheStepOrCurve) {
    Rig rig(R"(
      "dense": {"bones": {"b": {"translate": [{"time": 0, "x": 0}, {"time": 0.1, "x": 10}, {"time": 0.2, "x": 20}, {"time": 1.0, "x": 100}]}}},
      "steppedEnd": {"bones": {"b": {"scale": [{"time": 0, "x": 0.8, "y": 0.8, "curve": "stepped"}, {"time": 0.25, "x": 1, "y": 1}]}}},
      "lateLone": {"bones": {"b": {"translate": [{"time": 1.5, "x": 40}]}}},
      "slots": {"slots": {"s": {"attachment": [{"time": 0, "name": "a"}, {"time": 0.05, "name": "b"}, {"time": 0.1, "name": "c"}]}}})");
    {
        // One long step passes three keys: it lands on the segment the clock is in.
        SpineAnimationController c(rig.anim("dense"), rig.skeleton, false);
        c.update(0.6);
        EXPECT_NEAR(rig.bone().local.x, 10 + 20 + 80 * 0.5, 1e-9);
    }
    {
        // A stepped segment into the last key still ends on the last key.
        SpineAnimationController c(rig.anim("steppedEnd"), rig.skeleton, false);
        c.update(0.2);
        EXPECT_NEAR(rig.bone().local.scaleX, 0.8, 1e-12);
        c.update(0.1);
        EXPECT_NEAR(rig.bone().local.scaleX, 1.0, 1e-12);
        EXPECT_TRUE(c.complete);
    }
    {
        // A lone key late in the timeline: the setup pose until its time, then its value.
        SpineAnimationController c(rig.anim("lateLone"), rig.skeleton, false);
        c.update(1.0);
        EXPECT_EQ(rig.bone().local.x, 10);
        c.update(0.6);
        EXPECT_EQ(rig.bone().local.x, 50);
    }
    {
        // Two attachment keys passed in one step: the later image shows.
        SpineAnimationController c(rig.anim("slots"), rig.skeleton, false);
        c.update(0.2);
        EXPECT_EQ(rig.image(), "c");
    }
}

TEST(AnimationController, AttachmentKeysAcrossALoop) {
    Rig rig(R"("swap": {"slots": {"s": {"attachment": [{"time": 0, "name": "c"}, {"time": 1, "name": "b"}, {"time": 2, "name": "c"}]}},
                        "bones": {"b": {"rotate": [{"time": 0}, {"time": 2.5}]}}},
               "none": {"slots": {"s": {"attachment": [{"time": 0}, {"time": 0.5, "name": "none"}]}}})");
    SpineAnimationController controller(rig.anim("swap"), rig.skeleton);
    const std::pair<double, const char*> steps[] = {{0.5, "a"}, {0.6, "b"}, {0.5, "b"}, {0.5, "c"},
                                                    {0.5, "c"}, {0.5, "c"}, {0.5, "b"}};
    for (auto [dt, image] : steps) {
        controller.update(dt);
        EXPECT_EQ(rig.image(), image) << "at " << controller.elapsedTime();
    }
    SpineAnimationController none(rig.anim("none"), rig.skeleton, false);
    none.update(1);
    EXPECT_EQ(rig.image(), "b");  // "none" changes nothing
}

TEST(AnimationController, EventsFireOncePerPassWithTheirValues) {
    Rig rig(R"("loop": {"bones": {"b": {"rotate": [{"time": 0}, {"time": 2}]}},
                        "events": [{"time": 0, "name": "start"}, {"time": 1.9, "name": "late", "string": "s", "int": 3, "float": 0.5}]},
               "once": {"bones": {"b": {"rotate": [{"time": 0}, {"time": 1}]}}, "events": [{"time": 0.9, "name": "end"}]},
               "zero": {"events": [{"time": 0, "name": "tick"}]})");
    std::vector<std::string> fired;
    auto record = [&](const std::string& name, const std::string& s, std::int32_t i, double f) {
        fired.push_back(name + "/" + s + "/" + std::to_string(i) + "/" + std::to_string(f).substr(0, 3));
    };
    SpineAnimationController loop(rig.anim("loop"), rig.skeleton, true, nullptr, 0, record);
    loop.update(0.001);
    loop.update(1.799);
    loop.update(0.3);  // 1.8 -> 2.1 wraps past 1.9: skipped this pass
    loop.update(1.85);
    EXPECT_EQ(fired, (std::vector<std::string>{"start/None/0/0.0", "start/None/0/0.0", "late/s/3/0.5"}));

    fired.clear();
    int completions = 0;
    SpineAnimationController once(rig.anim("once"), rig.skeleton, false,
                                  [&](SpineAnimationController& c) {
                                      ++completions;
                                      EXPECT_EQ(&c, &once);
                                  },
                                  0, record);
    once.update(0.6);
    once.update(0.6);  // completes, and the event due in that step still fires
    once.update(0.6);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(once.complete);
    EXPECT_EQ(fired, (std::vector<std::string>{"end/None/0/0.0"}));

    // A zero-length loop fires its events once per start, not every frame.
    fired.clear();
    SpineAnimationController zero(rig.anim("zero"), rig.skeleton, true, nullptr, 0, record);
    for (int i = 0; i < 5; ++i) zero.update(0.016);
    EXPECT_EQ(fired.size(), 1u);
    zero.setAnimation(rig.anim("zero"));
    zero.update(0.016);
    EXPECT_EQ(fired.size(), 2u);
}

TEST(AnimationController, BlendsFromTheCurrentPose) {
    Rig rig(R"("big": {"bones": {"b": {"scale": [{"time": 0, "x": 2, "y": 2}]}}},
               "one": {"bones": {"b": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 4, "x": 1, "y": 1}]}}})");
    SpineAnimationController controller(rig.anim("big"), rig.skeleton);
    controller.update(0.1);
    ASSERT_EQ(rig.bone().local.scaleX, 2);
    controller.setAnimation(rig.anim("one"), true, 0.5);
    std::vector<double> scales;
    for (int i = 0; i < 6; ++i) {
        controller.update(0.125);
        scales.push_back(rig.bone().local.scaleX);
    }
    EXPECT_EQ(scales, (std::vector<double>{2, 1.75, 1.5, 1.25, 1, 1}));
}

TEST(AnimationController, CallbacksMayTearDownTheControllerOrTheSkeleton) {
    const char* anims = R"("a": {"bones": {"b": {"translate": [{"time": 0}, {"time": 0.5, "x": 5}]}},
                                 "slots": {"s": {"attachment": [{"time": 0, "name": "a"}, {"time": 0.2, "name": "b"}]}},
                                 "events": [{"time": 0.1, "name": "first"}, {"time": 0.1, "name": "second"}]})";
    {
        // Destroyed from the completion callback: update stops at once.
        Rig rig(anims);
        SpineAnimationController c(rig.anim("a"), rig.skeleton, false, [](SpineAnimationController& self) { self.destroy(); });
        c.update(1);
        EXPECT_TRUE(c.destroyed());
        EXPECT_EQ(rig.bone().local.x, 10);  // no pose written after the callback
        c.update(1);
    }
    {
        // Deleted outright from an event callback: the second event never reaches freed memory.
        Rig rig(anims);
        std::vector<std::string> fired;
        std::unique_ptr<SpineAnimationController> c;
        c = std::make_unique<SpineAnimationController>(rig.anim("a"), rig.skeleton, true, nullptr, 0,
            [&](const std::string& name, const std::string&, std::int32_t, double) {
                fired.push_back(name);
                c.reset();
            });
        c->update(0.3);
        EXPECT_EQ(fired, std::vector<std::string>{"first"});
    }
    {
        // The skeleton destroyed from a callback: nothing touches it afterwards.
        auto rig = std::make_unique<Rig>(anims);
        SpineAnimationController c(rig->anim("a"), rig->skeleton, false, [&](SpineAnimationController&) { rig.reset(); });
        c.update(1);
        c.update(1);
        EXPECT_EQ(rig, nullptr);
    }
    {
        // A completion callback that chains another animation: it plays from that same update.
        Rig rig(anims + std::string(R"(, "next": {"bones": {"b": {"translate": [{"time": 0, "x": 7}]}}})"));
        SpineAnimationController c(rig.anim("a"), rig.skeleton, false, [&](SpineAnimationController& self) {
            self.setAnimation(rig.anim("next"), true);
        });
        c.update(1);
        EXPECT_FALSE(c.complete);
        EXPECT_EQ(rig.bone().local.x, 17);
    }
}
