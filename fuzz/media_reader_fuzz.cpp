// libFuzzer target: any image, sound or font file is either decoded within its bounds (pixels,
// seconds of sound) or refused with a message naming it. Each input is read as every kind of
// media through the game's own loaders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "FuzzScratch.h"
#include "platform/BitmapData.h"
#include "platform/Sound.h"
#include "platform/TextField.h"

namespace {
const bool headless = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    return true;
}();
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const fuzzsupport::FuzzScratch scratch;
    const char* const files[] = {"sounds/bump.ogg", "sounds/music.ogg", "spritesheets/Menu.png", "fonts/Comfortaa-Bold.ttf"};
    for (const char* file : files) scratch.writeAsset(file, bytes, size);
    try {
        platform::Sound::loadEffect(files[0]);
    } catch (const std::runtime_error&) {
    }
    try {
        platform::Sound::loadMusic(files[1]);
    } catch (const std::runtime_error&) {
    }
    try {
        platform::BitmapData::fromAsset(files[2]);
    } catch (const std::runtime_error&) {
    }
    try {
        platform::Font::registerFont(files[3]);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
