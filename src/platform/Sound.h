#pragma once
// A sound asset: an effect decoded into memory, or a music streamed from its file's bytes (one
// music plays at a time). Paths are relative to the asset root.
#include <cstdint>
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

    // Effects and music are Ogg Vorbis only. Every such file has its pages and the headers
    // of all its streams walked first, and is refused past these bounds on what the decoder
    // (libvorbis 1.3.7) builds from its setup headers. Costs were measured through the mixer on
    // made-up files, one core; the shipped sounds, and what libvorbis' own encoder writes at
    // qualities -1 to 10, 8-96 kHz and 1-6 channels, stay far below every bound.
    //
    // A codebook is sorted on the stack of the thread that starts decoding it (the main thread
    // for an effect and for a music's start, the mixer's audio thread for its later links and
    // loops; SDL 2.26 leaves that thread the system's default stack, 8 MB as the main thread's)
    // at 12 bytes an entry: 65536 entries took 0.77 MB of stack and 10 ms, where 2^20 entries
    // (a 191-byte file) overflowed the stack. Shipped: at most 625 entries; the encoder: 6561.
    static constexpr std::uint32_t MAX_CODEBOOK_ENTRIES = 65536;
    // The entries of one link's codebooks, with each residue counting the partition patterns of
    // its classification codebook once more (the decoder expands them into a table of the
    // residue's own, about 90 bytes a pattern): all built when decoding reaches the link. At the
    // bound: 13 ms and 2 MB, 24 ms and 7 MB with half of them patterns; 255 codebooks of 65536
    // entries (3 KB) took 1.4 s and 150 MB. Shipped: 4626; the encoder: 19433.
    static constexpr std::uint64_t MAX_LINK_ENTRIES = 131072;
    // Over all links: an effect builds every link's as it loads and keeps them while it is loaded.
    // At the bound: 72 ms and 9 MB.
    static constexpr std::uint64_t MAX_FILE_ENTRIES = 524288;
    // A codebook with a value lookup is expanded into entries x dimensions values (4 bytes each,
    // 12 with an explicit lookup table): the format allows 2^24 in one codebook, and 255 entries
    // of 65535 dimensions (a 200-byte file) took 65 MB. At the bound per link: 20 ms and 13 MB;
    // over the file: 48 ms and 21 MB. Shipped: 7564 per link; the encoder: 85928.
    static constexpr std::uint64_t MAX_LINK_VALUES = 1048576;
    static constexpr std::uint64_t MAX_FILE_VALUES = 2097152;
    // Streams begun in a file: the links of a chain and any stream multiplexed beside them. The
    // decoder reads the headers of every link when it opens the file, and starts each link's
    // decoding again as it reaches it. 64 links took 3 ms and 1 MB; 14 000 small ones (2.6 MB)
    // took 2.3 s and 240 MB. Shipped: 1.
    static constexpr unsigned MAX_LINKS = 64;
    // Captures ("OggS") that start no page read from the start: at each the decoder checks a CRC
    // over up to 64 KB whenever it syncs past it, and a 4 MB file of them held it 17-24 s. The
    // walk checks each once: 8 ms at the bound. Shipped: none.
    static constexpr unsigned MAX_FALSE_CAPTURES = 64;

    // Both read the file whole (RegularFile::MAX_SOUND_BYTES at most) and decode it from memory.
    // Both throw AssetError "<path>: file not found", "<path>: <why>" for a file that is not
    // regular, empty or past the bound, a file that does not begin an Ogg Vorbis stream, an effect
    // past the bounds above, a file past the header bounds or whose headers cannot be walked, or
    // "<path>: <decoder message>" when the device is open and the file cannot be decoded.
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
