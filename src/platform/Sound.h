#pragma once
// A sound asset: an effect decoded into memory, or a music streamed from its file (one music
// plays at a time). Paths are relative to the asset root.
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class SoundChannel;

class Sound {
public:
    static constexpr int LOOP_FOREVER = -1;

    // Both throw AssetError "<path>: file not found", or "<path>: <decoder message>" when the
    // device is open and the file cannot be decoded.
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
    Mix_Chunk* _chunk = nullptr;
    Mix_Music* _music = nullptr;
};

}  // namespace platform
