// libFuzzer target: any image, sound or font file is either decoded within its bounds (pixels,
// seconds of sound, the decoder's set-up from Ogg Vorbis headers) or refused with a message naming
// it. Each input is read as every kind of media through the game's own loaders; an effect that
// loads is decoded again to check its length, and a music that loads is started.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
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

namespace {

// Seconds of sound that the mixer decodes these bytes to at the open device's format, as
// Sound::loadEffect has it decode them; 0 when the device is closed or they are no sound.
double decodedSeconds(const std::uint8_t* bytes, std::size_t size) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) == 0) return 0;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes, static_cast<int>(size)), 1);
    if (chunk == nullptr) return 0;
    const double seconds = static_cast<double>(chunk->alen) / (SDL_AUDIO_BITSIZE(format) / 8 * channels) / rate;
    Mix_FreeChunk(chunk);
    return seconds;
}

// Starts the music the mixer makes of these bytes, as Sound::play does: the decoder's set-up for
// the start runs on this thread. Only Ogg Vorbis loads as music (the mixer's FLAC decoder crashes
// at the start of some inputs that it loads: fuzz/corpus/media/flac-music-crash-at-start.flac).
void startMusic(const std::uint8_t* bytes, std::size_t size) {
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes, static_cast<int>(size)), 1);
    if (music == nullptr) return;
    if (Mix_PlayMusic(music, 0) == 0) Mix_HaltMusic();
    Mix_FreeMusic(music);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const fuzzsupport::FuzzScratch scratch;
    const std::pair<const char*, std::function<void(const std::string&)>> loaders[] = {
        {"sounds/bump.ogg",
         [bytes, size](const std::string& file) {
             platform::Sound::loadEffect(file);
             const double seconds = decodedSeconds(bytes, size);
             if (seconds > platform::Sound::MAX_EFFECT_SECONDS) {
                 std::fprintf(stderr, "%s: loaded as an effect of %.2f s, past the bound of %g s\n", file.c_str(),
                              seconds, platform::Sound::MAX_EFFECT_SECONDS);
                 std::abort();
             }
         }},
        {"sounds/music.ogg",
         [bytes, size](const std::string& file) {
             platform::Sound::loadMusic(file);
             startMusic(bytes, size);
         }},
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
