#include "platform/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/Assets.h"
#include "platform/RegularFile.h"
#include "platform/SoundChannel.h"
#include "platform/SoundDevice.h"

namespace platform {

namespace {
constexpr int MUSIC = -1;  // the bookkeeping slot of the music

// The music the mixer plays now, so that freeing it halts it first (and its end is reported).
Mix_Music* playingMusic = nullptr;

std::uint32_t littleEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// How much sound an Ogg Vorbis effect decodes to at most, counted from its packets: the lengths
// its pages declare can lie, and a small file of quiet sound at a low rate decodes to minutes
// (0.5 MB took 17 s and 360 MB). Every page the decoder could find is counted, with the lowest
// rate and the longest block any stream's header names. Throws AssetError past the bounds.
void refuseCostlyEffect(std::string_view bytes, const std::string& name) {
    constexpr std::string_view IDENTIFICATION("\x01vorbis", 7);
    constexpr std::size_t IDENTIFICATION_BYTES = 30;
    constexpr std::string_view CAPTURE("OggS");
    constexpr std::size_t PAGE_HEADER_BYTES = 27;
    std::uint32_t lowestRate = 0;
    std::uint32_t longestBlock = 0;
    unsigned channels = 0;
    for (std::size_t at = bytes.find(IDENTIFICATION); at != std::string_view::npos && at + IDENTIFICATION_BYTES <= bytes.size();
         at = bytes.find(IDENTIFICATION, at + 1)) {
        const std::uint32_t rate = littleEndian(bytes, at + 12);
        const unsigned streamChannels = static_cast<unsigned char>(bytes[at + 11]);
        const unsigned blockExponent = static_cast<unsigned char>(bytes[at + 28]) >> 4;
        if (rate == 0 || streamChannels == 0 || blockExponent < 6 || blockExponent > 13) continue;  // refused by the decoder
        lowestRate = lowestRate == 0 ? rate : std::min(lowestRate, rate);
        longestBlock = std::max(longestBlock, std::uint32_t{1} << blockExponent);
        channels = std::max(channels, streamChannels);
    }
    if (lowestRate == 0) throw AssetError(name + ": not an Ogg Vorbis sound");
    if (channels > Sound::MAX_EFFECT_CHANNELS)
        throw AssetError(name + ": too many channels for an effect (" + std::to_string(channels) + ", at most " +
                         std::to_string(Sound::MAX_EFFECT_CHANNELS) + ")");
    std::uint64_t packets = 0;
    for (std::size_t at = bytes.find(CAPTURE); at != std::string_view::npos && at + PAGE_HEADER_BYTES <= bytes.size();
         at = bytes.find(CAPTURE, at + 1)) {
        const std::size_t segments = static_cast<unsigned char>(bytes[at + PAGE_HEADER_BYTES - 1]);
        if (at + PAGE_HEADER_BYTES + segments > bytes.size()) break;
        for (std::size_t i = 0; i < segments; ++i)
            if (static_cast<unsigned char>(bytes[at + PAGE_HEADER_BYTES + i]) < 255) ++packets;  // a packet ends here
    }
    // A packet gives at most half a long block of samples.
    const double seconds = static_cast<double>(packets) * (longestBlock / 2) / lowestRate;
    if (seconds > Sound::MAX_EFFECT_SECONDS) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.1f", seconds);
        throw AssetError(name + ": too long for an effect (up to " + shown + " s, at most " +
                         std::to_string(static_cast<int>(Sound::MAX_EFFECT_SECONDS)) + " s)");
    }
}

SDL_RWops* fromMemory(const std::string& bytes, const std::string& name) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) throw AssetError(name + ": " + SDL_GetError());
    return source;
}

}  // namespace

std::unique_ptr<Sound> Sound::loadEffect(const std::string& relativePath) {
    const std::string bytes = Assets::getMedia(relativePath, RegularFile::MAX_SOUND_BYTES);
    refuseCostlyEffect(bytes, relativePath);
    std::unique_ptr<Sound> sound(new Sound(relativePath, false));
    if (SoundDevice::open()) {
        sound->_chunk = Mix_LoadWAV_RW(fromMemory(bytes, relativePath), 1);
        if (sound->_chunk == nullptr) throw AssetError(relativePath + ": " + Mix_GetError());
    }
    return sound;
}

std::unique_ptr<Sound> Sound::loadMusic(const std::string& relativePath) {
    std::unique_ptr<Sound> sound(new Sound(relativePath, true));
    // Kept for as long as the music: the mixer streams it from memory while it plays.
    sound->_bytes = Assets::getMedia(relativePath, RegularFile::MAX_SOUND_BYTES);
    if (SoundDevice::open()) {
        sound->_music = Mix_LoadMUS_RW(fromMemory(sound->_bytes, relativePath), 1);
        if (sound->_music == nullptr) throw AssetError(relativePath + ": " + Mix_GetError());
    }
    return sound;
}

Sound::~Sound() {
    if (_chunk != nullptr) {
        if (SoundDevice::isOpen()) {
            // Halting reports the end of every channel still playing this sound; freeing alone
            // would silence them without a report.
            const int channels = Mix_AllocateChannels(-1);
            for (int i = 0; i < channels; ++i)
                if (Mix_Playing(i) && Mix_GetChunk(i) == _chunk) Mix_HaltChannel(i);
        }
        Mix_FreeChunk(_chunk);
    }
    if (_music != nullptr) {
        if (playingMusic == _music) {
            if (SoundDevice::isOpen()) Mix_HaltMusic();
            playingMusic = nullptr;
        }
        Mix_FreeMusic(_music);
    }
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops) const {
    if (!SoundDevice::isOpen()) return nullptr;
    if (_isMusic) {
        if (_music == nullptr) return nullptr;
        // The music it replaces ends as stopped, so nothing that waits for its end restarts it.
        if (auto previous = SoundDevice::playingOn(MUSIC))
            previous->stop();
        else if (Mix_PlayingMusic())
            Mix_HaltMusic();
        const int plays = loops == LOOP_FOREVER ? -1 : loops + 1;
        if (Mix_FadeInMusicPos(_music, plays, 0, startMs / 1000.0) != 0) return nullptr;
        playingMusic = _music;
        std::shared_ptr<SoundChannel> channel(new SoundChannel(MUSIC, _music, startMs));
        SoundDevice::started(MUSIC, channel);
        return channel;
    }
    if (_chunk == nullptr) return nullptr;
    // Effects always start at their beginning: the mixer cannot start a chunk part-way.
    const int mixerChannel = Mix_PlayChannel(-1, _chunk, loops == LOOP_FOREVER ? -1 : loops);
    if (mixerChannel < 0) return nullptr;
    std::shared_ptr<SoundChannel> channel(new SoundChannel(mixerChannel, nullptr, 0));
    SoundDevice::started(mixerChannel, channel);
    return channel;
}

}  // namespace platform
