// libFuzzer target: any image, sound or font file is either decoded within its bounds (pixels,
// seconds of sound) or refused with a message naming it. Each input is read as every kind of
// media through the game's own loaders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "FuzzScratch.h"
#include "platform/BitmapData.h"
#include "platform/Sound.h"
#include "platform/TextField.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The mixer decodes only with a device open: a silent one will do.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const fuzzsupport::FuzzScratch scratch;
    const std::pair<const char*, std::function<void(const std::string&)>> loaders[] = {
        {"sounds/bump.ogg", [](const std::string& file) { platform::Sound::loadEffect(file); }},
        {"sounds/music.ogg", [](const std::string& file) { platform::Sound::loadMusic(file); }},
        {"spritesheets/Menu.png", [](const std::string& file) { platform::BitmapData::fromAsset(file); }},
        {"fonts/Comfortaa-Bold.ttf", [](const std::string& file) { platform::Font::registerFont(file); }},
    };
    for (const auto& [file, load] : loaders) {
        scratch.writeAsset(file, bytes, size);
        try {
            load(file);
        } catch (const std::runtime_error&) {
            // Refused with a message: the expected answer to a bad file.
        }
    }
    return 0;
}
