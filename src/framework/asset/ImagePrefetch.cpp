#include "framework/asset/ImagePrefetch.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/PngImage.h"
#include "platform/RegularFile.h"

namespace qw {

namespace {

using Decoded = ImagePrefetch::Decoded;

// Three decoders: one for the largest sheet, two for the rest in the order the loader wants them.
constexpr std::size_t WORKERS = 3;

}  // namespace

Decoded ImagePrefetch::decode(const std::string& relativePath) {
    Decoded result;
    try {
        const std::string bytes = platform::Assets::getMedia(relativePath, platform::RegularFile::MAX_MEDIA_BYTES);
        result.surface = platform::PngImage::decode(bytes, relativePath);
    } catch (const platform::AssetError& e) {
        result.error = e.what();
    }
    return result;
}

namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::pair<std::string, ImagePrefetch::Decoder>> waiting;  // not yet picked by a worker
    std::map<std::string, std::shared_future<Decoded>> jobs;  // every image asked for
    std::map<std::string, std::promise<Decoded>> promises;
    std::vector<std::future<void>> workers;
    // Workers that will still look at `waiting`: one leaves the count in the same hold of the
    // mutex in which it finds nothing waiting, so a start never counts on a worker that is
    // already on its way out (its future not yet ready).
    std::size_t looking = 0;
    std::function<void()> leaving;
};

Queue& queue() {
    static Queue q;
    return q;
}

void work() {
    Queue& q = queue();
    for (;;) {
        std::string path;
        ImagePrefetch::Decoder decoder;
        {
            std::unique_lock<std::mutex> lock(q.mutex);
            if (q.waiting.empty()) {
                --q.looking;
                const std::function<void()> leaving = q.leaving;
                lock.unlock();  // a start may come while the hook runs
                if (leaving) leaving();
                return;
            }
            std::tie(path, decoder) = std::move(q.waiting.front());
            q.waiting.erase(q.waiting.begin());
        }
        Decoded decoded;
        try {
            decoded = decoder(path);
        } catch (const std::exception& e) {
            // Answered all the same: whoever takes it must not wait for ever.
            decoded.surface = nullptr;
            decoded.error = path + ": " + e.what();
        }
        std::lock_guard<std::mutex> lock(q.mutex);
        q.promises[path].set_value(decoded);
        q.promises.erase(path);
    }
}

}  // namespace

std::uintmax_t ImagePrefetch::fileSize(const std::string& relativePath) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(platform::Assets::resolve(relativePath), error);
    return error ? 0 : size;
}

void ImagePrefetch::start(const std::vector<std::string>& relativePaths, const Decoder& decoder) {
    // Decoder set-up is not safe to race; do it once here, on the main thread.
    IMG_Init(IMG_INIT_PNG);
    Queue& q = queue();
    std::vector<std::future<void>> finished;  // joined after the lock below is let go
    std::lock_guard<std::mutex> lock(q.mutex);
    for (const std::string& path : relativePaths) {
        if (q.jobs.count(path) != 0) continue;
        std::promise<Decoded>& promise = q.promises[path];
        q.jobs[path] = promise.get_future().share();
        q.waiting.emplace_back(path, decoder);
    }
    // Finished workers are dropped once the lock is let go (dropping one joins its thread, which
    // may still be ending); enough new ones start to take the queue.
    for (auto it = q.workers.begin(); it != q.workers.end();) {
        if (it->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        finished.push_back(std::move(*it));
        it = q.workers.erase(it);
    }
    while (q.looking < WORKERS && q.looking < q.waiting.size()) {
        q.workers.push_back(std::async(std::launch::async, work));
        ++q.looking;
    }
}

std::shared_ptr<platform::BitmapData> ImagePrefetch::take(const std::string& relativePath) {
    Decoded decoded;
    std::shared_future<Decoded> job;
    {
        Queue& q = queue();
        std::lock_guard<std::mutex> lock(q.mutex);
        const auto it = q.jobs.find(relativePath);
        if (it != q.jobs.end()) {
            job = it->second;
            q.jobs.erase(it);
        }
    }
    decoded = job.valid() ? job.get() : decode(relativePath);
    if (decoded.surface == nullptr) throw platform::AssetError(decoded.error);
    return std::make_shared<platform::BitmapData>(decoded.surface);
}

void ImagePrefetch::setWorkerLeavingHook(std::function<void()> hook) {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.leaving = std::move(hook);
}

void ImagePrefetch::clear() {
    Queue& q = queue();
    std::vector<std::future<void>> workers;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.waiting.clear();
        workers.swap(q.workers);
    }
    for (std::future<void>& w : workers) w.wait();
    std::lock_guard<std::mutex> lock(q.mutex);
    // Images still queued were never started: their promises are dropped with the map.
    for (auto& [path, job] : q.jobs) {
        if (job.wait_for(std::chrono::seconds(0)) == std::future_status::ready && job.get().surface != nullptr)
            SDL_FreeSurface(job.get().surface);
    }
    q.jobs.clear();
    q.promises.clear();
}

}  // namespace qw
