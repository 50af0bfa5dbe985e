/*
 * Follows one started sound until stop or finish ends it; whichever comes first wins, and the
 * later call returns early. The position is live while it plays and frozen afterwards.
 * SoundDevice::pump calls finish, and stop asks SoundDevice whether the mixer channel still plays
 * this sound before halting it.
 */
#include "platform/SoundChannel.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/SoundDevice.h"

namespace platform {

SoundChannel::SoundChannel(int mixerChannel, Mix_Music* music, double startMs)
    : _mixerChannel(mixerChannel), _music(music), _startMs(startMs), _startTicks(SDL_GetTicks()) {}

double SoundChannel::position() const {
    if (!isPlaying()) return _endPosition;
    if (_music != nullptr) {
        const double seconds = Mix_GetMusicPosition(_music);
        if (seconds >= 0) return seconds * 1000.0;
    }
    return _startMs + static_cast<double>(SDL_GetTicks() - _startTicks);
}

void SoundChannel::stop() {
    if (!isPlaying()) return;
    // Read before the flag is set: once isPlaying() is false, position() returns _endPosition
    // itself.
    _endPosition = position();
    _stopped = true;
    if (!SoundDevice::isOpen() || !SoundDevice::isCurrent(*this)) return;
    // The mixer reports the halt like an end; pump drops it because the channel is stopped.
    if (_music != nullptr)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(_mixerChannel);
}

void SoundChannel::finish() {
    if (!isPlaying()) return;
    _endPosition = position();
    _finished = true;
    onComplete.dispatch(*this);
}

}  // namespace platform
