// Images asked for one after another, each as the decode before it ends: a worker on its way out
// must not be counted on to take the next one, or that image is never decoded and take() waits
// for ever.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "framework/asset/ImagePrefetch.h"
#include "platform/BitmapData.h"

namespace {

TEST(ImagePrefetch, AStartAsTheWorkersFinishStillDecodesEveryImage) {
    struct ClearAtEnd {
        ~ClearAtEnd() { qw::ImagePrefetch::clear(); }
    } clearAtEnd;
    std::mutex mutex;
    std::condition_variable changed;
    int decodes = 0;
    const qw::ImagePrefetch::Decoder decoder = [&](const std::string&) {
        qw::ImagePrefetch::Decoded decoded;
        decoded.surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        {
            std::lock_guard<std::mutex> lock(mutex);
            ++decodes;
        }
        changed.notify_all();
        return decoded;
    };
    constexpr int ROUNDS = 500;
    for (int round = 0; round < ROUNDS; ++round) {
        const std::string path = "image" + std::to_string(round) + ".png";
        qw::ImagePrefetch::start({path}, decoder);
        std::unique_lock<std::mutex> lock(mutex);
        const bool decoded = changed.wait_for(lock, std::chrono::seconds(60), [&] { return decodes > round; });
        lock.unlock();
        ASSERT_TRUE(decoded) << "waited 60 s for " << path << " to be decoded: nothing took it";
        // The take ends just after the decode: the next start comes as the worker leaves.
        EXPECT_EQ(qw::ImagePrefetch::take(path)->width(), 1);
    }
}

}  // namespace
