#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "framework/sound/SoundFormat.h"
#include "framework/sound/SoundSystem.h"
#include "platform/Assets.h"
#include "platform/Sound.h"
#include "platform/SoundChannel.h"
#include "platform/SoundDevice.h"

using platform::Sound;
using platform::SoundDevice;

namespace {
// Waits in real time while handing out the mixer's completions, as frames would.
void runFor(int ms) {
    const Uint32 end = SDL_GetTicks() + ms;
    while (SDL_GetTicks() < end) {
        SDL_Delay(5);
        SoundDevice::pump();
    }
}

// Hands out completions until `done` holds; the mixer plays in real time, and a busy machine may
// run it late, so the limit is far past the sound's length. Whether it held.
bool runUntil(const std::function<bool()>& done) {
    constexpr Uint32 LIMIT_MS = 60000;
    const Uint32 end = SDL_GetTicks() + LIMIT_MS;
    while (!done()) {
        if (SDL_GetTicks() >= end) return false;
        SDL_Delay(5);
        SoundDevice::pump();
    }
    return true;
}
}  // namespace

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A device that plays in real time with no sound card behind it.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!SoundDevice::open()) GTEST_SKIP() << "no audio driver here";
    }
    void TearDown() override { SoundDevice::close(); }
    qw::SoundFormat _format;
    qw::SoundSystem _sound;
};

TEST_F(SoundTest, FormatIsOneOggSingleton) {
    EXPECT_EQ(qw::SoundFormat::access()->soundExtension, ".ogg");
    try {
        qw::SoundFormat second;
        ADD_FAILURE() << "a second format was made";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "SoundFormat singleton already exists");
    }
    qw::SoundSystem inert;
    EXPECT_EQ(qw::SoundSystem::access(), &_sound);
}

TEST_F(SoundTest, MusicPositionIsKeptAcrossPause) {
    _sound.setBGM(Sound::loadMusic("sounds/music.ogg"), "BGM1", false);
    _sound.startBGM();
    ASSERT_TRUE(_sound.bgmOn);
    ASSERT_TRUE(runUntil([&] { return _sound.bgmChannel()->position() > 150; })) << "the music did not play on";
    _sound.toggleBGM();
    EXPECT_FALSE(_sound.bgmOn);
    const double paused = _sound.pauseLocation();
    EXPECT_GT(paused, 100);
    runFor(500);  // the halted stream must not be restarted by its own end report
    EXPECT_FALSE(_sound.bgmChannel()->isPlaying());
    const Uint32 resuming = SDL_GetTicks();
    _sound.toggleBGM();
    ASSERT_TRUE(_sound.bgmOn);
    const double resumed = _sound.bgmChannel()->position();
    // No further on than the mixer could play since the resume (a busy machine may keep this
    // thread waiting a while), and well short of the pause's length.
    const double sinceResume = SDL_GetTicks() - resuming;
    EXPECT_GE(resumed, paused - 50);
    EXPECT_LT(resumed, paused + 250 + sinceResume);
}

TEST_F(SoundTest, SelectingTheSameMusicAgainNeedsForce) {
    _sound.setBGM(Sound::loadMusic("sounds/music.ogg"), "BGM1", false);
    _sound.startBGM();
    platform::SoundChannel* channel = _sound.bgmChannel();
    _sound.setBGM(Sound::loadMusic("sounds/music.ogg"), "BGM1", false);
    EXPECT_TRUE(channel->isPlaying());
    _sound.setBGM(Sound::loadMusic("sounds/music.ogg"), "BGM1", true);
    runFor(50);
    EXPECT_FALSE(channel->isPlaying());
    EXPECT_TRUE(_sound.bgmOn);  // selecting does not touch the switch
}

TEST_F(SoundTest, EffectsCompleteOnTheMainThreadAndObeyTheSwitch) {
    auto blip = Sound::loadEffect("sounds/cursorPickUp.ogg");
    ASSERT_NE(_sound.playContentSound(*blip, 0), nullptr);
    EXPECT_EQ(_sound.contentSoundEffects().size(), 1u);
    EXPECT_TRUE(runUntil([&] { return _sound.contentSoundEffects().empty(); })) << "the effect never completed";

    _sound.playContentSound(*blip, -1);
    _sound.playContentSound(*blip, 0);
    _sound.toggleSoundEffects();
    EXPECT_FALSE(_sound.soundEffectsOn);
    EXPECT_TRUE(_sound.contentSoundEffects().empty());
    EXPECT_EQ(_sound.playContentSound(*blip, 0), nullptr);
    _sound.toggleSoundEffects();
    EXPECT_TRUE(_sound.soundEffectsOn);
    runFor(50);
    EXPECT_TRUE(_sound.contentSoundEffects().empty());  // nothing was restarted
}

TEST_F(SoundTest, FreeingAPlayingEffectReportsItsEnd) {
    auto blip = Sound::loadEffect("sounds/win.ogg");
    auto channel = _sound.playContentSound(*blip, -1);
    ASSERT_NE(channel, nullptr);
    blip.reset();
    SoundDevice::pump();
    EXPECT_TRUE(_sound.contentSoundEffects().empty());
}

TEST(SoundLoading, MissingFileIsRefusedNamingIt) {
    try {
        Sound::loadEffect("sounds/nothing.ogg");
        ADD_FAILURE() << "loaded a missing sound";
    } catch (const platform::AssetError& e) {
        EXPECT_STREQ(e.what(), "sounds/nothing.ogg: file not found");
    }
    EXPECT_THROW(Sound::loadMusic("sounds/nothing.ogg"), platform::AssetError);
    SoundDevice::close();
}

TEST(SoundLoading, NoAudioDeviceMeansSilence) {
    SoundDevice::close();
    const char* old = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = old != nullptr ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        qw::SoundSystem sound;
        EXPECT_FALSE(SoundDevice::open());
        auto blip = Sound::loadEffect("sounds/bump.ogg");
        EXPECT_EQ(sound.playContentSound(*blip, 0), nullptr);
        sound.setBGM(Sound::loadMusic("sounds/music.ogg"), "BGM1", false);
        sound.startBGM();
        sound.toggleBGM();
        EXPECT_EQ(sound.pauseLocation(), 0);
        sound.toggleBGM();
        EXPECT_TRUE(sound.bgmOn);
    }
    SoundDevice::close();
    setenv("SDL_AUDIODRIVER", old != nullptr ? saved.c_str() : "dummy", 1);
}
