#pragma once
// The sound service: the selected music and its channel, music pause and resume at the position
// reached, effects in two groups (content and navigation), and the music and effects switches.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Sound;
class SoundChannel;
}  // namespace platform

namespace qw {

class SoundSystem {
public:
    using ChannelList = std::vector<std::shared_ptr<platform::SoundChannel>>;

    SoundSystem();
    virtual ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // The first SoundSystem made; a later one is inert.
    static SoundSystem* access() { return _access; }

    bool bgmOn = false;
    bool soundEffectsOn = true;

    // Selects the music (owned from now on); the same name again without `force` changes nothing.
    virtual void setBGM(std::unique_ptr<platform::Sound> sound, const std::string& name, bool force = false);
    virtual void startBGM(double position = 0);
    virtual void loopBGM(platform::SoundChannel& channel);
    virtual void setBgmVolume(double volume);
    virtual void pauseBGM();
    virtual void resumeBGM();
    virtual void stopBGM();
    virtual void toggleBGM();
    virtual void stopContentSounds();
    virtual void stopNavigationSounds();
    virtual void toggleSoundEffects();
    virtual void setSoundVolume(platform::SoundChannel* channel, double volume);
    // Null when effects are off (or the device is silent). Loops -1 plays practically forever.
    virtual std::shared_ptr<platform::SoundChannel> playContentSound(const platform::Sound& sound, int loops);
    virtual void playNavigationSound(const platform::Sound& sound, int loops);
    virtual void removeContentSoundChannel(platform::SoundChannel& channel);
    virtual void removeNavigationSoundChannel(platform::SoundChannel& channel);
    virtual void removeSoundChannel(platform::SoundChannel& channel, ChannelList& list);

    // Read by tests and panels.
    double pauseLocation() const { return _pauseLocation; }
    platform::SoundChannel* bgmChannel() const { return _BGMChannel.get(); }
    const ChannelList& contentSoundEffects() const { return _contentSoundEffects; }
    const ChannelList& navigationSoundEffects() const { return _navigationSoundEffects; }

private:
    static constexpr int ENDLESS_LOOPS = 999999;

    static SoundSystem* _access;

    bool _navigationSoundsOn = true;
    std::shared_ptr<platform::SoundChannel> _BGMChannel;
    std::unique_ptr<platform::Sound> _currentBGMSound;
    ChannelList _contentSoundEffects;
    ChannelList _navigationSoundEffects;
    std::optional<std::string> _currentBGMSoundName;
    double _pauseLocation = 0;  // ms
    double _bgmVolume = 1;
};

}  // namespace qw
