#include "platform/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <ogg/ogg.h>

#include <algorithm>
#include <bit>
#include <bitset>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <vector>

#include "platform/Assets.h"
#include "platform/RegularFile.h"
#include "platform/SoundChannel.h"
#include "platform/SoundDevice.h"

namespace platform {

namespace {
constexpr int MUSIC = -1;  // the bookkeeping slot of the music

// The music the mixer plays now, so that freeing it halts it first (and its end is reported).
Mix_Music* playingMusic = nullptr;

unsigned byteAt(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

constexpr std::string_view CAPTURE("OggS");
constexpr std::size_t PAGE_HEADER_BYTES = 27;  // the segment table follows
constexpr std::size_t SEGMENTS = 26;           // where a page header gives its segment count
constexpr std::size_t MAX_PAGE_BYTES = PAGE_HEADER_BYTES + 255 + 255 * 255;
constexpr std::string_view IDENTIFICATION("\x01vorbis", 7);
constexpr std::size_t IDENTIFICATION_BYTES = 30;

// Whether the file begins with the first page of a Vorbis stream: "OggS", version 0, the start of
// a stream that continues no packet, and one segment holding the whole identification header. The
// mixer picks its decoder from these bytes, and looks for "OpusHead" or "\x7fFLAC" at byte 28,
// where this header's first byte (1) is.
bool beginsVorbisStream(std::string_view bytes) {
    constexpr unsigned CONTINUED = 0x01, FIRST_PAGE = 0x02;
    const std::size_t packet = PAGE_HEADER_BYTES + 1;
    return bytes.size() >= packet + IDENTIFICATION_BYTES && bytes.substr(0, CAPTURE.size()) == CAPTURE &&
           byteAt(bytes, 4) == 0 && (byteAt(bytes, 5) & (CONTINUED | FIRST_PAGE)) == FIRST_PAGE &&
           byteAt(bytes, SEGMENTS) == 1 && byteAt(bytes, PAGE_HEADER_BYTES) >= IDENTIFICATION_BYTES &&
           bytes.substr(packet, IDENTIFICATION.size()) == IDENTIFICATION;
}

struct Identification {
    std::uint32_t rate;  // Hz
    unsigned channels;
    std::uint32_t blocks[2];  // samples: the short block and the long
};

// What the decoder finds in a file: the identification of its one Vorbis stream, and how many
// samples a channel its sound packets decode to.
struct VorbisFile {
    Identification stream{};
    std::uint64_t samples = 0;
};

// libogg's framer and stream states, cleared however the walk ends.
struct SyncState {
    ogg_sync_state state;
    SyncState() { ogg_sync_init(&state); }
    ~SyncState() { ogg_sync_clear(&state); }
    SyncState(const SyncState&) = delete;
    SyncState& operator=(const SyncState&) = delete;
    // Drops what the framer held and hands it these bytes.
    void take(std::string_view bytes) {
        ogg_sync_reset(&state);
        char* buffer = ogg_sync_buffer(&state, static_cast<long>(bytes.size()));
        if (buffer == nullptr) throw std::bad_alloc();
        std::memcpy(buffer, bytes.data(), bytes.size());
        ogg_sync_wrote(&state, static_cast<long>(bytes.size()));
    }
};

struct StreamState {
    ogg_stream_state state;
    // Takes any page number first, as the decoder's stream does (a stream may begin at any).
    explicit StreamState(int serial) {
        ogg_stream_init(&state, serial);
        ogg_stream_reset(&state);
    }
    ~StreamState() { ogg_stream_clear(&state); }
    StreamState(const StreamState&) = delete;
    StreamState& operator=(const StreamState&) = delete;
};

// A header packet's bits, least significant first; reading past its end throws `cutShort`.
class HeaderBits {
public:
    HeaderBits(const ogg_packet& packet, std::string cutShort)
        : _bits(static_cast<std::uint64_t>(packet.bytes) * 8), _cutShort(std::move(cutShort)) {
        oggpack_readinit(&_buffer, packet.packet, static_cast<int>(packet.bytes));
    }
    std::uint32_t read(int count) {
        if (count > 24) {
            const std::uint32_t low = read(16);
            return low | read(count - 16) << 16;
        }
        const long value = oggpack_read(&_buffer, count);
        if (value < 0) throw AssetError(_cutShort);
        return static_cast<std::uint32_t>(value);
    }
    void skip(std::uint64_t count) {
        if (count > _bits - static_cast<std::uint64_t>(oggpack_bits(&_buffer))) throw AssetError(_cutShort);
        oggpack_adv(&_buffer, static_cast<int>(count));  // a packet holds fewer than 2^31 bits
    }

private:
    oggpack_buffer _buffer;
    std::uint64_t _bits;
    std::string _cutShort;
};

// ilog of the Vorbis format: the position of the highest bit set.
int bitsFor(std::uint64_t value) { return static_cast<int>(std::bit_width(value)); }

// The greatest r with r^dimensions <= entries: how many values a lookup-1 codebook lists.
std::uint64_t lookup1Values(std::uint32_t entries, unsigned dimensions) {
    if (dimensions == 0 || entries == 0) return 0;
    const auto fits = [&](std::uint64_t root) {
        std::uint64_t power = 1;
        for (unsigned i = 0; i < dimensions && power <= entries; ++i) power *= root;
        return power <= entries;
    };
    auto root = static_cast<std::uint64_t>(std::pow(static_cast<double>(entries), 1.0 / dimensions));
    while (root > 1 && !fits(root)) --root;
    while (fits(root + 1)) ++root;
    return root;
}

struct Codebook {
    std::uint32_t entries;
    unsigned dimensions;
};

// Walks the Ogg pages of a file and the headers of its Vorbis stream with libogg, before the
// decoder sees any of it, and takes the file only in the form a Vorbis encoder writes: one
// stream, floor type 1, the classification books and coupling an encoder uses, a short comment
// header, a rate it encodes at. Every other form is refused, however cheap it looks, since each
// feature a header declares is work the decoder may do on every packet. What is left is bounded
// by what the decoder builds from the setup header (the bounds and their costs are in Sound.h).
//
// The decoder does not only read from the start: it bisects the file for the ends of its links
// when it opens it, and seeks for a music's start and loops, finding the next page wherever it
// lands. A capture ("OggS") whose page checks out (its CRC) is a page to it wherever it lies, also
// inside another page's body or past a false page start that runs off the end of the file, where
// a walk from the start never looks. So the file is refused if it holds any such page that the walk
// from the start does not reach: then every page the decoder can find is one this walk read. Each
// capture the walk did not reach costs it a check of up to one page (64 KB), so it takes at most
// MAX_FALSE_CAPTURES of them; an encoder's file has none, unless its sound spells "OggS" by chance.
class VorbisWalk {
public:
    VorbisWalk(const std::string& name, bool music) : _name(name), _music(music) {}

    VorbisFile walk(std::string_view bytes) {
        readPages(bytes);
        if (_pageStarts.empty()) refuse("not an Ogg Vorbis sound");
        if (_stream.headers < HEADERS) refuse("Vorbis headers cut short (the stream ends before them)");
        refuseUnreachedPages(bytes);
        return _file;
    }

private:
    struct Stream {
        std::unique_ptr<StreamState> state;
        int serial = 0;
        int headers = 0;  // header packets read
    };
    static constexpr int HEADERS = 3;

    [[noreturn]] void refuse(const std::string& why) const { throw AssetError(_name + ": " + why); }

    void countFalseCapture() {
        if (++_falseCaptures > Sound::MAX_FALSE_CAPTURES)
            refuse("too many false page starts (more than " + std::to_string(Sound::MAX_FALSE_CAPTURES) + ")");
    }

    // The pages as read from the start: each one begins where the one before ended, or at the next
    // capture whose page checks out after bytes that are none.
    void readPages(std::string_view bytes) {
        _sync.take(bytes);
        ogg_page page;
        std::size_t at = 0;
        for (long step; (step = ogg_sync_pageseek(&_sync.state, &page)) != 0;
             at += static_cast<std::size_t>(std::labs(step))) {
            if (step < 0) {
                if (bytes.compare(at, CAPTURE.size(), CAPTURE) == 0) {
                    countFalseCapture();  // the whole page was there: its CRC is wrong
                    _falseStarts.push_back(at);
                }
                continue;
            }
            _pageStarts.push_back(at);
            readPage(page);
        }
    }

    // An encoder writes one stream: a second stream's first page, or a page of another stream,
    // is a chained or multiplexed file, whose links the decoder sets up again each time it
    // reaches them (on every pass of a music's loop).
    void readPage(ogg_page& page) {
        const int serial = ogg_page_serialno(&page);
        if (_pageStarts.size() == 1) {
            // beginsVorbisStream saw the bytes of a Vorbis stream's first page: it must be one.
            if (_pageStarts.front() != 0 || !ogg_page_bos(&page))
                refuse("not an Ogg Vorbis sound (its first page is damaged)");
            _stream.serial = serial;
            _stream.state = std::make_unique<StreamState>(serial);
        } else if (ogg_page_bos(&page) || serial != _stream.serial) {
            refuse("more than one stream in the file (a chained or multiplexed file; one Vorbis stream is taken)");
        }
        // A page of another Ogg version is dropped here as the decoder drops it.
        ogg_stream_pagein(&_stream.state->state, &page);
        ogg_packet packet;
        for (int got; (got = ogg_stream_packetout(&_stream.state->state, &packet)) != 0;) {
            if (_stream.headers == HEADERS) {
                if (got > 0) readSound(packet);  // past a gap the decoder goes on with the next packet
                continue;
            }
            if (got < 0) refuse("Vorbis headers cut short (a page is missing)");
            readHeader(packet);
        }
    }

    // A sound packet as the decoder takes it (libvorbis' vorbis_synthesis, then
    // vorbis_synthesis_blockin), read with the same calls: one that is empty, no sound (its first
    // bit set) or of a mode the setup header has not, or that ends before its window flags, is
    // dropped and changes nothing. Any other decodes a block of the size its mode gives, whatever
    // follows: the stream's first such block gives no sound, each one after it gives a quarter of
    // the block before it and a quarter of its own. Each block decodes half its size in
    // spectral values a channel, read from the packet's bits: their count is bounded by the block.
    void readSound(const ogg_packet& packet) {
        oggpack_buffer bits;
        oggpack_readinit(&bits, packet.packet, static_cast<int>(packet.bytes));
        if (oggpack_read(&bits, 1) != 0) return;
        const long mode = oggpack_read(&bits, _modeBits);
        if (mode < 0 || static_cast<std::size_t>(mode) >= _longModes.size()) return;
        const bool isLong = _longModes[static_cast<std::size_t>(mode)];
        if (isLong) {
            oggpack_read(&bits, 1);  // the windows before and after
            if (oggpack_read(&bits, 1) < 0) return;
        }
        const Identification& stream = _file.stream;
        const std::uint32_t block = stream.blocks[isLong ? 1 : 0];
        const std::uint64_t values = std::uint64_t{block / 2} * stream.channels;
        if (static_cast<std::uint64_t>(packet.bytes) * 8 > values * Sound::MAX_BITS_PER_SAMPLE)
            refuse("too many bytes in a sound packet (" + std::to_string(packet.bytes) + " for " +
                   std::to_string(stream.channels) + " x " + std::to_string(block / 2) + " samples; at most " +
                   std::to_string(Sound::MAX_BITS_PER_SAMPLE) + " bits a sample and channel)");
        if (_previousBlock != 0) _file.samples += _previousBlock / 4 + block / 4;
        _previousBlock = block;
    }

    static bool isHeader(const ogg_packet& packet, int type) {
        return packet.bytes >= 7 && packet.packet[0] == type && std::memcmp(packet.packet + 1, "vorbis", 6) == 0;
    }

    void readHeader(const ogg_packet& packet) {
        switch (_stream.headers++) {
            case 0:
                if (!isHeader(packet, 1)) refuse("not an Ogg Vorbis sound");
                readIdentification(packet);
                return;
            case 1:
                if (!isHeader(packet, 3)) refuse("Vorbis comment header missing");
                readComments(packet);
                return;
            default:
                if (!isHeader(packet, 5)) refuse("Vorbis setup header missing");
                readSetup(packet);  // the rest is sound
        }
    }

    void readIdentification(const ogg_packet& packet) {
        HeaderBits bits(packet, _name + ": Vorbis identification header cut short");
        bits.skip(IDENTIFICATION.size() * 8);
        const std::uint32_t version = bits.read(32);
        Identification found{0, bits.read(8), 0};
        found.rate = bits.read(32);
        bits.skip(3 * 32);  // bit rates
        found.blocks[0] = std::uint32_t{1} << bits.read(4);
        found.blocks[1] = std::uint32_t{1} << bits.read(4);
        // What the decoder checks before it takes the stream.
        if (version != 0 || found.channels == 0 || found.rate == 0 || found.blocks[0] < 64 ||
            found.blocks[1] < found.blocks[0] || found.blocks[1] > 8192 || bits.read(1) != 1)
            refuse("bad Vorbis identification header");
        // The mixer converts a music of up to 8 channels to the device's; it refuses more only
        // once it opens, after the window has opened.
        if (_music && found.channels > Sound::MAX_MUSIC_CHANNELS)
            refuse("too many channels for the music (" + std::to_string(found.channels) + ", at most " +
                   std::to_string(Sound::MAX_MUSIC_CHANNELS) + ")");
        if (found.rate < Sound::MIN_RATE || found.rate > Sound::MAX_RATE)
            refuse("sample rate of " + std::to_string(found.rate) + " Hz (" + std::to_string(Sound::MIN_RATE) + " to " +
                   std::to_string(Sound::MAX_RATE) + " Hz are taken)");
        _file.stream = found;
    }

    // The comment header: bounded in bytes and count (the decoder keeps every comment, with two
    // words of bookkeeping each), and in a music no loop tags, which would make the mixer loop a
    // part of it instead of the game looping the whole.
    void readComments(const ogg_packet& packet) {
        if (static_cast<std::uint64_t>(packet.bytes) > Sound::MAX_COMMENT_BYTES)
            refuse("Vorbis comment header too long (" + std::to_string(packet.bytes) + " bytes, at most " +
                   std::to_string(Sound::MAX_COMMENT_BYTES) + ")");
        HeaderBits bits(packet, _name + ": Vorbis comment header cut short");
        bits.skip(IDENTIFICATION.size() * 8);
        bits.skip(std::uint64_t{bits.read(32)} * 8);  // the vendor
        const std::uint32_t comments = bits.read(32);
        if (comments > Sound::MAX_COMMENTS)
            refuse("too many Vorbis comments (" + std::to_string(comments) + ", at most " +
                   std::to_string(Sound::MAX_COMMENTS) + ")");
        for (std::uint32_t i = 0; i < comments; ++i) {
            const std::uint32_t length = bits.read(32);
            std::string name;
            for (std::uint32_t at = 0; at < length && at < LONGEST_LOOP_TAG + 1; ++at) name += static_cast<char>(bits.read(8));
            bits.skip((std::uint64_t{length} - name.size()) * 8);
            if (_music && isLoopTag(name, length))
                refuse("a loop tag in the music's comments (" + name.substr(0, name.find('=')) +
                       "; the game loops its music itself)");
        }
        if (bits.read(1) != 1) refuse("bad Vorbis comment header (no framing bit)");
    }

    static constexpr std::size_t LONGEST_LOOP_TAG = 11;  // "LOOP_LENGTH"

    // The comment's name as the mixer reads it (up to "=", any case, "LOOP-" and "LOOP_" as
    // "LOOP"): `start` holds the comment's first bytes, `length` its whole length.
    static bool isLoopTag(const std::string& start, std::uint32_t length) {
        const std::size_t equals = start.find('=');
        if (equals == std::string::npos && length > start.size()) return false;  // a name longer than any tag
        std::string name = start.substr(0, equals);
        for (char& letter : name) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        if (name.size() > 4 && name.compare(0, 4, "LOOP") == 0 && (name[4] == '_' || name[4] == '-')) name.erase(4, 1);
        return name == "LOOPSTART" || name == "LOOPEND" || name == "LOOPLENGTH";
    }

    // What the codebooks of the setup header add up to, against their bound.
    struct Tally {
        const char* what;
        std::uint64_t bound;
        std::uint64_t count = 0;
    };

    void add(Tally& tally, std::uint64_t count) {
        tally.count += count;
        if (tally.count > tally.bound)
            refuse(std::string("too many codebook ") + tally.what + " (more than " + std::to_string(tally.bound) +
                   " in the setup header)");
    }

    // One codebook: its size is counted before its length list is read, so the walk never reads
    // more than the bounds allow.
    Codebook readCodebook(HeaderBits& bits) {
        if (bits.read(24) != 0x564342) refuse("bad Vorbis setup header (a codebook's sync pattern is wrong)");
        Codebook codebook{0, bits.read(16)};
        codebook.entries = bits.read(24);
        if (codebook.entries > Sound::MAX_CODEBOOK_ENTRIES)
            refuse("too many codebook entries (" + std::to_string(codebook.entries) + " in one codebook, at most " +
                   std::to_string(Sound::MAX_CODEBOOK_ENTRIES) + ")");
        add(_entries, codebook.entries);
        if (bits.read(1) == 0) {  // a length for every entry, or a flag and a length where sparse
            const bool sparse = bits.read(1) == 1;
            for (std::uint32_t entry = 0; entry < codebook.entries; ++entry)
                if (!sparse || bits.read(1) == 1) bits.skip(5);
        } else {  // ordered: runs of entries, each run a bit longer than the one before
            unsigned length = bits.read(5) + 1;
            for (std::uint32_t entry = 0; entry < codebook.entries; ++length) {
                if (length > 32) refuse("bad Vorbis setup header (a codeword longer than 32 bits)");
                const std::uint32_t run = bits.read(bitsFor(codebook.entries - entry));
                if (run > codebook.entries - entry)
                    refuse("bad Vorbis setup header (a codebook's lengths run past its entries)");
                entry += run;
            }
        }
        const unsigned lookup = bits.read(4);
        if (lookup == 1 || lookup == 2) {
            bits.skip(32 + 32);  // minimum and delta
            const unsigned valueBits = bits.read(4) + 1;
            bits.skip(1);  // sequence flag
            // The decoder expands both kinds into a table of entries x dimensions values.
            const std::uint64_t table = std::uint64_t{codebook.entries} * codebook.dimensions;
            add(_values, table);
            bits.skip((lookup == 1 ? lookup1Values(codebook.entries, codebook.dimensions) : table) * valueBits);
        } else if (lookup != 0) {
            refuse("bad Vorbis setup header (unknown codebook lookup type " + std::to_string(lookup) + ")");
        }
        return codebook;
    }

    // The setup header as the Vorbis I format lays it out: codebooks, time-domain placeholders,
    // floors, residues, mappings and modes, then a framing bit, all of it there.
    void readSetup(const ogg_packet& packet) {
        const unsigned channels = _file.stream.channels;
        HeaderBits bits(packet, _name + ": Vorbis setup header cut short");
        const auto bad = [this](const std::string& what) { refuse("bad Vorbis setup header (" + what + ")"); };
        bits.skip(IDENTIFICATION.size() * 8);
        std::vector<Codebook> codebooks(bits.read(8) + 1);
        for (Codebook& codebook : codebooks) codebook = readCodebook(bits);
        for (unsigned times = bits.read(6) + 1; times > 0; --times)
            if (bits.read(16) != 0) bad("unknown time-domain type");
        for (unsigned floors = bits.read(6) + 1; floors > 0; --floors) {
            const std::uint32_t type = bits.read(16);
            // Floor 0 (a line spectrum of up to 255 coefficients, worked out again for every
            // packet) is in the format, but no encoder of ours writes it.
            if (type == 0) refuse("floor type 0 (only floor type 1, which encoders write, is taken)");
            if (type != 1) bad("unknown floor type " + std::to_string(type));
            std::vector<unsigned> partitions(bits.read(5));
            unsigned classes = 0;
            for (unsigned& partition : partitions) classes = std::max(classes, (partition = bits.read(4)) + 1);
            std::vector<unsigned> dimensions(classes);
            for (unsigned& classDimensions : dimensions) {
                classDimensions = bits.read(3) + 1;
                const unsigned subclasses = bits.read(2);
                bits.skip((subclasses != 0 ? 8 : 0) + 8 * (1u << subclasses));  // master and subclass books
            }
            bits.skip(2);  // multiplier
            const unsigned rangeBits = bits.read(4);
            for (unsigned partition : partitions) bits.skip(rangeBits * dimensions[partition]);  // X list
        }
        for (unsigned residues = bits.read(6) + 1; residues > 0; --residues) {
            const std::uint32_t type = bits.read(16);
            if (type > 2) bad("unknown residue type " + std::to_string(type));
            bits.skip(24 + 24 + 24);  // begin, end, partition size
            const unsigned classifications = bits.read(6) + 1;
            const unsigned classbook = bits.read(8);
            if (classbook >= codebooks.size()) bad("a residue names codebook " + std::to_string(classbook));
            std::size_t books = 0;
            for (unsigned i = 0; i < classifications; ++i) {
                unsigned cascade = bits.read(3);
                if (bits.read(1) == 1) cascade |= bits.read(5) << 3;
                books += std::bitset<8>(cascade).count();
            }
            bits.skip(8 * books);
            // The classification book's words each name the classes of that many partitions: the
            // decoder spells every word out into a table of the residue's own (patterns, at most
            // the book's entries, x dimensions), and reads that many partitions a word.
            const Codebook& table = codebooks[classbook];
            if (table.dimensions > Sound::MAX_CLASSIFICATION_DIMENSIONS)
                refuse("a residue's classification codebook of " + std::to_string(table.dimensions) +
                       " dimensions (at most " + std::to_string(Sound::MAX_CLASSIFICATION_DIMENSIONS) + ")");
            std::uint64_t patterns = 1;
            for (unsigned i = 0; i < table.dimensions && classifications > 1 && patterns <= table.entries; ++i)
                patterns *= classifications;
            add(_entries, std::min<std::uint64_t>(patterns, table.entries) * table.dimensions);
        }
        const int channelBits = bitsFor(channels - 1);
        for (unsigned mappings = bits.read(6) + 1; mappings > 0; --mappings) {
            if (bits.read(16) != 0) bad("unknown mapping type");
            const unsigned submaps = bits.read(1) == 1 ? bits.read(4) + 1 : 1;
            if (bits.read(1) == 1) {
                // An encoder couples each channel to another at most once; every step is a pass
                // over both channels on every packet.
                const unsigned steps = bits.read(8) + 1;
                if (steps > channels - 1)
                    refuse(std::to_string(steps) + " coupling steps for " + std::to_string(channels) +
                           " channels (at most one fewer than the channels)");
                bits.skip(steps * 2 * channelBits);
            }
            if (bits.read(2) != 0) bad("reserved mapping bits set");
            if (submaps > 1) bits.skip(4 * channels);  // each channel's submap
            bits.skip(submaps * (8 + 8 + 8));                  // each submap's time, floor and residue
        }
        // Each mode's block size: long or short. Its window and transform types and mapping follow.
        _longModes.resize(bits.read(6) + 1);
        for (std::size_t mode = 0; mode < _longModes.size(); ++mode) {
            _longModes[mode] = bits.read(1) == 1;
            bits.skip(16 + 16 + 8);
        }
        _modeBits = bitsFor(_longModes.size() - 1);
        if (bits.read(1) != 1) bad("no framing bit");
    }

    // Every capture that is neither the start of a page read above nor one found false there is
    // checked with all the bytes its page could take: a page there is one the decoder can find
    // and this walk never read.
    void refuseUnreachedPages(std::string_view bytes) {
        SyncState probe;
        ogg_page page;
        auto reached = _pageStarts.begin();
        auto known = _falseStarts.begin();
        const auto seen = [](auto& next, const std::vector<std::size_t>& starts, std::size_t capture) {
            while (next != starts.end() && *next < capture) ++next;
            return next != starts.end() && *next == capture;
        };
        for (std::size_t at = bytes.find(CAPTURE); at != std::string_view::npos; at = bytes.find(CAPTURE, at + 1)) {
            if (seen(reached, _pageStarts, at) || seen(known, _falseStarts, at)) continue;
            countFalseCapture();
            probe.take(bytes.substr(at, MAX_PAGE_BYTES));
            if (ogg_sync_pageseek(&probe.state, &page) > 0)
                refuse("hidden Ogg page at byte " + std::to_string(at) +
                       " (inside another page, or behind a false page start)");
        }
    }

    const std::string& _name;
    const bool _music;
    SyncState _sync;
    VorbisFile _file;
    Stream _stream;
    std::vector<std::size_t> _pageStarts;   // in file order
    std::vector<std::size_t> _falseStarts;  // captures the framer found false, in file order
    unsigned _falseCaptures = 0;
    std::vector<bool> _longModes;  // each mode's block: long or short
    int _modeBits = 0;
    std::uint32_t _previousBlock = 0;  // samples; 0 before the first block
    Tally _entries{"entries", Sound::MAX_SETUP_ENTRIES};
    Tally _values{"values", Sound::MAX_SETUP_VALUES};
};

// Only a file that begins a Vorbis stream is taken, effect or music: the mixer then decodes it as
// Vorbis and nothing else (its FLAC decoder, for one, crashes on some damaged files: a 93-byte
// one as the music took the game down at launch). Its pages and headers are walked first.
VorbisFile walkVorbis(std::string_view bytes, const std::string& name, bool music) {
    if (!beginsVorbisStream(bytes)) throw AssetError(name + ": not an Ogg Vorbis sound");
    return VorbisWalk(name, music).walk(bytes);
}

// Refuses an effect that is not Ogg Vorbis as an encoder writes it (walkVorbis), or that may
// decode to more than the bounds. How much sound it decodes to is counted from its packets as the
// decoder counts it: the lengths its pages declare can lie, and a small file of quiet sound
// decodes to minutes (0.5 MB at a low rate took 17 s and 360 MB). Every page the decoder could
// find is counted (the walk refuses a file where it could find one the walk did not read); where
// the last page's length ends the sound early the decoder gives less.
void refuseCostlyEffect(std::string_view bytes, const std::string& name) {
    const VorbisFile file = walkVorbis(bytes, name, false);
    const Identification& stream = file.stream;
    if (stream.channels > Sound::MAX_EFFECT_CHANNELS)
        throw AssetError(name + ": too many channels for an effect (" + std::to_string(stream.channels) + ", at most " +
                         std::to_string(Sound::MAX_EFFECT_CHANNELS) + ")");
    const double seconds = static_cast<double>(file.samples) / stream.rate;
    if (seconds > Sound::MAX_EFFECT_SECONDS) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.3f", seconds);
        throw AssetError(name + ": too long for an effect (up to " + shown + " s, at most " +
                         std::to_string(static_cast<int>(Sound::MAX_EFFECT_SECONDS)) + " s)");
    }
}

SDL_RWops* fromMemory(const std::string& bytes, const std::string& name) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) throw AssetError(name + ": " + SDL_GetError());
    return source;
}

}  // namespace

std::unique_ptr<Sound> Sound::loadEffect(const std::string& relativePath) {
    const std::string bytes = Assets::getMedia(relativePath, RegularFile::MAX_SOUND_BYTES);
    refuseCostlyEffect(bytes, relativePath);
    std::unique_ptr<Sound> sound(new Sound(relativePath, false));
    if (SoundDevice::open()) {
        sound->_chunk = Mix_LoadWAV_RW(fromMemory(bytes, relativePath), 1);
        if (sound->_chunk == nullptr) throw AssetError(relativePath + ": " + Mix_GetError());
    }
    return sound;
}

std::unique_ptr<Sound> Sound::loadMusic(const std::string& relativePath) {
    std::unique_ptr<Sound> sound(new Sound(relativePath, true));
    // Kept for as long as the music: the mixer streams it from memory while it plays.
    sound->_bytes = Assets::getMedia(relativePath, RegularFile::MAX_SOUND_BYTES);
    walkVorbis(sound->_bytes, relativePath, true);
    if (SoundDevice::open()) {
        sound->_music = Mix_LoadMUS_RW(fromMemory(sound->_bytes, relativePath), 1);
        if (sound->_music == nullptr) throw AssetError(relativePath + ": " + Mix_GetError());
    }
    return sound;
}

void Sound::checkMusic(const std::string& relativePath) {
    walkVorbis(Assets::getMedia(relativePath, RegularFile::MAX_SOUND_BYTES), relativePath, true);
}

Sound::~Sound() {
    if (_chunk != nullptr) {
        if (SoundDevice::isOpen()) {
            // Halting reports the end of every channel still playing this sound; freeing alone
            // would silence them without a report.
            const int channels = Mix_AllocateChannels(-1);
            for (int i = 0; i < channels; ++i)
                if (Mix_Playing(i) && Mix_GetChunk(i) == _chunk) Mix_HaltChannel(i);
        }
        Mix_FreeChunk(_chunk);
    }
    if (_music != nullptr) {
        if (playingMusic == _music) {
            if (SoundDevice::isOpen()) Mix_HaltMusic();
            playingMusic = nullptr;
        }
        Mix_FreeMusic(_music);
    }
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, int loops) const {
    if (!SoundDevice::isOpen()) return nullptr;
    if (_isMusic) {
        if (_music == nullptr) return nullptr;
        // The music it replaces ends as stopped, so nothing that waits for its end restarts it.
        if (auto previous = SoundDevice::playingOn(MUSIC))
            previous->stop();
        else if (Mix_PlayingMusic())
            Mix_HaltMusic();
        const int plays = loops == LOOP_FOREVER ? -1 : loops + 1;
        if (Mix_FadeInMusicPos(_music, plays, 0, startMs / 1000.0) != 0) return nullptr;
        playingMusic = _music;
        std::shared_ptr<SoundChannel> channel(new SoundChannel(MUSIC, _music, startMs));
        SoundDevice::started(MUSIC, channel);
        return channel;
    }
    if (_chunk == nullptr) return nullptr;
    // Effects always start at their beginning: the mixer cannot start a chunk part-way.
    const int mixerChannel = Mix_PlayChannel(-1, _chunk, loops == LOOP_FOREVER ? -1 : loops);
    if (mixerChannel < 0) return nullptr;
    std::shared_ptr<SoundChannel> channel(new SoundChannel(mixerChannel, nullptr, 0));
    SoundDevice::started(mixerChannel, channel);
    return channel;
}

}  // namespace platform
