#include "platform/Sound.h"

#include <SDL_mixer.h>

#include "platform/Assets.h"
#include "platform/SoundChannel.h"
#include "platform/SoundDevice.h"

namespace platform {

namespace {
constexpr int MUSIC = -1;  // the bookkeeping slot of the music

// The music the mixer plays now, so that freeing it halts it first (and its end is reported).
Mix_Music* playingMusic = nullptr;

}  // namespace

std::unique_ptr<Sound> Sound::loadEffect(const std::string& relativePath) {
    const std::string file = Assets::mediaPath(relativePath);
    std::unique_ptr<Sound> sound(new Sound(relativePath, false));
    if (SoundDevice::open()) {
        sound->_chunk = Mix_LoadWAV(file.c_str());
        if (sound->_chunk == nullptr) throw AssetError(relativePath + ": " + Mix_GetError());
    }
    return sound;
}

std::unique_ptr<Sound> Sound::loadMusic(const std::string& relativePath) {
    const std::string file = Assets::mediaPath(relativePath);
    std::unique_ptr<Sound> sound(new Sound(relativePath, true));
    if (SoundDevice::open()) {
        sound->_music = Mix_LoadMUS(file.c_str());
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
