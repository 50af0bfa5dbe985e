#pragma once
// One playing sound or music: asked for its position, stopped, and told when it reaches its end.
#include "platform/Signal.h"

typedef struct _Mix_Music Mix_Music;

namespace platform {

class SoundChannel {
public:
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // Milliseconds into the sound: the stream position for music, the time played for effects.
    double position() const;
    // Halts the sound; a stopped channel never dispatches onComplete.
    void stop();
    bool isPlaying() const { return !_stopped && !_finished; }

    // "soundComplete": dispatched on the main thread by SoundDevice::pump.
    Signal1<SoundChannel&> onComplete;

private:
    friend class Sound;
    friend class SoundDevice;
    SoundChannel(int mixerChannel, Mix_Music* music, double startMs);
    void finish();  // the mixer reported the end

    int _mixerChannel;        // -1 for music
    Mix_Music* _music;        // the stream, for music
    double _startMs;          // where playing started
    unsigned _startTicks;     // SDL ticks at the start, for effects
    double _endPosition = 0;  // the position once ended or stopped
    bool _stopped = false;
    bool _finished = false;
};

}  // namespace platform
