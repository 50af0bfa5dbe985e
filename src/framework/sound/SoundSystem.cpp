/*
 * Plays one music stream and two lists of effect channels, and keeps the lists in step with what
 * is still sounding. A channel started here gets an onComplete listener registered under this
 * object, which restarts the music or drops the finished effect from its list. The stop methods
 * take that listener off before stopping, so a deliberate stop is not handled as a natural end.
 */
#include "framework/sound/SoundSystem.h"

#include <algorithm>

#include "platform/Sound.h"
#include "platform/SoundChannel.h"

namespace qw {

SoundSystem* SoundSystem::_access = nullptr;

SoundSystem::SoundSystem() {
    if (_access == nullptr) _access = this;
}

SoundSystem::~SoundSystem() {
    if (_access != this) return;
    // Stop what we started before the sounds we own go away.
    if (_BGMChannel) {
        // The listeners capture this object, so they have to go before it does; a channel that
        // outlived it would otherwise call into freed memory.
        _BGMChannel->onComplete.remove(this);
        _BGMChannel->stop();
    }
    for (auto& c : _contentSoundEffects) c->onComplete.remove(this);
    for (auto& c : _navigationSoundEffects) c->onComplete.remove(this);
    _access = nullptr;
}

void SoundSystem::setBGM(std::unique_ptr<platform::Sound> sound, const std::string& name, bool force) {
    // On this early return the sound passed in is destroyed with the parameter, and the current
    // music plays on.
    if (_currentBGMSoundName == name && !force) return;
    _currentBGMSoundName = name;
    // Stopped first, because the assignment below destroys the Sound this channel came from.
    if (_BGMChannel) _BGMChannel->stop();
    _currentBGMSound = std::move(sound);
}

void SoundSystem::startBGM(double position) {
    if (!_currentBGMSound) return;
    bgmOn = true;
    // The mixer loops the stream itself, so the seam is sample-exact; loopBGM stays the answer
    // to a stream that ends anyway.
    _BGMChannel = _currentBGMSound->play(position, platform::Sound::LOOP_FOREVER);
    if (_BGMChannel) _BGMChannel->onComplete.add([this](platform::SoundChannel& c) { loopBGM(c); }, this);
    // Hands the remembered volume to the new channel through the virtual setSoundVolume, so an
    // override sees it on each start.
    setBgmVolume(_bgmVolume);
}

void SoundSystem::loopBGM(platform::SoundChannel&) { startBGM(); }

void SoundSystem::setBgmVolume(double volume) {
    setSoundVolume(_BGMChannel.get(), volume);
    _bgmVolume = volume;
}

void SoundSystem::pauseBGM() {
    bgmOn = false;
    if (_BGMChannel) {
        // Read before the stop. Pausing at 12000 ms makes the next resumeBGM call startBGM(12000).
        _pauseLocation = _BGMChannel->position();
        stopBGM();
    } else {
        _pauseLocation = 0;
    }
}

void SoundSystem::resumeBGM() { startBGM(_pauseLocation); }

void SoundSystem::stopBGM() {
    if (!_BGMChannel) return;
    _BGMChannel->onComplete.remove(this);
    _BGMChannel->stop();
}

void SoundSystem::toggleBGM() {
    if (bgmOn)
        pauseBGM();
    else
        resumeBGM();
}

void SoundSystem::stopContentSounds() {
    while (!_contentSoundEffects.empty()) {
        // The local copy keeps the channel alive after the pop, and the list is already consistent
        // should stop() lead back into this class.
        auto channel = _contentSoundEffects.back();
        _contentSoundEffects.pop_back();
        channel->onComplete.remove(this);
        channel->stop();
    }
}

void SoundSystem::stopNavigationSounds() {
    while (!_navigationSoundEffects.empty()) {
        auto channel = _navigationSoundEffects.back();
        _navigationSoundEffects.pop_back();
        channel->onComplete.remove(this);
        channel->stop();
    }
}

void SoundSystem::toggleSoundEffects() {
    // Only both switches on counts as on; if they differ, the toggle turns both on.
    if (soundEffectsOn && _navigationSoundsOn) {
        soundEffectsOn = _navigationSoundsOn = false;
        stopNavigationSounds();
        stopContentSounds();
    } else {
        soundEffectsOn = _navigationSoundsOn = true;
    }
}

// Everything plays at the mixer's full volume.
void SoundSystem::setSoundVolume(platform::SoundChannel*, double) {}

std::shared_ptr<platform::SoundChannel> SoundSystem::playContentSound(const platform::Sound& sound, int loops) {
    if (!soundEffectsOn) return nullptr;
    auto channel = sound.play(0, loops == -1 ? ENDLESS_LOOPS : loops);
    // A null channel is not listed, since the stop loops dereference their entries unchecked.
    if (!channel) return nullptr;
    _contentSoundEffects.push_back(channel);
    channel->onComplete.add([this](platform::SoundChannel& c) { removeContentSoundChannel(c); }, this);
    return channel;
}

void SoundSystem::playNavigationSound(const platform::Sound& sound, int loops) {
    if (!_navigationSoundsOn) return;
    auto channel = sound.play(0, loops);
    if (!channel) return;
    _navigationSoundEffects.push_back(channel);
    channel->onComplete.add([this](platform::SoundChannel& c) { removeNavigationSoundChannel(c); }, this);
}

void SoundSystem::removeContentSoundChannel(platform::SoundChannel& channel) {
    channel.onComplete.remove(this);
    removeSoundChannel(channel, _contentSoundEffects);
}

void SoundSystem::removeNavigationSoundChannel(platform::SoundChannel& channel) {
    channel.onComplete.remove(this);
    removeSoundChannel(channel, _navigationSoundEffects);
}

void SoundSystem::removeSoundChannel(platform::SoundChannel& channel, ChannelList& list) {
    // Matched by address, as the listener receives a reference while the list holds shared
    // pointers. A channel already taken out is ignored.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &channel; });
    if (it != list.end()) list.erase(it);
}

}  // namespace qw
