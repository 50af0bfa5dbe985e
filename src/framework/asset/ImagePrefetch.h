#pragma once
// Decodes PNG assets on worker threads ahead of the frames that need them, so that no loading
// frame spends a quarter of a second inside one decode. Only the decode runs off the main
// thread; the image object (and later its texture) is made on the main thread by take().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace platform {
class BitmapData;
}

namespace qw {

class ImagePrefetch {
public:
    ImagePrefetch() = delete;

    // What a decoder makes of one image: its RGBA32 pixels, or (surface null) what is wrong.
    struct Decoded {
        SDL_Surface* surface = nullptr;
        std::string error;
    };
    // Runs on a worker thread.
    using Decoder = std::function<Decoded(const std::string& relativePath)>;
    // The game's decoder: the file under the asset root, read by SDL_image.
    static Decoded decode(const std::string& relativePath);

    // Bytes of the image file, 0 when it is missing: a cheap guess at its decoding time.
    static std::uintmax_t fileSize(const std::string& relativePath);
    // Starts decoding each image not yet asked for, in the order given.
    static void start(const std::vector<std::string>& relativePaths, const Decoder& decoder = decode);
    // The decoded image: waits for a decode in progress, or decodes now when none was started.
    // Throws platform::AssetError "<path>: file not found" or "<path>: <what is wrong>".
    static std::shared_ptr<platform::BitmapData> take(const std::string& relativePath);
    // Waits for every decode still running and drops what nobody took (at shutdown, in tests).
    static void clear();

    // Runs on a worker thread once it has found nothing waiting and left the count of workers,
    // before its thread ends: a test holds a worker there. Empty (the game's) runs nothing.
    static void setWorkerLeavingHook(std::function<void()> hook);
};

}  // namespace qw
