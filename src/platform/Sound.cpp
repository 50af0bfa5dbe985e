#include "platform/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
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

unsigned byteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

constexpr std::string_view CAPTURE("OggS");
constexpr std::size_t PAGE_HEADER_BYTES = 27;  // the segment table follows
constexpr std::size_t SEGMENTS = 26;           // where a page header gives its segment count
constexpr std::string_view IDENTIFICATION("\x01vorbis", 7);
constexpr std::size_t IDENTIFICATION_BYTES = 30;

// Whether the file begins with the first page of a Vorbis stream: "OggS", version 0, the start of
// a stream that continues no packet, and one segment holding the whole identification header. The
// mixer picks its decoder from these bytes, and looks for "OpusHead" or "\x7fFLAC" at byte 28,
// where this header's first byte (1) is.
bool beginsVorbisStream(std::string_view bytes) {
    constexpr unsigned CONTINUED = 0x01, FIRST_PAGE = 0x02;
    const std::size_t packet = PAGE_HEADER_BYTES + 1;
    return bytes.size() >= packet + IDENTIFICATION_BYTES && bytes.substr(0, CAPTURE.size()) == CAPTURE &&
           byteAt(bytes, 4) == 0 && (byteAt(bytes, 5) & (CONTINUED | FIRST_PAGE)) == FIRST_PAGE &&
           byteAt(bytes, SEGMENTS) == 1 && byteAt(bytes, PAGE_HEADER_BYTES) >= IDENTIFICATION_BYTES &&
           bytes.substr(packet, IDENTIFICATION.size()) == IDENTIFICATION;
}

struct Identification {
    std::uint32_t rate;  // Hz
    unsigned channels;
    std::uint32_t longBlock;  // samples
};

// The identification header at `at`, or nothing when the decoder would refuse its values.
std::optional<Identification> identificationAt(std::string_view bytes, std::size_t at) {
    const Identification found{littleEndian(bytes, at + 12), byteAt(bytes, at + 11),
                               std::uint32_t{1} << (byteAt(bytes, at + 28) >> 4)};
    if (found.rate == 0 || found.channels == 0 || found.longBlock < 64 || found.longBlock > 8192) return std::nullopt;
    return found;
}

// Refuses an effect that is not Ogg Vorbis, or that may decode to more than the bounds. Only a
// file that begins a Vorbis stream is taken, so the mixer decodes it as Vorbis and nothing else.
// How much sound it decodes to is counted from its packets: the lengths its pages declare can
// lie, and a small file of quiet sound at a low rate decodes to minutes (0.5 MB took 17 s and
// 360 MB). Every page the decoder could find is counted, with the lowest rate and the longest
// block that any identification header names (a chained file holds several).
void refuseCostlyEffect(std::string_view bytes, const std::string& name) {
    const std::size_t firstHeader = PAGE_HEADER_BYTES + 1;
    std::optional<Identification> bound;
    if (beginsVorbisStream(bytes)) bound = identificationAt(bytes, firstHeader);
    if (!bound) throw AssetError(name + ": not an Ogg Vorbis sound");
    for (std::size_t at = bytes.find(IDENTIFICATION, firstHeader + 1);
         at != std::string_view::npos && at + IDENTIFICATION_BYTES <= bytes.size(); at = bytes.find(IDENTIFICATION, at + 1)) {
        if (const auto other = identificationAt(bytes, at)) {
            bound->rate = std::min(bound->rate, other->rate);
            bound->channels = std::max(bound->channels, other->channels);
            bound->longBlock = std::max(bound->longBlock, other->longBlock);
        }
    }
    if (bound->channels > Sound::MAX_EFFECT_CHANNELS)
        throw AssetError(name + ": too many channels for an effect (" + std::to_string(bound->channels) + ", at most " +
                         std::to_string(Sound::MAX_EFFECT_CHANNELS) + ")");
    // A capture inside a page's body is no page to the decoder, which never looks there, but
    // the walk cannot tell: it counts every capture whose segment table is whole, and skips one
    // that runs past the end without losing the pages after it.
    std::uint64_t packets = 0;
    for (std::size_t at = bytes.find(CAPTURE); at != std::string_view::npos; at = bytes.find(CAPTURE, at + 1)) {
        if (at + PAGE_HEADER_BYTES > bytes.size()) continue;
        const std::size_t segments = byteAt(bytes, at + SEGMENTS);
        if (at + PAGE_HEADER_BYTES + segments > bytes.size()) continue;
        for (std::size_t i = 0; i < segments; ++i)
            if (byteAt(bytes, at + PAGE_HEADER_BYTES + i) < 255) ++packets;  // a packet ends here
    }
    // A packet gives at most half a long block of samples.
    const double seconds = static_cast<double>(packets) * (bound->longBlock / 2) / bound->rate;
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
