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
    // Effects and music are Ogg Vorbis only, in the form a Vorbis encoder writes; every other
    // form is refused with the file named before the mixer (SDL_mixer 2.6, libvorbis 1.3.7) sees
    // it, since each feature a header declares is work the decoder may do on every packet. What
    // libvorbis' own encoder writes at every quality and managed bit rate, 8-192 kHz and 1-8
    // channels, and every shipped sound: one stream (no chained links, nothing multiplexed beside
    // it), floor type 1, classification codebooks of 1-2 dimensions, at most one coupling step
    // fewer than the channels, sound packets of at most 9.1 bits a sample and channel, a comment
    // header that holds a cover picture, and in a music no loop tags (LOOPSTART, LOOPEND,
    // LOOPLENGTH: the game loops its music itself). Costs at each bound are measured through the
    // mixer with bench_sound_bounds (three runs of five loads each, on one core of an otherwise
    // quiet 8-thread machine): the time to load as an effect and to load and start as the music,
    // and the heap a music holds for its decoder (an effect frees it once decoded).
    //
    // The rates an encoder takes. The rate sets how much sound a packet holds; the costliest file
    // within every bound together is 5 s of stereo at 192 kHz whose every packet is as long as
    // MAX_BITS_PER_SAMPLE lets it, all of it codewords the decoder finds by its longest search
    // (bench_sound_bounds' costliest): 225-240 ms to load as an effect, where the encoder's 3 s at
    // 192 kHz and its highest quality take 40-44 ms (the shipped win.ogg 3 ms). As the music, in
    // eight channels, see MAX_BITS_PER_SAMPLE; it takes 7 ms and 5.0 MB to start. A music at 1 Hz
    // took 400 MB as it started.
    static constexpr std::uint32_t MIN_RATE = 8000;    // Hz
    static constexpr std::uint32_t MAX_RATE = 192000;  // Hz
    // A residue's classification codebook: each word of it names the classes of this many
    // partitions (65535, in a 67 KB file of 64 links, froze a level's start for 2 s).
    static constexpr unsigned MAX_CLASSIFICATION_DIMENSIONS = 2;
    // The comment header: the decoder keeps every comment (a million empty ones took 34 MB). Tag
    // editors write a cover picture into it as one comment (METADATA_BLOCK_PICTURE, in base 64: a
    // third more than the picture); a megabyte holds a picture of 780 KB. At the bounds: 4 ms to
    // load as an effect, and 4 ms and 3.3 MB as the music (the file, which the mixer streams, and
    // the decoder's copy of the comments); 256 short comments, 0.1 ms.
    static constexpr std::uint32_t MAX_COMMENTS = 256;
    static constexpr std::uint32_t MAX_COMMENT_BYTES = 1048576;  // bytes
    // An effect is decoded whole when it loads: what it decodes to is bounded. Its length is
    // counted from its packets' blocks as the decoder counts it: the first gives no sound, each
    // after it a quarter of the block before it and a quarter of its own (an encoder writes short
    // blocks where the sound changes fast: a second of clicks is 8 s of long blocks). The longest
    // shipped effect is 1.3 s; for the costliest effect within the bounds see the rates.
    static constexpr double MAX_EFFECT_SECONDS = 5;  // seconds of sound
    static constexpr unsigned MAX_EFFECT_CHANNELS = 2;
    // The mixer converts a music of up to 8 channels to the device's, and refuses more once the
    // window is open.
    static constexpr unsigned MAX_MUSIC_CHANNELS = 8;
    // What a sound packet spends on each sample of its block and channel (half its block's size:
    // the values it decodes a channel). The decoder reads a packet's codewords until its residue
    // is done or the packet ends, and may search half a codebook for each, so what a packet costs
    // follows its bytes: a music of 3.7 MB at 192 kHz in 8 channels, its packets of 16-bit
    // codewords at 16 bytes a sample, took 1.2-1.6 cores. libvorbis' encoder writes at most 9.1
    // bits (quality 10 and managed bit rates, bursts of noise or clicks, at 32-48 kHz; 7.0 over a
    // whole file). At the bound the costliest music (192 kHz, 8 channels) costs the audio thread
    // 175-182 ms of a core a second of sound, the encoder's 192 kHz stereo at quality 10, 13 ms,
    // the shipped music 0.8-0.9 ms (bench_sound_bounds' decode_per_second).
    static constexpr std::uint32_t MAX_BITS_PER_SAMPLE = 12;  // bits, a sample and channel

    // What the decoder builds from the setup header, bounded.
    //
    // A codebook is sorted on the stack of the thread that starts decoding it (the main thread
    // for an effect and for a music's start, the mixer's audio thread for its loops; SDL 2.26
    // leaves that thread the system's default stack, 8 MB as the main thread's) at 12 bytes an
    // entry: 2^20 entries (a 191-byte file) overflowed the stack. At the bound: 4 ms and 0.7 MB.
    // Shipped: at most 625 entries.
    static constexpr std::uint32_t MAX_CODEBOOK_ENTRIES = 65536;
    // The entries of all the codebooks, with each residue counting its classification codebook's
    // partition patterns again at their size (patterns x dimensions: the decoder spells each
    // pattern out into a table of the residue's own). At the bound: 10 ms and 1.2 MB, 5 ms and
    // 2.0 MB with half of them patterns. Shipped: 4626.
    static constexpr std::uint64_t MAX_SETUP_ENTRIES = 131072;
    // A codebook with a value lookup is expanded into entries x dimensions values (4 bytes each,
    // 12 with an explicit lookup table): the format allows 2^24 in one codebook, and 255 entries
    // of 65535 dimensions (a 200-byte file) took 65 MB. At the bound: 5-9 ms and 4.3 MB.
    // Shipped: 7564.
    static constexpr std::uint64_t MAX_SETUP_VALUES = 1048576;
    // Captures ("OggS") that start no page read from the start: at each the decoder checks a CRC
    // over up to 64 KB whenever it syncs past it, and a 4 MB file of them held it 17-24 s. The
    // walk checks each once: 64 after a shipped effect load in 0.7 ms. Shipped: none.
    static constexpr unsigned MAX_FALSE_CAPTURES = 64;

    // Both read the file whole (RegularFile::MAX_SOUND_BYTES at most) and decode it from memory.
    // Both throw AssetError "<path>: file not found", "<path>: <why>" for a file that is not
    // regular, empty or past the bound, a file that is not Ogg Vorbis as an encoder writes it, an
    // effect past the bounds above, a file past the header bounds or whose headers cannot be
    // walked, or "<path>: <decoder message>" when the device is open and the file cannot be decoded.
    static std::unique_ptr<Sound> loadEffect(const std::string& relativePath);
    static std::unique_ptr<Sound> loadMusic(const std::string& relativePath);
    // Reads and walks a music file as loadMusic does, without the mixer: a start-up check that
    // can run before the window opens. Throws as loadMusic does.
    static void checkMusic(const std::string& relativePath);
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
