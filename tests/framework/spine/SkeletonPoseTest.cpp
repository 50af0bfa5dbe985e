// The live bone tree: structure, lookups, transforms and views.
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "framework/spine/SpineTestSupport.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"

using qw::Skeleton;
using qw::SkeletonData;

namespace {

const char* kChain = R"({
  "bones": [
    {"name": "hand", "parent": "arm", "x": 10, "scaleX": 2},
    {"name": "root", "x": 100, "y": -50},
    {"name": "arm", "parent": "root", "x": 20, "rotation": -90},
    {"name": "lost", "parent": "nobody", "x": 7}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "body"},
    {"name": "glove", "bone": "hand", "attachment": "glove"},
    {"name": "guide_label", "bone": "root", "attachment": "guide"},
    {"name": "hit", "bone": "arm", "attachment": "hit"},
    {"name": "later", "bone": "root"},
    {"name": "bare", "bone": "root", "attachment": "x"}
  ],
  "skins": {"default": {
    "body": {"body": {"x": 1}, "body2": {"x": 5, "rotation": 90}},
    "glove": {"glove": {"x": 4}},
    "guide_label": {"guide": {}},
    "hit": {"hit": {"type": "boundingbox", "vertices": [0, 0, 10, 0, 10, 10]}},
    "later": {"spark": {"y": 3}, "flash": {}},
    "orphan": {"o": {}}
  }}
})";

void expectMatrix(const platform::Matrix& m, double a, double b, double c, double d, double tx, double ty) {
    EXPECT_NEAR(m.a, a, 1e-9);
    EXPECT_NEAR(m.b, b, 1e-9);
    EXPECT_NEAR(m.c, c, 1e-9);
    EXPECT_NEAR(m.d, d, 1e-9);
    EXPECT_NEAR(m.tx, tx, 1e-9);
    EXPECT_NEAR(m.ty, ty, 1e-9);
}

}  // namespace

TEST(SkeletonPose, BuildsTheTreeWhateverTheDeclarationOrder) {
    SkeletonData data(kChain);
    spinetest::RecordingFactory f;
    Skeleton skeleton(data, f.factory());
    ASSERT_EQ(skeleton.bones().size(), 5u);
    qw::Bone* container = skeleton.bones()[0].get();
    EXPECT_EQ(container->name, "container");
    EXPECT_EQ(skeleton.getBoneByName("container"), container);
    EXPECT_EQ(skeleton.getBoneByName("missing"), container);
    EXPECT_EQ(skeleton.getBoneByName("hand")->parent, skeleton.getBoneByName("arm"));
    EXPECT_EQ(skeleton.getBoneByName("root")->parent, container);
    EXPECT_EQ(skeleton.getBoneByName("lost")->parent, container);  // an unknown parent
    EXPECT_EQ(skeleton.getSlotByName("missing"), skeleton.slots()[0].get());
    EXPECT_EQ(skeleton.getAttachmentByName("missing"), skeleton.attachments()[0].get());
    // An attachment set whose slot is missing is built but never bound.
    EXPECT_EQ(skeleton.getAttachmentByName("orphan")->parent, nullptr);
    // Child bones come before slots.
    qw::Bone* root = skeleton.getBoneByName("root");
    EXPECT_EQ(root->getChild(0), skeleton.getBoneByName("arm"));
    EXPECT_EQ(root->getChild(1), skeleton.getSlotByName("body"));
    EXPECT_EQ(root->getChild(99), nullptr);
    // Views only for drawable attachments, in slot order: no guide, no bounding box, no orphan.
    ASSERT_EQ(f.logs.size(), 3u);
    EXPECT_EQ(f.logs[0]->images.front(), "body");
    EXPECT_EQ(f.logs[1]->images.front(), "glove");
    // A slot with no setup image gets a hidden view until it is given one.
    EXPECT_EQ(f.logs[2]->images.front(), "spark");
    EXPECT_TRUE(f.views[2]->hidden);
    skeleton.getSlotByName("later")->setImageName("flash");
    EXPECT_FALSE(f.views[2]->hidden);
    EXPECT_EQ(f.logs[2]->images.back(), "flash");
    // A slot the skin has no set for only remembers the name.
    skeleton.getSlotByName("bare")->setImageName("y");
    EXPECT_EQ(*skeleton.getSlotByName("bare")->imageName, "y");
}

TEST(SkeletonPose, ThreeBoneChainMatrices) {
    SkeletonData data(kChain);
    Skeleton skeleton(data, nullptr);
    skeleton.local().x = 1000;
    skeleton.updatePosition();
    // root: translate (100, 50) under the container at (1000, 0).
    expectMatrix(*skeleton.getBoneByName("root")->global.matrix, 1, 0, 0, 1, 1100, 50);
    // arm: file rotation -90 (clockwise in the file's y-up space) turns it +90 degrees on screen.
    EXPECT_DOUBLE_EQ(skeleton.getBoneByName("arm")->local.rotation, std::numbers::pi / 2);
    expectMatrix(*skeleton.getBoneByName("arm")->global.matrix, 0, 1, -1, 0, 1120, 50);
    // hand: scale x 2, 10 along the arm, which points down the screen.
    expectMatrix(*skeleton.getBoneByName("hand")->global.matrix, 0, 2, -1, 0, 1120, 60);
    // glove image 4 units along the hand's x.
    expectMatrix(*skeleton.getAttachmentByName("glove")->global.matrix, 0, 2, -1, 0, 1120, 68);
}

TEST(SkeletonPose, PlacementAndFadeReachEveryAttachment) {
    SkeletonData data(kChain);
    spinetest::RecordingFactory f;
    Skeleton skeleton(data, f.factory());
    // Before the first update every view sits at the origin.
    EXPECT_EQ(f.views[0]->global->matrix->tx, 0);
    skeleton.updatePosition();
    const double before = skeleton.getAttachmentByName("glove")->global.matrix->tx;
    skeleton.local().x += 100;
    skeleton.local().alpha = 0.5;
    skeleton.updatePosition();
    EXPECT_DOUBLE_EQ(skeleton.getAttachmentByName("glove")->global.matrix->tx, before + 100);
    EXPECT_DOUBLE_EQ(skeleton.getAttachmentByName("glove")->global.alpha, 0.5);
    EXPECT_EQ(f.logs[0]->updates, 2);
    // Switching image takes the entry's offset and rotation.
    skeleton.getSlotByName("body")->setImageName("body2");
    EXPECT_EQ(skeleton.getAttachmentByName("body")->local.x, 5);
    EXPECT_DOUBLE_EQ(skeleton.getAttachmentByName("body")->local.rotation, -std::numbers::pi / 2);
}

TEST(SkeletonPose, DestroyTellsEveryViewOnce) {
    SkeletonData data(kChain);
    spinetest::RecordingFactory f;
    {
        Skeleton skeleton(data, f.factory());
        skeleton.destroy();
        skeleton.destroy();
    }
    for (auto& log : f.logs) EXPECT_EQ(log->destroyed, 1);
}

TEST(SkeletonPose, NoViewsWithLayerIndexMinusOne) {
    SkeletonData data(kChain);
    spinetest::RecordingFactory f;
    Skeleton skeleton(data, f.factory(), true, "_default", -1);
    EXPECT_TRUE(f.logs.empty());
}

namespace {
// Runs work on a thread with a small stack, so a walk that recursed once per bone would
// overflow it instead of passing.
void onSmallStack(const std::function<void()>& work) {
    constexpr std::size_t STACK_BYTES = 64 * 1024;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, STACK_BYTES), 0);
    pthread_t thread;
    auto run = [](void* job) -> void* {
        (*static_cast<const std::function<void()>*>(job))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}
}  // namespace

// The longest chain a file may hold is posed without recursion, in either listing order.
TEST(SkeletonPose, TheLongestBoneChainIsPosedInOnePass) {
    const std::size_t count = qw::SpineJson::MAX_BONES;
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "children listed first" : "parents listed first");
        SkeletonData data(spinetest::boneChain(count, reversed));
        Skeleton skeleton(data, nullptr);
        skeleton.local().y = 5;
        onSmallStack([&] { skeleton.updatePosition(); });
        const qw::Slot& tip = *skeleton.getSlotByName("tip");
        EXPECT_DOUBLE_EQ(tip.global.matrix->tx, static_cast<double>(count));
        EXPECT_DOUBLE_EQ(tip.global.matrix->ty, 5);
    }
}

namespace {
// Runs work in a child process and returns what it reports, so that a fault that never ends fails
// the test instead of hanging it: the child is killed after a limit far past what a busy machine
// takes, and may map at most a gigabyte more than it had (a loop that keeps allocating fails at
// once). What went wrong, when the child did not report.
std::string reportFromChild(const std::function<std::string()>& work) {
    constexpr auto LIMIT = std::chrono::seconds(120);
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return "no child process";
    if (child == 0) {
        ::close(fds[0]);
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmSize:", 0) != 0) continue;
            const rlim_t mapped = std::stoull(line.substr(7)) * 1024;
            const rlimit limit{mapped + (rlim_t{1} << 30), mapped + (rlim_t{1} << 30)};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        std::string report;
        try {
            report = work();
        } catch (const std::exception& e) {
            report = std::string("threw ") + e.what();
        }
        [[maybe_unused]] const auto written = ::write(fds[1], report.data(), report.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string report;
    const auto until = std::chrono::steady_clock::now() + LIMIT;
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd p{fds[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) == 0) {
            timedOut = true;
            ::kill(child, SIGKILL);
            break;
        }
        char buffer[4096];
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (timedOut) return "still running after " + std::to_string(LIMIT.count()) + " s, killed";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child " + (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                                   : "exited with " + std::to_string(WEXITSTATUS(status)));
    return report;
}
}  // namespace

TEST(SkeletonPose, ParentsThatLoopAreRefused) {
    const char* cases[] = {
        R"({"slots": [], "bones": [{"name": "a", "parent": "a"}]})",
        R"({"slots": [], "bones": [{"name": "r"}, {"name": "a", "parent": "c"}, {"name": "b", "parent": "a"},
                                   {"name": "c", "parent": "b"}]})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // A walk up the parents that missed the loop would climb it for ever.
        const std::string refusal = reportFromChild([text] {
            SkeletonData data(text, "spine/test.json");
            try {
                Skeleton skeleton(data, nullptr);
                return std::string("built");
            } catch (const qw::SpineFormatError& e) {
                return std::string(e.what());
            }
        });
        EXPECT_EQ(refusal.rfind("spine/test.json: bones: \"", 0), 0u) << refusal;
        EXPECT_NE(refusal.find("hangs below itself"), std::string::npos) << refusal;
    }
}
