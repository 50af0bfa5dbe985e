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

namespace qw {

namespace {

using Decoded = ImagePrefetch::Decoded;

// Three decoders: one for the largest sheet, two for the rest in the order the loader wants them.
constexpr std::size_t WORKERS = 3;

}  // namespace

Decoded ImagePrefetch::decode(const std::string& relativePath) {
    Decoded result;
    std::string path;
    try {
        path = platform::Assets::mediaPath(relativePath);
    } catch (const platform::AssetError& e) {
        result.error = e.what();
        return result;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        result.error = relativePath + ": " + IMG_GetError();
        return result;
    }
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (converted == nullptr) {
            result.error = relativePath + ": " + SDL_GetError();
            return result;
        }
        loaded = converted;
    }
    result.surface = loaded;
    return result;
}

namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::pair<std::string, ImagePrefetch::Decoder>> waiting;  // not yet picked by a worker
    std::map<std::string, std::shared_future<Decoded>> jobs;  // every image asked for
    std::map<std::string, std::promise<Decoded>> promises;
    std::vector<std::future<void>> workers;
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
            std::lock_guard<std::mutex> lock(q.mutex);
            if (q.waiting.empty()) return;
            std::tie(path, decoder) = std::move(q.waiting.front());
            q.waiting.erase(q.waiting.begin());
        }
        Decoded decoded = decoder(path);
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
    std::lock_guard<std::mutex> lock(q.mutex);
    for (const std::string& path : relativePaths) {
        if (q.jobs.count(path) != 0) continue;
        std::promise<Decoded>& promise = q.promises[path];
        q.jobs[path] = promise.get_future().share();
        q.waiting.emplace_back(path, decoder);
    }
    // Finished workers are dropped; enough new ones start to take the queue.
    std::erase_if(q.workers, [](std::future<void>& w) {
        return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    while (q.workers.size() < WORKERS && q.workers.size() < q.waiting.size())
        q.workers.push_back(std::async(std::launch::async, work));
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
