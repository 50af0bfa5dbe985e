// A start that comes while a worker is leaving (it found nothing waiting, but has not ended yet)
// must not count on that worker: the image it asks for would never be decoded, and take() would
// wait for ever.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "framework/asset/ImagePrefetch.h"
#include "platform/BitmapData.h"

namespace {

constexpr auto LIMIT = std::chrono::seconds(60);  // for each step waited for

struct Steps {
    std::mutex mutex;
    std::condition_variable changed;
    int decodes = 0;
    bool workerLeaving = false;
    bool workerEnded = false;
    bool secondDecodedWhileLeaving = false;

    template <typename Change>
    void record(Change change) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            change();
        }
        changed.notify_all();
    }
    template <typename Ready>
    bool waitFor(Ready ready) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, LIMIT, ready);
    }
};

TEST(ImagePrefetch, AStartWhileAWorkerLeavesStillDecodesTheImage) {
    Steps steps;
    struct ClearAtEnd {  // every worker joined while steps, which they use, is still there
        ~ClearAtEnd() {
            qw::ImagePrefetch::clear();
            qw::ImagePrefetch::setWorkerLeavingHook(nullptr);
        }
    } clearAtEnd;
    // The first worker to find nothing more waiting is held there, its thread not yet ended,
    // until the image asked for meanwhile has been decoded.
    qw::ImagePrefetch::setWorkerLeavingHook([&steps] {
        bool first = false;
        steps.record([&] {
            first = !steps.workerLeaving;
            steps.workerLeaving = true;
        });
        if (!first) return;
        const bool decoded = steps.waitFor([&] { return steps.decodes == 2; });
        steps.record([&] {
            steps.secondDecodedWhileLeaving = decoded;
            steps.workerEnded = true;
        });
    });
    const qw::ImagePrefetch::Decoder decoder = [&steps](const std::string&) {
        qw::ImagePrefetch::Decoded decoded;
        decoded.surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        steps.record([&] { ++steps.decodes; });
        return decoded;
    };

    qw::ImagePrefetch::start({"first.png"}, decoder);
    EXPECT_EQ(qw::ImagePrefetch::take("first.png")->width(), 1);
    ASSERT_TRUE(steps.waitFor([&] { return steps.workerLeaving; })) << "waited for the first worker to find nothing more";
    qw::ImagePrefetch::start({"second.png"}, decoder);
    ASSERT_TRUE(steps.waitFor([&] { return steps.decodes == 2; }))
        << "waited " << LIMIT.count() << " s for second.png to be decoded: no worker took it";
    EXPECT_EQ(qw::ImagePrefetch::take("second.png")->width(), 1);
    ASSERT_TRUE(steps.waitFor([&] { return steps.workerEnded; })) << "waited for the first worker to end";
    EXPECT_TRUE(steps.secondDecodedWhileLeaving) << "second.png waited for the leaving worker";
}

}  // namespace
