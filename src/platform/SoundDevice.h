#pragma once
// The audio device under SDL_mixer. It opens on the first sound load; without a device (none
// present, or a driver that fails) everything is silent and nothing fails.
//
// The mixer reports a finished channel on its audio thread, and also when a channel is halted on
// purpose. Those reports are queued and handed out on the main thread by pump (run from the
// application's beforeFrame), where reports of channels stopped on purpose are dropped.
#include <memory>

namespace platform {

class SoundChannel;

class SoundDevice {
public:
    // Opens the device if it is not open yet; false when there is none (silence).
    static bool open();
    static bool isOpen();
    // Delivers the completions the mixer reported since the last call (main thread only).
    static void pump();
    // Halts everything and closes the device; a later load opens it again.
    static void close();

private:
    friend class Sound;
    friend class SoundChannel;
    // Bookkeeping of started sounds, in start order per mixer channel (-1 = the music).
    static void started(int mixerChannel, const std::shared_ptr<SoundChannel>& channel);
    // Whether `channel` is the sound its mixer channel plays now (its end not yet reported).
    static bool isCurrent(const SoundChannel& channel);
    // The sound that mixer channel plays now, if it is still referenced.
    static std::shared_ptr<SoundChannel> playingOn(int mixerChannel);
};

}  // namespace platform
