/*
 * Checks how sprite animations pick their frames from a sheet and step through them in time. An
 * animation gathers image names by prefix, a library hands animations out by name, and an animated
 * sprite plays one by feeding elapsed seconds to its controller, which moves the frame index that
 * the sprite's tile then shows. The tests pass those seconds in by hand, so no real time goes by;
 * one of them takes them from a replaced platform clock instead. An animation and its sheet are
 * declared before the sprite that plays them and so outlive it.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/display/DisplayTestSupport.h"
#include "framework/display/QWAnimatedSprite.h"
#include "framework/display/animation/TileSheetAnimationLibrary.h"
#include "framework/display/drawtiles/DrawTilesDisplayable.h"
#include "framework/display/drawtiles/DrawTilesLayer.h"
#include "framework/time/UpdateTime.h"
#include "framework/utils/QWArraySort.h"
#include "platform/Clock.h"
#include "platform/Sprite.h"

using qw::QWAnimatedSprite;
using qw::TileSheetAnimation;

namespace {

// The frame time an animation has unless told otherwise, as the timePerFrame checks below confirm.
constexpr double kFrame = 1.0 / 30;
// A little over one frame time: one advance per update, remainders far from a whole frame.
constexpr double kStep = kFrame * 1.05;

// The sheet offers a run of four frames (f_) and one of five (g_); the different lengths show what
// happens to an index when one animation follows another. The layer is built from host and sheet,
// so it has to stay declared after them.
struct AnimFixture {
    AnimFixture()
        : sheet(displaytest::sheetOf({"f_0", "f_1", "f_2", "f_3", "g_0", "g_1", "g_2", "g_3", "g_4"})),
          layer(host, *sheet, true, 24) {}
    std::string shown(const QWAnimatedSprite& s) const { return s.tile().currentImageName(); }

    platform::Sprite host;
    std::unique_ptr<qw::QWTilesheet> sheet;
    qw::DrawTilesLayer layer;
};

}  // namespace

// Digits have no special standing: "run_10" comes before "run_2" because '1' is less than '2'.
// Frame numbers therefore need leading zeros to play in numeric order.
TEST(ArraySort, CaseInsensitiveByteOrder) {
    const struct {
        const char* a;
        const char* b;
        int want;
    } cases[] = {
        {"run_10", "run_2", -1}, {"Walk", "wALK", 0}, {"ab", "abc", -1}, {"b", "A", 1}, {"", "", 0},
        {"\xC3\xA9", "z", 1},  // bytes compare unsigned
        {"[", "A", -1},        // 'A' folds to 'a', which sorts after '['
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(qw::QWArraySort::strings(c.a, c.b), c.want);
    }
}

// Matching and sorting treat case differently: "A_3" is left out because the prefix must match
// exactly, and "b_a_1" because it must stand at the start, while the sort ignores case. The bare
// name "a_" counts as a frame too.
TEST(TileSheetAnimationFrames, PrefixCollectsAndSortsCaseInsensitively) {
    auto sheet = displaytest::sheetOf({"a_10", "a_2", "A_3", "a_1", "a_", "b_a_1", "x_B", "x_b", "x_A"});
    EXPECT_EQ(TileSheetAnimation(*sheet, "a_").frames(), (std::vector<std::string>{"a_", "a_1", "a_10", "a_2"}));
    // Names equal but for case keep their atlas order.
    EXPECT_EQ(TileSheetAnimation(*sheet, "x_").frames(), (std::vector<std::string>{"x_A", "x_B", "x_b"}));
    // A comma turns the text into an explicit list of names. Blanks and empty parts are kept, and
    // nothing is looked up: " y" is not in this sheet.
    EXPECT_EQ(TileSheetAnimation(*sheet, "x, y").frames(), (std::vector<std::string>{"x", " y"}));
    EXPECT_EQ(TileSheetAnimation(*sheet, "a,,").frames(), (std::vector<std::string>{"a", "", ""}));
    EXPECT_EQ(TileSheetAnimation(*sheet, "").length(), 0);
    EXPECT_EQ(TileSheetAnimation(*sheet, "zzz").length(), 0);

    TileSheetAnimation anim(*sheet, "a_");
    EXPECT_EQ(anim.getFrame(-1), nullptr);
    EXPECT_EQ(anim.getFrame(anim.length()), nullptr);
    EXPECT_EQ(*anim.getFrame(0), "a_");
    EXPECT_DOUBLE_EQ(anim.timePerFrame(), kFrame);
    EXPECT_TRUE(anim.looping());
}

TEST(TileSheetAnimationFrames, LibraryKeysByPlainName) {
    auto sheet = displaytest::sheetOf({"p_a", "p_b_0", "p_b_1"});
    // The library puts its prefix once in front of the whole name before the list is split: "a,b"
    // becomes "p_a,b", so the second frame stays "b". Lookups use the name without the prefix,
    // which is why "p_b_" finds nothing.
    qw::TileSheetAnimationLibrary library({"a,b", "b_"}, *sheet, "p_");
    ASSERT_NE(library.getAnimation("a,b"), nullptr);
    EXPECT_EQ(library.getAnimation("a,b")->frames(), (std::vector<std::string>{"p_a", "b"}));
    EXPECT_EQ(library.getAnimation("b_")->length(), 2);
    EXPECT_EQ(library.getAnimation("p_b_"), nullptr);
    EXPECT_EQ(library.getAnimation("never"), nullptr);
}

TEST(TileSheetAnimationFrames, NonPositiveFrameTimeRefused) {
    auto sheet = displaytest::sheetOf({"a"});
    TileSheetAnimation anim(*sheet, "a");
    // NaN compares false with everything, so a plain test for t <= 0 would let it through. A
    // refused value leaves the old frame time in place.
    for (double t : {0.0, -0.1, std::nan("")}) EXPECT_THROW(anim.setTimePerFrame(t), std::invalid_argument);
    EXPECT_DOUBLE_EQ(anim.timePerFrame(), kFrame);
    EXPECT_THROW(TileSheetAnimation(*sheet, "a", true, 0), std::invalid_argument);
}

TEST(AnimationTiming, AdvancesOnlyPastAFullFrameAndCatchesUp) {
    AnimFixture f;
    TileSheetAnimation anim(*f.sheet, "g_");
    QWAnimatedSprite s(anim, f.layer);
    EXPECT_EQ(f.shown(s), "g_0");
    // Exactly one frame time is not enough; the elapsed time must exceed it before the index
    // moves.
    s.updateAnimation(kFrame);
    EXPECT_EQ(s.controller().currentFrameIndex(), 0);

    QWAnimatedSprite t(anim, f.layer);
    // 0.09 s is 2.7 frames: two advances in one update, and the remaining 0.7 of a frame is kept
    // for the next one.
    t.updateAnimation(0.09);
    EXPECT_EQ(t.controller().currentFrameIndex(), 2);
    EXPECT_EQ(f.shown(t), "g_2");
    EXPECT_NEAR(t.controller().elapsedSinceLastFrameChange(), 0.09 - 2 * kFrame, 1e-9);

    // Looping wraps around to frame 0.
    t.updateAnimation(0.1);
    // The kept 0.7 plus 3 frames per call gives three advances each time: 2 to 0, past the end at
    // 5, then 0 to 3.
    t.updateAnimation(0.1);
    EXPECT_EQ(t.controller().currentFrameIndex(), (2 + 6) % 5);
}

TEST(AnimationTiming, FrameStepFromUpdateTime) {
    int now = 1000;
    platform::setTimerOverride([&now] { return now; });
    // The reset comes after the clock is replaced and before UpdateTime is built, so the first
    // reading is 1000 and the update measures 90 ms, or 2.7 frames. The override refers to the
    // local variable now and must be removed before this test returns.
    qw::UpdateTime::resetForTests();
    {
        qw::UpdateTime time;
        AnimFixture f;
        TileSheetAnimation anim(*f.sheet, "g_");
        QWAnimatedSprite s(anim, f.layer);
        now += 90;
        time.update();
        s.updateAnimation(qw::UpdateTime::seconds());
        EXPECT_EQ(s.controller().currentFrameIndex(), 2);
    }
    qw::UpdateTime::resetForTests();
    platform::setTimerOverride({});
}

TEST(AnimationPlay, OneShotShowsEachFrameThenCompletesOnce) {
    AnimFixture f;
    TileSheetAnimation anim(*f.sheet, "f_");
    anim.setLooping(false);
    QWAnimatedSprite s(anim, f.layer);
    int completions = 0;
    s.animationCompleted().add([&] { ++completions; });
    std::vector<std::string> shown{f.shown(s)};
    for (int i = 0; i < 6; ++i) {
        s.updateAnimation(kStep);
        shown.push_back(f.shown(s));
    }
    // Three updates reach f_3, and the fourth, with no frame left, completes the run. The last two
    // change nothing: the image stays and no second completion is sent.
    EXPECT_EQ(shown, (std::vector<std::string>{"f_0", "f_1", "f_2", "f_3", "f_3", "f_3", "f_3"}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(s.controller().complete());
}

TEST(AnimationPlay, ReverseFromAnotherAnimation) {
    AnimFixture f;
    TileSheetAnimation g(*f.sheet, "g_"), oneShot(*f.sheet, "f_");
    oneShot.setLooping(false);
    QWAnimatedSprite s(g, f.layer);
    int completions = 0;
    s.animationCompleted().add([&] { ++completions; });
    // The last argument asks for reverse play. The first update already shows f_3, so four updates
    // cover the four frames; completion comes with the fifth, once f_0 has had its full time.
    s.changeAnimation(oneShot, false, true);
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        s.updateAnimation(kStep);
        shown.push_back(f.shown(s));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f_3", "f_2", "f_1", "f_0"}));
    EXPECT_EQ(completions, 0);
    s.updateAnimation(kStep);
    EXPECT_EQ(completions, 1);

    // The same animation without restart stays complete; with restart it plays again.
    s.changeAnimation(oneShot);
    s.updateAnimation(kStep);
    EXPECT_TRUE(s.controller().complete());
    // This call leaves out the reverse argument, so the replay runs forwards: index 0 at once, f_1
    // after one step.
    s.changeAnimation(oneShot, true);
    EXPECT_EQ(s.controller().currentFrameIndex(), 0);
    s.updateAnimation(kStep);
    EXPECT_EQ(f.shown(s), "f_1");
}

TEST(AnimationPlay, QueuedAnimationTakesOverOnlyAfterAOneShot) {
    AnimFixture f;
    // The first two animations have equal frames but are separate objects, because
    // currentAnimation is compared by address.
    TileSheetAnimation looping(*f.sheet, "f_"), oneShot(*f.sheet, "f_"), next(*f.sheet, "g_");
    oneShot.setLooping(false);
    next.setLooping(false);

    QWAnimatedSprite a(looping, f.layer);
    a.setNextAnimation(next);
    for (int i = 0; i < 10; ++i) a.updateAnimation(kStep);
    EXPECT_EQ(a.currentAnimation(), &looping);

    QWAnimatedSprite b(oneShot, f.layer);
    int completions = 0;
    b.animationCompleted().add([&] { ++completions; });
    b.setNextAnimation(next);
    // Three steps reach f_3; the fourth completes the one-shot and swaps in the queued animation
    // during the same update.
    for (int i = 0; i < 4; ++i) b.updateAnimation(kStep);
    EXPECT_EQ(b.currentAnimation(), &next);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(f.shown(b), "f_3");  // the tile keeps its image until the next advance
    b.updateAnimation(kStep);
    EXPECT_EQ(f.shown(b), "g_4");  // index carries over: frame 4 of the 5-frame animation
    // Frame 4 is the last of the g_ run, so one more step completes that one as well. It has to be
    // a one-shot for this second completion to come.
    b.updateAnimation(kStep);
    EXPECT_EQ(completions, 2);
}

TEST(AnimationPlay, PausedUpdatesCountNothing) {
    AnimFixture f;
    TileSheetAnimation anim(*f.sheet, "g_");
    QWAnimatedSprite s(anim, f.layer);
    s.updateAnimation(kFrame * 0.5);
    s.controller().pause();
    s.updateAnimation(1.0);
    EXPECT_EQ(s.controller().currentFrameIndex(), 0);
    s.controller().resume();
    // Time counted before the pause is kept: 0.5 and 0.6 of a frame make 1.1, past one full frame,
    // though neither part would be enough alone.
    s.updateAnimation(kFrame * 0.6);
    EXPECT_EQ(s.controller().currentFrameIndex(), 1);
}

TEST(AnimationPlay, AnEmptyAnimationCompletesOnlyWhenItDoesNotLoop) {
    for (bool looping : {true, false}) {
        SCOPED_TRACE(looping);
        AnimFixture f;
        TileSheetAnimation empty(*f.sheet, "missing_");
        empty.setLooping(looping);
        // Capturing starts before the sprite exists, so lines traced by its constructor would be
        // collected too; the check below therefore looks at the last line.
        displaytest::TraceCapture trace;
        QWAnimatedSprite s(empty, f.layer);
        int completions = 0;
        s.animationCompleted().add([&] { ++completions; });
        s.updateAnimation(0.001);
        s.updateAnimation(0.5);
        EXPECT_EQ(completions, looping ? 0 : 1);
        EXPECT_EQ(s.controller().complete(), !looping);
        if (!looping) {
            EXPECT_EQ(trace.lines.back(), "AnimationController: animation has no frames, ending it");
        }
    }
}

// One name without frames fails the whole library, although "walk_" is fine. The message gives the
// sheet's sourceName and the name with its prefix, which is the text actually searched for.
TEST(TileSheetAnimationFrames, LibraryRefusesANameWithoutFrames) {
    auto sheet = displaytest::sheetFromXml(displaytest::atlasXml({"p_walk_0", "p_walk_1"}), nullptr);
    sheet->sourceName = "spritesheets/Pieces.xml";
    EXPECT_NO_THROW(qw::TileSheetAnimationLibrary({"walk_"}, *sheet, "p_"));
    try {
        qw::TileSheetAnimationLibrary library({"walk_", "jump_"}, *sheet, "p_");
        FAIL() << "an animation without frames was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "spritesheets/Pieces.xml: no frames for animation \"p_jump_\"");
    }
}
