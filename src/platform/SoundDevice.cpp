/*
 * Opens the mixer and matches its finish reports, which are bare channel numbers, to the sounds
 * that were started. The mixer's callbacks append to a locked list; pump, run before each frame
 * and by close, takes the list and finishes the oldest sound queued on each reported channel. This
 * works because each queue keeps start order, so every start has to be recorded through started.
 */
#include "platform/SoundDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <deque>
#include <map>
#include <mutex>
#include <vector>

#include "platform/Application.h"
#include "platform/SoundChannel.h"
#include "platform/Trace.h"

namespace platform {

namespace {

constexpr int MIXER_CHANNELS = 32;   // effects that may overlap
constexpr int SAMPLE_RATE = 44100;   // Hz, the rate the sounds are made at
constexpr int CHUNK_SIZE = 1024;     // samples per mixing buffer
constexpr int MUSIC = -1;            // the bookkeeping slot of the music

struct DeviceState {
    bool tried = false;
    bool open = false;
    bool initialisedAudio = false;   // we started SDL's audio subsystem, so we stop it
    Application* hookedApp = nullptr;
    ListenerId hook = 0;

    std::mutex mutex;                // guards `reports`: the mixer thread writes it
    std::vector<int> reports;        // mixer channels (or MUSIC) that finished, in order

    // Started sounds per mixer channel, oldest first; each finish report ends the oldest.
    std::map<int, std::deque<std::weak_ptr<SoundChannel>>> started;
};

// Never destroyed: the mixer thread may still report while the process exits.
DeviceState& state() {
    static DeviceState* s = new DeviceState;
    return *s;
}

void report(int channel) {
    DeviceState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.reports.push_back(channel);
}

void onChannelFinished(int channel) { report(channel); }
void onMusicFinished() { report(MUSIC); }

void hookFrames() {
    DeviceState& s = state();
    Application* app = Application::current();
    // Called from open and from started, so an application made after the device opened still gets
    // its pump; the same application is hooked only once.
    if (app == nullptr || app == s.hookedApp) return;
    s.hookedApp = app;
    s.hook = app->beforeFrame.add([] { SoundDevice::pump(); });
}

}  // namespace

bool SoundDevice::open() {
    DeviceState& s = state();
    hookFrames();
    // A failure is remembered too: later calls return false without trying the device again until
    // close resets the flag.
    if (s.tried) return s.open;
    s.tried = true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            trace(std::string("Sound: no audio device (") + SDL_GetError() + "), playing silently");
            return false;
        }
        s.initialisedAudio = true;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, 2, CHUNK_SIZE) != 0) {
        trace(std::string("Sound: no audio device (") + Mix_GetError() + "), playing silently");
        Mix_Quit();
        if (s.initialisedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.initialisedAudio = false;
        return false;
    }
    Mix_AllocateChannels(MIXER_CHANNELS);
    Mix_ChannelFinished(onChannelFinished);
    Mix_HookMusicFinished(onMusicFinished);
    s.open = true;
    return true;
}

bool SoundDevice::isOpen() { return state().open; }

void SoundDevice::started(int mixerChannel, const std::shared_ptr<SoundChannel>& channel) {
    hookFrames();
    state().started[mixerChannel].push_back(channel);
}

void SoundDevice::pump() {
    DeviceState& s = state();
    std::vector<int> reports;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Taken out under the lock and handled after it is released: finish runs listeners, and
        // one that stops a sound reaches isCurrent, which locks the same mutex and would deadlock.
        reports.swap(s.reports);
    }
    for (int channel : reports) {
        auto& fifo = s.started[channel];
        if (fifo.empty()) continue;
        std::shared_ptr<SoundChannel> ended = fifo.front().lock();
        // The entry goes even when nobody holds the sound any more, or the next report would end
        // the wrong one.
        fifo.pop_front();
        if (ended) ended->finish();
    }
}

bool SoundDevice::isCurrent(const SoundChannel& channel) {
    DeviceState& s = state();
    auto it = s.started.find(channel._mixerChannel);
    if (it == s.started.end() || it->second.empty()) return false;
    if (it->second.back().lock().get() != &channel) return false;
    // Two sounds started on channel 3 with one report waiting give 2 == 1 + 1, so the newer one
    // still plays; with two reports waiting, it has ended as well.
    std::size_t pending = 0;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        for (int r : s.reports)
            if (r == channel._mixerChannel) ++pending;
    }
    // Every started sound but the one still playing has a report waiting.
    return it->second.size() == pending + 1;
}

std::shared_ptr<SoundChannel> SoundDevice::playingOn(int mixerChannel) {
    auto it = state().started.find(mixerChannel);
    if (it == state().started.end() || it->second.empty()) return nullptr;
    std::shared_ptr<SoundChannel> last = it->second.back().lock();
    return last && isCurrent(*last) ? last : nullptr;
}

void SoundDevice::close() {
    DeviceState& s = state();
    if (s.open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Halts are reported like ends, so this runs while the callbacks are still set: sounds
        // that were playing finish here and dispatch onComplete if still referenced.
        pump();
        Mix_ChannelFinished(nullptr);
        Mix_HookMusicFinished(nullptr);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (s.initialisedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Compared with the current application first, so a pointer to one that is gone is never
    // followed.
    if (s.hookedApp != nullptr && s.hookedApp == Application::current()) s.hookedApp->beforeFrame.remove(s.hook);
    s.hookedApp = nullptr;
    s.started.clear();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.reports.clear();
    }
    s.tried = s.open = s.initialisedAudio = false;
}

}  // namespace platform
