#pragma once
// A sound asset: an effect decoded into memory, or a music streamed from its file's bytes (one
// music plays at a time). Paths are relative to the asset root.
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class SoundChannel;

class Sound {
public:
    static constexpr int LOOP_FOREVER = -1;
    // An effect is decoded whole when it loads: what it decodes to is bounded. Only Ogg Vorbis
    // is taken, from a file that begins with a Vorbis stream's first page (the mixer then decodes
    // it as Vorbis, whatever follows), and its length is counted from its packets: each gives at
    // most half the longest block, at the lowest rate that any of its headers names. The longest
    // shipped effect is 1.3 s (counted, 2.0 s); the costliest to decode within the bound (quiet
    // sound at 8 kHz) took under 0.06 s, where 9 s of it took up to 0.44 s. The rate needs no
    // bound of its own: the work allowed grows with it, but the mixer (2.6, on SDL 2.26) decodes
    // nothing from a stream past 0.42 MHz and refuses one past 4.2 MHz, and 5 s of quiet sound at
    // 0.42 MHz took 0.04 s.
    static constexpr double MAX_EFFECT_SECONDS = 5;  // seconds of sound
    static constexpr unsigned MAX_EFFECT_CHANNELS = 2;

    // Both read the file whole (RegularFile::MAX_SOUND_BYTES at most) and decode it from memory.
    // Both throw AssetError "<path>: file not found", "<path>: <why>" for a file that is not
    // regular, empty or past the bound, an effect that is not Ogg Vorbis or past the bounds above,
    // or "<path>: <decoder message>" when the device is open and the file cannot be decoded.
    static std::unique_ptr<Sound> loadEffect(const std::string& relativePath);
    static std::unique_ptr<Sound> loadMusic(const std::string& relativePath);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Plays from `startMs` with `loops` repeats after the first play (LOOP_FOREVER: endless).
    // Starting a music halts the music playing. Null when silent or no mixer channel is free.
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0) const;

    bool isMusic() const { return _isMusic; }
    const std::string& path() const { return _path; }

private:
    Sound(std::string path, bool isMusic) : _path(std::move(path)), _isMusic(isMusic) {}

    std::string _path;
    bool _isMusic;
    std::string _bytes;  // a music's file, which the mixer reads while it plays
    Mix_Chunk* _chunk = nullptr;
    Mix_Music* _music = nullptr;
};

}  // namespace platform
