// The shipped sounds as SDL_mixer decodes them: the music with any effect on top never reaches
// full scale (the mixer would clamp: audible distortion), the effects are equally loud, and the
// music loop never falls silent. art/sounds/check_mix.py checks the same, finer, when they are made.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "platform/SoundDevice.h"

namespace {

const char* const EFFECTS[] = {"bump", "cursorPickUp", "cursorPutDown", "death1", "ok", "speedUp", "switch", "win"};

struct ChunkFree {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};

// One channel of a decoded file in the device's signed 16-bit format, as values in [-1, 1).
std::vector<float> decode(const std::string& name) {
    const std::string path = platform::Assets::resolve("sounds/" + name + ".ogg");
    std::unique_ptr<Mix_Chunk, ChunkFree> chunk(Mix_LoadWAV(path.c_str()));
    if (!chunk) {
        ADD_FAILURE() << path << ": " << Mix_GetError();
        return {};
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    const std::size_t frames = chunk->alen / sizeof(Sint16) / channels;
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i) out[i] = samples[i * channels] / 32768.0f;
    return out;
}

// RMS in dB of the part between the first and last sample above -50 dB.
double activeRmsDb(const std::vector<float>& s) {
    const float quiet = std::pow(10.0f, -50.0f / 20.0f);
    auto loud = [&](float v) { return std::fabs(v) > quiet; };
    auto first = std::find_if(s.begin(), s.end(), loud);
    auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
    if (first >= last) return -1000.0;
    double sum = 0;
    for (auto it = first; it != last; ++it) sum += double(*it) * *it;
    return 10.0 * std::log10(sum / double(last - first));
}

}  // namespace

TEST(SoundMixContent, MusicAndEffectsMixWithoutClippingAtOneLoudness) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!platform::SoundDevice::open()) GTEST_SKIP() << "no audio driver here";
    platform::Assets::setRoot(MURKWIGGLE_ASSET_ROOT);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    ASSERT_EQ(format, AUDIO_S16SYS);

    const std::vector<float> music = decode("music");
    ASSERT_FALSE(music.empty());

    // No 10 ms stretch of the loop (its seam included) is quieter than -40 dB.
    const std::size_t window = rate / 100;
    double sum = 0;
    for (std::size_t i = 0; i < window; ++i) sum += double(music[i]) * music[i];
    double quietest = sum;
    for (std::size_t i = window; i < music.size() + window; ++i) {
        const float in = music[i % music.size()], out = music[i - window];
        sum += double(in) * in - double(out) * out;
        quietest = std::min(quietest, sum);
    }
    EXPECT_GT(10.0 * std::log10(std::max(quietest, 1e-12) / window), -40.0) << "the music falls silent";

    double loudest = -1000, softest = 1000;
    for (const char* name : EFFECTS) {
        SCOPED_TRACE(name);
        const std::vector<float> effect = decode(name);
        ASSERT_FALSE(effect.empty());
        const double level = activeRmsDb(effect);
        loudest = std::max(loudest, level);
        softest = std::min(softest, level);
        // Music + effect stays under full scale wherever the effect starts. The two peaks added
        // up bound every mix; only when that bound is too high are the starts tried, every 20 ms.
        auto peak = [](const std::vector<float>& s) {
            float p = 0;
            for (float v : s) p = std::max(p, std::fabs(v));
            return p;
        };
        float worst = peak(music) + peak(effect);
        if (worst >= 32767.0f / 32768.0f) {
            worst = 0;
            for (std::size_t start = 0; start < music.size(); start += rate / 50) {
                for (std::size_t i = 0; i < effect.size(); ++i)
                    worst = std::max(worst, std::fabs(music[(start + i) % music.size()] + effect[i]));
            }
        }
        EXPECT_LT(worst, 32767.0f / 32768.0f) << "music + effect reaches full scale";
    }
    EXPECT_LE(loudest - softest, 2.0) << "effects differ in loudness";
    platform::SoundDevice::close();
}
