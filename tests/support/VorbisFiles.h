#pragma once
// Ogg Vorbis files for the sound tests and benchmarks: made-up streams whose headers declare
// exactly what a row needs (codebooks, floors, residues, coupling, comments, rate), laid out on
// Ogg pages with their CRCs, and real ones written by libvorbis' encoder.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

std::string littleEndian(std::uint64_t value, int bytes);

// A CRC shifted in from the top and started at zero, as Ogg pages (32 bits) and FLAC frames (8
// and 16 bits) carry.
std::uint32_t crc(const std::string& bytes, int bits, std::uint32_t polynomial);

// Ogg pages of one stream holding `packets` in order, at most `segments` lacing values a page (a
// packet that does not fit goes on over the next pages). `flags` marks the first page as a
// stream's first (2) and the last as its last (4); `sequence` counts the pages on.
std::string oggPages(int flags, std::uint64_t granule, std::uint32_t serial, std::uint32_t& sequence,
                     const std::vector<std::string>& packets, std::size_t segments = 255);

// One Ogg page holding whole packets, each shorter than 255 bytes.
std::string oggPage(int flags, std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence,
                    const std::vector<std::string>& packets);

// The identification header of a Vorbis stream, at `rate` with short blocks of 2^shortExponent
// samples and long blocks of 2^exponent.
std::string vorbisIdentification(std::uint32_t rate, int exponent, unsigned channels = 1, int shortExponent = 6);

// A Vorbis header packet, its bits packed as libogg packs them (each value's low bit first, into
// each byte from its low bit). Not libogg's own packer: it grows its buffer 256 bytes at a time,
// which makes a header of megabytes cost minutes under the sanitizers.
class VorbisHeader {
public:
    explicit VorbisHeader(int type);
    VorbisHeader& put(std::uint32_t value, int bits);  // the low `bits` (0 to 32) of `value`
    VorbisHeader& putText(const std::string& text);     // its length (32 bits), then its bytes
    std::string bytes() const { return _bytes; }

private:
    std::string _bytes;
    std::uint64_t _bits = 0;
};

struct Codebook {
    std::uint32_t entries;
    unsigned dimensions = 1;
    // 1: a lattice of values, of one value here (the dimensions leave room for no more).
    unsigned lookup = 0;
};

// A setup header: the codebooks, each in the length-ordered form and a whole code tree, then one
// time-domain placeholder, one floor, `residues` residues, one mapping and `modes`. Each residue
// has `classifications` classes, none with books of its own, and is classified by codebook
// `classbook`. The floor is of type 1 without partitions, or of type 0 of order 255 on codebook 0.
// The mapping couples channel 0 with channel 1 `couplingSteps` times.
struct VorbisSetup {
    std::vector<Codebook> codebooks{{4}};
    unsigned floorType = 1;
    unsigned residues = 1;
    unsigned classifications = 1;
    unsigned classbook = 0;
    unsigned couplingSteps = 0;
    std::vector<bool> modes{false};  // each mode's block: long (true) or short
};
std::string setupHeader(const VorbisSetup& setup, unsigned channels = 1);
std::string vorbisSetup(const std::vector<Codebook>& codebooks);

// A whole stream: its identification page (blocks of 2^`shortBlock` and 2^`longBlock` samples),
// its comment and setup headers over pages of at most `segments` segments, then `packets` packets
// of silence, or the packets of `sound`; its pages numbered from `sequence`.
struct VorbisStream {
    std::string setup = setupHeader(VorbisSetup{});
    std::uint32_t rate = 44100;
    unsigned channels = 1;  // the setup must have been made for as many
    int shortBlock = 6;
    int longBlock = 8;
    std::vector<std::string> comments;
    std::size_t segments = 255;
    std::uint32_t sequence = 0;
    std::size_t packets = 4;  // of the setup's first mode: with one short mode, 32 samples each
    std::size_t packetBytes = 1;  // zeros: no floor, so silence
    std::vector<std::string> sound;
    // What the last page says the stream decodes to; 0: what `packets` short blocks decode to.
    std::uint64_t samples = 0;
};

// The sound packets of a stream whose setup has `VorbisSetup::modes` {false, true}: for each
// letter of `blocks` a packet of a short block (S) or a long one (L), of silence.
std::vector<std::string> soundOfBlocks(const std::string& blocks);
std::string vorbisStream(std::uint32_t serial, const VorbisStream& stream);
std::string vorbisStream(std::uint32_t serial, const std::string& setup, std::size_t segments = 255,
                         std::uint32_t sequence = 0);

// `count` streams chained one after the other, all with the same setup header.
std::string chained(int count, const std::string& setup);

// `seconds` of a chord with a little noise, or of clicks (20 a second, each 0.5 ms long, silence
// between: the encoder takes each in short blocks), written by libvorbis' encoder at `quality`
// (-0.1 to 1), or "" where the encoder takes no such rate and channels.
enum class Signal { chord, clicks };
std::string encodedVorbis(long rate, int channels, float quality, double seconds, Signal signal = Signal::chord);

}  // namespace testsupport
