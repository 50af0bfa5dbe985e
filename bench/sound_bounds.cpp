// What a sound file costs at each bound the sound loader sets (src/platform/Sound.h), through the
// mixer on SDL's dummy audio driver: the time to load it as an effect (walked, then decoded
// whole) or as the music (walked, opened and started), and the heap it holds while loaded. The
// sounds are made up to sit exactly at a bound (tests/support/VorbisFiles.h), or are the costliest
// that every bound together lets through: 5 s of stereo at 192 kHz whose every packet holds as
// many of the decoder's slowest codewords as the walk lets it (see costliest), and the same as a
// music of eight channels, whose decoding per second of sound is the audio thread's share of a
// core while it plays.
#include <SDL.h>
#include <SDL_mixer.h>
#include <ogg/ogg.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/Assets.h"
#include "platform/Sound.h"
#include "platform/SoundDevice.h"
#include "support/VorbisFiles.h"

namespace {

using namespace testsupport;
std::string shippedBytes(const std::string& relativePath) {
    std::ifstream in(std::string(MURKWIGGLE_ASSET_ROOT) + "/" + relativePath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string stream(VorbisStream shape) { return vorbisStream(1, shape); }

std::string withSetup(const VorbisSetup& setup) {
    VorbisStream shape;
    shape.setup = setupHeader(setup);
    return stream(shape);
}

// A stream that makes the decoder work as hard on every packet as the walk allows: long blocks of
// 8192 samples, a floor that is never zero, and one residue over all channels whose every
// partition of 16 values is read in eight passes from a book of 65536 entries: 256 words of 9
// bits, the rest of 16 and 17. The decoder finds each word of more than 8 bits by a binary
// search whose range it keeps in 15 bits, so for the 9-bit words at the low end of so large a
// book it searches half the book: 15 steps for 9 bits read. Every sound packet is of such words,
// as many bytes as the walk lets a long block hold (Sound::MAX_BITS_PER_SAMPLE a sample and
// channel), and the decoder reads words until the packet ends. Of the shapes tried at 12 bits a
// sample this one costs the most: against it, 8 passes of 1-bit words cost half as much a second
// of 192 kHz in 8 channels, 16-bit words of a full tree two thirds, 10-12 bit words at the low
// end 0.64-0.7 of it.
std::string costliest(std::uint32_t rate, unsigned channels, std::size_t packets) {
    constexpr std::uint32_t ENTRIES = 65536, SHORT_WORDS = 256, WORDS_OF_16 = 256;
    VorbisHeader setup(5);
    setup.put(1, 8);                                                     // two codebooks
    setup.put(0x564342, 24).put(1, 16).put(2, 24).put(0, 1).put(0, 1);  // the classes: 2 entries,
    setup.put(0, 5).put(0, 5).put(0, 4);                                 // one bit each, no lookup
    setup.put(0x564342, 24).put(1, 16).put(ENTRIES, 24).put(0, 1).put(0, 1);  // the values
    for (std::uint32_t i = 0; i < ENTRIES; ++i)
        setup.put((i < SHORT_WORDS ? 9 : i < SHORT_WORDS + WORDS_OF_16 ? 16 : 17) - 1, 5);
    setup.put(1, 4).put(0x60000000, 32).put(0x60000000, 32).put(0, 4).put(0, 1);  // a lattice of
    for (std::uint32_t i = 0; i < ENTRIES; ++i) setup.put(i & 1, 1);                // one-bit values
    setup.put(0, 6).put(0, 16);                                          // a time-domain placeholder
    setup.put(0, 6).put(1, 16).put(0, 5).put(0, 2).put(8, 4);            // floor 1, no partitions
    const std::uint32_t end = 4096 * channels;
    setup.put(0, 6).put(2, 16).put(0, 24).put(end, 24).put(15, 24).put(1, 6).put(0, 8);  // residue 2
    for (int i = 0; i < 2; ++i) setup.put(7, 3).put(1, 1).put(31, 5);  // eight passes a class
    for (int i = 0; i < 16; ++i) setup.put(1, 8);
    const int channelBits = channels > 1 ? static_cast<int>(std::bit_width(channels - 1)) : 0;
    setup.put(0, 6).put(0, 16).put(0, 1).put(channels > 1 ? 1 : 0, 1);  // a mapping, coupled once
    if (channels > 1) setup.put(0, 8).put(0, channelBits).put(1, channelBits);
    setup.put(0, 2).put(0, 8).put(0, 8).put(0, 8);
    setup.put(0, 6).put(1, 1).put(0, 16).put(0, 16).put(0, 8);           // one mode: long blocks
    const std::string setupBytes = setup.put(1, 1).bytes();

    std::mt19937 random(11);
    std::vector<std::string> sound;
    const std::size_t bytes = std::size_t{platform::Sound::MAX_BITS_PER_SAMPLE} * channels * 4096 / 8;
    for (std::size_t i = 0; i < packets; ++i) {
        oggpack_buffer b;
        oggpack_writeinit(&b);
        oggpack_write(&b, 0, 1);  // audio
        oggpack_write(&b, 3, 2);  // long windows before and after
        for (unsigned c = 0; c < channels; ++c) oggpack_write(&b, 1 | (random() & 0xFFFF) << 1, 17);  // a floor
        while (static_cast<std::size_t>(oggpack_bytes(&b)) < bytes) {
            oggpack_write(&b, 0, 1);  // a partition's class
            // A 9-bit word: its first bit (0) is read first.
            for (int v = 0; v < 16; ++v) oggpack_write(&b, (random() & (SHORT_WORDS - 1)) << 1, 9);
        }
        sound.emplace_back(reinterpret_cast<const char*>(oggpack_get_buffer(&b)), bytes);
        oggpack_writeclear(&b);
    }
    VorbisHeader comment(3);
    comment.putText("made up").put(0, 32).put(1, 1);
    std::uint32_t sequence = 0;
    std::string file = oggPages(2, 0, 1, sequence, {vorbisIdentification(rate, 13, channels)});
    file += oggPages(0, 0, 1, sequence, {comment.bytes(), setupBytes});
    return file + oggPages(4, (packets - 1) * 4096, 1, sequence, sound);
}

std::size_t heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct Scratch {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("murkwiggle-sound-bench-" + std::to_string(getpid()));
    Scratch() {
        std::filesystem::create_directories(root / "sounds");
        platform::Assets::setRoot(root.string());
    }
    ~Scratch() { std::filesystem::remove_all(root); }
};

void load(benchmark::State& state, const std::function<std::string()>& make, bool music) {
    static Scratch scratch;
    const std::string file = music ? "sounds/music.ogg" : "sounds/bump.ogg";
    const std::string bytes = make();
    std::ofstream(scratch.root / file, std::ios::binary) << bytes;
    double heap = 0;
    for (auto _ : state) try {
        const std::size_t before = heapBytes();
        if (music) {
            auto sound = platform::Sound::loadMusic(file);
            auto channel = sound->play(0, platform::Sound::LOOP_FOREVER);
            heap = static_cast<double>(heapBytes() - before);
            benchmark::DoNotOptimize(channel);
        } else {
            auto sound = platform::Sound::loadEffect(file);
            heap = static_cast<double>(heapBytes() - before);
            benchmark::DoNotOptimize(sound);
        }
    } catch (const platform::AssetError& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["heap_MB"] = heap / 1e6;
    state.counters["file_KB"] = static_cast<double>(bytes.size()) / 1e3;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

// CPU milliseconds the mixer spends decoding a second of the sound (the whole file, converted to
// the device's format as it plays): the audio thread's share of a core while it plays.
void decodePerSecond(benchmark::State& state, const std::function<std::string()>& make) {
    const std::string bytes = make();
    if (!platform::SoundDevice::open()) {
        state.SkipWithError("no audio device");
        return;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    double seconds = 0, cpu = 0;
    for (auto _ : state) {
        const double start = threadCpuMs();
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        cpu = threadCpuMs() - start;
        if (chunk == nullptr) {
            state.SkipWithError(Mix_GetError());
            return;
        }
        seconds = static_cast<double>(chunk->alen) / (SDL_AUDIO_BITSIZE(format) / 8 * channels) / rate;
        Mix_FreeChunk(chunk);
    }
    state.counters["sound_s"] = seconds;
    state.counters["cpu_ms_per_s"] = cpu / seconds;
}

std::string codebooks(std::vector<Codebook> books) { return vorbisStream(1, vorbisSetup(books)); }

std::string patternTables(unsigned residues) {
    VorbisSetup setup;
    setup.codebooks = {{65536, 2}};
    setup.classifications = 64;
    setup.residues = residues;
    return withSetup(setup);
}

std::string withComments(std::vector<std::string> comments) {
    VorbisStream shape;
    shape.comments = std::move(comments);
    return stream(shape);
}

std::string falseStarts(int count) {
    std::string bytes = shippedBytes("sounds/bump.ogg");
    for (int i = 0; i < count; ++i) bytes += "OggS" + std::string(296, '\xFF');
    return bytes;
}

// 4.99 s: 235 long blocks of 8192 samples at 192 kHz, each but the first giving 4096. The music:
// as many long blocks in 8 channels as the file bound holds, 1.8 s.
std::string costliestEffect() { return costliest(192000, 2, 235); }
std::string costliestMusic() { return costliest(192000, 8, 83); }
std::string encoded192k2() { return encodedVorbis(192000, 2, 1.0f, 3.0); }

struct Case {
    const char* name;
    std::string (*make)();
};

const Case CASES[] = {
    {"shipped_win", [] { return shippedBytes("sounds/win.ogg"); }},
    {"codebook_65536_entries", [] { return codebooks({{4}, {65536}}); }},
    {"setup_131072_entries", [] { return codebooks({{65535}, {65536}}); }},
    {"setup_131072_entries_half_patterns", [] { return patternTables(8); }},
    {"setup_1048576_values", [] { return codebooks({{4}, {256, 4096, 1}}); }},
    {"comments_256", [] { return withComments(std::vector<std::string>(256, "TITLE=x")); }},
    {"comment_header_1048576_bytes", [] { return withComments({std::string(1048576 - 27, 'c')}); }},
    {"comment_header_1048576_bytes_256_comments",
     [] { return withComments(std::vector<std::string>(256, std::string((1048576 - 23) / 256 - 4, 'c'))); }},
    {"false_page_starts_64", [] { return falseStarts(64); }},
    {"rate_8000", [] { VorbisStream s; s.rate = 8000; return stream(s); }},
    {"rate_192000", [] { VorbisStream s; s.rate = 192000; return stream(s); }},
    {"costliest_effect_192k_stereo_5s", costliestEffect},
    {"encoder_192k_stereo_q10_3s", encoded192k2},
};

const int registered = [] {
    // The mixer decodes only with a device open: a silent one will do.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (const Case& c : CASES) {
        const auto make = c.make;
        benchmark::RegisterBenchmark((std::string("effect/") + c.name).c_str(),
                                     [make](benchmark::State& state) { load(state, make, false); })
            ->Unit(benchmark::kMillisecond)->Iterations(5);
        benchmark::RegisterBenchmark((std::string("music/") + c.name).c_str(),
                                     [make](benchmark::State& state) { load(state, make, true); })
            ->Unit(benchmark::kMillisecond)->Iterations(5);
    }
    benchmark::RegisterBenchmark("music/shipped_music", [](benchmark::State& state) {
        load(state, [] { return shippedBytes("sounds/music.ogg"); }, true);
    })->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("music/costliest_192k_8ch", [](benchmark::State& state) {
        load(state, costliestMusic, true);
    })->Unit(benchmark::kMillisecond)->Iterations(5);
    const std::pair<const char*, std::string (*)()> decoded[] = {
        {"shipped_music", [] { return shippedBytes("sounds/music.ogg"); }},
        {"costliest_192k_stereo", costliestEffect},
        {"costliest_192k_8ch", costliestMusic},
        {"encoder_192k_stereo_q10", encoded192k2},
    };
    for (const auto& [name, make] : decoded)
        benchmark::RegisterBenchmark((std::string("decode_per_second/") + name).c_str(),
                                     [make = make](benchmark::State& state) { decodePerSecond(state, make); })
            ->Unit(benchmark::kMillisecond)->Iterations(3);
    return 0;
}();

}  // namespace
