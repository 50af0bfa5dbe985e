/*
 * Builds Ogg Vorbis streams in memory by two routes. One writes the headers by hand, bit by bit,
 * and wraps them with given or zero-filled sound packets into checksummed pages, which gives tests
 * control over each size and count. The other runs the real encoder over a generated signal. In
 * the handmade route, one page counter passes by reference through the successive oggPages calls,
 * so the order of those calls fixes the page numbers.
 */
#include "support/VorbisFiles.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <string_view>

namespace testsupport {

// Lowest byte first, for at most 8 bytes; higher parts of the value are dropped. 0x1234 in 2 bytes
// gives 34 12.
std::string littleEndian(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A checksum taken highest bit first, starting from 0 and without a final inversion, for widths of
// 8 to 32 bits. With 8 bits and polynomial 0x07, the byte 0x01 moves up seven times to 0x80, then
// the eighth step shifts the top bit out and leaves 0x07.
std::uint32_t crc(const std::string& bytes, int bits, std::uint32_t polynomial) {
    const std::uint32_t top = std::uint32_t{1} << (bits - 1);
    // Computed in 64 bits because shifting a 32-bit one by 32 would be undefined.
    const std::uint32_t mask = static_cast<std::uint32_t>((std::uint64_t{1} << bits) - 1);
    std::uint32_t value = 0;
    for (unsigned char byte : bytes) {
        value ^= std::uint32_t{byte} << (bits - 8);
        for (int i = 0; i < 8; ++i) value = ((value & top) != 0 ? (value << 1) ^ polynomial : value << 1) & mask;
    }
    return value;
}

// Lays the packets end to end and cuts them into pages of at most `segments` lacing values. That
// limit must be 1 to 255: the page stores its count in one byte, and 0 would never advance.
// `sequence` is left at the number after the last page. Without packets there are no pages.
std::string oggPages(int flags, std::uint64_t granule, std::uint32_t serial, std::uint32_t& sequence,
                     const std::vector<std::string>& packets, std::size_t segments) {
    constexpr int CONTINUED = 1, FIRST = 2, LAST = 4;
    std::string lacing, body;
    for (const std::string& packet : packets) {
        // A packet's length is a run of 255s closed by a smaller value: 600 becomes 255, 255, 90.
        // An exact 255 becomes 255, 0; without that zero the packet would seem to go on.
        lacing += std::string(packet.size() / 255, '\xFF') + static_cast<char>(packet.size() % 255);
        body += packet;
    }
    std::string pages;
    std::size_t bodyAt = 0;
    for (std::size_t first = 0; first < lacing.size(); first += segments) {
        const std::string table = lacing.substr(first, segments);
        std::size_t bytes = 0;
        for (unsigned char value : table) bytes += value;
        const bool last = first + segments >= lacing.size();
        // A value below 255 ends a packet. A page on which none ends gets a granule of all ones,
        // the mark for no position; every other page gets the same granule from the caller.
        const bool ends = std::any_of(table.begin(), table.end(), [](char value) { return value != '\xFF'; });
        // A page is a continuation when the lacing value just before it was 255. The caller's
        // first and last flags go only on the outermost pages, which are the same page when
        // everything fits in one.
        const int pageFlags = (first > 0 && lacing[first - 1] == '\xFF' ? CONTINUED : 0) |
                              (first == 0 ? flags & FIRST : 0) | (last ? flags & LAST : 0);
        std::string page = std::string("OggS\0", 5) + static_cast<char>(pageFlags) +
                           littleEndian(ends ? granule : ~std::uint64_t{0}, 8) + littleEndian(serial, 4) +
                           littleEndian(sequence++, 4) + littleEndian(0, 4) + static_cast<char>(table.size()) + table +
                           body.substr(bodyAt, bytes);
        bodyAt += bytes;
        // The checksum covers the whole page with its own four bytes, at offset 22, still zero, so
        // it is computed before they are replaced.
        pages += page.replace(22, 4, littleEndian(crc(page, 32, 0x04C11DB7), 4));
    }
    return pages;
}

// Takes the sequence number by value, so the caller's counter does not advance.
std::string oggPage(int flags, std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence,
                    const std::vector<std::string>& packets) {
    return oggPages(flags, granule, serial, sequence, packets);
}

// Both block sizes are powers of two sharing one byte, the long one in the high half: exponents 11
// and 8 give 0xB8, for 2048 and 256 samples. The twelve zero bytes leave the three bitrates unset,
// and the last byte holds the framing bit.
std::string vorbisIdentification(std::uint32_t rate, int exponent, unsigned channels, int shortExponent) {
    return std::string("\x01vorbis\0\0\0\0", 11) + static_cast<char>(channels) + littleEndian(rate, 4) +
           std::string(12, '\0') + static_cast<char>(exponent << 4 | shortExponent) + '\x01';
}

VorbisHeader::VorbisHeader(int type) {
    put(type, 8);
    for (char letter : std::string_view("vorbis")) put(static_cast<unsigned char>(letter), 8);
}

// Appends the low `bits` bits of the value, lowest first, filling each byte from its low end. On
// an empty header, put(1, 1) then put(2, 2) gives binary 101, the byte 5. `_bits` must match what
// is in `_bytes`, since it decides where the next field starts.
VorbisHeader& VorbisHeader::put(std::uint32_t value, int bits) {
    if (_bits % 8 == 0 && bits % 8 == 0) {  // whole bytes on a byte boundary: the texts and counts
        _bytes += littleEndian(value, bits / 8);
        _bits += static_cast<std::uint64_t>(bits);
        return *this;
    }
    for (int i = 0; i < bits; ++i, ++_bits) {
        // The current byte is full, so a zero byte is opened for the bits to be set in.
        if (_bits % 8 == 0) _bytes += '\0';
        if ((value >> i & 1) != 0) _bytes.back() = static_cast<char>(_bytes.back() | 1 << (_bits % 8));
    }
    return *this;
}

VorbisHeader& VorbisHeader::putText(const std::string& text) {
    put(static_cast<std::uint32_t>(text.size()), 32);
    // The 32-bit length leaves the alignment as it was. Off a byte boundary, each letter has to be
    // split across two bytes; on one, the text is appended whole.
    if (_bits % 8 != 0) {
        for (char letter : text) put(static_cast<unsigned char>(letter), 8);
        return *this;
    }
    _bytes += text;
    _bits += 8 * static_cast<std::uint64_t>(text.size());
    return *this;
}

// The fields carry no names or separators, so their order and widths are the format: one wrong
// width shifts everything after it. Several counts are stored less one, so the lists of codebooks
// and modes, and the residue and classification counts, must not be zero.
std::string setupHeader(const VorbisSetup& shape, unsigned channels) {
    VorbisHeader setup(5);
    setup.put(shape.codebooks.size() - 1, 8);
    for (const Codebook& codebook : shape.codebooks) {
        const std::uint32_t entries = codebook.entries;
        // The closing 1 marks the codeword lengths as ordered, so they are stored as a count per
        // length instead of one length per entry.
        setup.put(0x564342, 24).put(codebook.dimensions, 16).put(entries, 24).put(1, 1);
        // The shorter codewords first, the rest one bit longer: a dozen bytes for millions of entries.
        const int length = std::max(1, static_cast<int>(std::bit_width(entries)) - 1);
        // Chosen so that the two lengths fill the code tree exactly. For 5 entries the length is 2
        // and 8 - 5 = 3 codewords get it; the other 2 take 3 bits, and 3/4 + 2/8 = 1. For 8
        // entries all 8 get length 3 and no second count is written.
        const std::uint32_t shorter = std::min<std::uint64_t>(entries, (std::uint64_t{2} << length) - entries);
        setup.put(length - 1, 5).put(shorter, static_cast<int>(std::bit_width(entries)));
        if (shorter < entries) setup.put(entries - shorter, static_cast<int>(std::bit_width(entries - shorter)));
        setup.put(codebook.lookup, 4);
        // Two zero floats, the value width, a flag and a single one-bit value. One value is the
        // whole table while the entries stay below 2 to the power of the dimensions, such as 5
        // entries in 3 dimensions.
        if (codebook.lookup == 1) setup.put(0, 32).put(0, 32).put(0, 4).put(0, 1).put(0, 1);
    }
    setup.put(0, 6).put(0, 16);  // a time-domain placeholder
    if (shape.floorType == 0) {
        // Order, rate, bark map size, amplitude bits and offset, one book: codebook 0.
        setup.put(0, 6).put(0, 16).put(255, 8).put(44100, 16).put(256, 16).put(6, 6).put(32, 8).put(0, 4).put(0, 8);
    } else {
        setup.put(0, 6).put(1, 16).put(0, 5).put(0, 2).put(8, 4);  // without partitions
    }
    setup.put(shape.residues - 1, 6);
    for (unsigned residue = 0; residue < shape.residues; ++residue) {
        // Begin and end are both 0, so the residue covers no part of the spectrum.
        setup.put(0, 16).put(0, 24).put(0, 24).put(0, 24).put(shape.classifications - 1, 6).put(shape.classbook, 8);
        for (unsigned i = 0; i < shape.classifications; ++i) setup.put(0, 3).put(0, 1);
    }
    // A mapping: one submap, and the coupling steps.
    const int channelBits = static_cast<int>(std::bit_width(channels - 1));
    setup.put(0, 6).put(0, 16).put(0, 1).put(shape.couplingSteps > 0 ? 1 : 0, 1);
    if (shape.couplingSteps > 0) {
        setup.put(shape.couplingSteps - 1, 8);
        // Every step names the same pair, channels 0 and 1.
        for (unsigned step = 0; step < shape.couplingSteps; ++step) setup.put(0, channelBits).put(1, channelBits);
    }
    setup.put(0, 2).put(0, 8).put(0, 8).put(0, 8);
    setup.put(shape.modes.size() - 1, 6);
    for (bool longBlock : shape.modes) setup.put(longBlock ? 1 : 0, 1).put(0, 16).put(0, 16).put(0, 8);
    return setup.put(1, 1).bytes();
}

std::string vorbisSetup(const std::vector<Codebook>& codebooks) {
    VorbisSetup shape;
    shape.codebooks = codebooks;
    return setupHeader(shape);
}

// Three groups of pages: the identification alone on the first, then the comments and the setup,
// then the sound, whose last page closes the stream. Both header groups have granule 0.
std::string vorbisStream(std::uint32_t serial, const VorbisStream& stream) {
    VorbisHeader comment(3);
    comment.putText("made up").put(static_cast<std::uint32_t>(stream.comments.size()), 32);
    for (const std::string& text : stream.comments) comment.putText(text);
    std::uint32_t sequence = stream.sequence;
    std::string bytes =
        oggPages(2, 0, serial, sequence,
                 {vorbisIdentification(stream.rate, stream.longBlock, stream.channels, stream.shortBlock)});
    bytes += oggPages(0, 0, serial, sequence, {comment.put(1, 1).bytes(), stream.setup}, stream.segments);
    const std::vector<std::string> sound = stream.sound.empty()
                                               ? std::vector<std::string>(stream.packets, std::string(stream.packetBytes, '\0'))
                                               : stream.sound;
    // A sample count of 0 means that one is derived from `packets`, even when `sound` is given: 3
    // packets make 64. The max keeps 0 packets from wrapping around.
    const std::uint64_t samples = stream.samples != 0 ? stream.samples : 32 * (std::max<std::size_t>(stream.packets, 1) - 1);
    return bytes + oggPages(4, samples, serial, sequence, sound);
}

std::vector<std::string> soundOfBlocks(const std::string& blocks) {
    std::vector<std::string> packets;
    // A sound packet (0), its mode (1 bit: 0 short, 1 long), a long block's two window flags.
    for (char block : blocks) packets.emplace_back(1, block == 'L' ? '\x0E' : '\0');
    return packets;
}

std::string vorbisStream(std::uint32_t serial, const std::string& setup, std::size_t segments, std::uint32_t sequence) {
    VorbisStream stream;
    stream.setup = setup;
    stream.segments = segments;
    stream.sequence = sequence;
    return vorbisStream(serial, stream);
}

std::string chained(int count, const std::string& setup) {
    std::string bytes;
    // Each link gets its own serial number, counting up from 1000, which is how a reader tells the
    // chained streams apart.
    for (int i = 0; i < count; ++i) bytes += vorbisStream(1000 + i, setup);
    return bytes;
}

// Returns an empty string when the encoder refuses the combination of rate, channels and quality.
std::string encodedVorbis(long rate, int channels, float quality, double seconds, Signal signal) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return "";
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "test chord");
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 4242);
    std::string bytes;
    ogg_page page;
    // Without flush, a page comes out only once enough data has gathered; with it, whatever is
    // waiting is forced out. The page points into the stream's own memory, so its bytes are copied
    // before the next call.
    const auto takePages = [&](bool flush) {
        while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
            bytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
            bytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    };
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    takePages(true);  // the sound begins on a page of its own, as encoders lay it out

    // The fixed seed repeats the same noise on each run.
    std::mt19937 noise(7);
    std::uniform_real_distribution<float> hiss(-0.05f, 0.05f);
    const long frames = std::lround(seconds * static_cast<double>(rate));
    constexpr long CHUNK = 1024;
    for (long done = 0; done <= frames; done += CHUNK) {
        const long count = std::min(CHUNK, frames - done);
        if (count <= 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (int c = 0; c < channels; ++c)
                for (long i = 0; i < count; ++i) {
                    const double t = static_cast<double>(done + i) / static_cast<double>(rate);
                    if (signal == Signal::clicks) {
                        // A burst every twentieth of a second, lasting a two-thousandth: at 44100,
                        // 22 alternating samples in every 2205. Rates below 20 would divide by
                        // zero.
                        const long at = (done + i) % (rate / 20);
                        buffer[c][i] = at < rate / 2000 ? (at % 2 == 0 ? -0.9f : 0.9f) : 0.0f;
                        continue;
                    }
                    // Each channel has its own low tone, 220 and 275 Hz for the first two, so they
                    // can be told apart. The peaks add up to at most 0.55, clear of clipping.
                    buffer[c][i] = static_cast<float>(0.3 * std::sin(2 * M_PI * (220.0 + 55.0 * c) * t) +
                                                      0.2 * std::sin(2 * M_PI * 1760.0 * t)) +
                                   hiss(noise);
                }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        }
        // One chunk may complete no block or several, so blocks and their packets are drained
        // before more samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                takePages(false);
            }
        }
        if (count <= 0) break;
    }
    // Forces out the packets still waiting for a full page; without it the end of the sound would
    // be lost.
    takePages(true);
    ogg_stream_clear(&stream);
    // Cleared in reverse order of setup, because the block refers to the encoder state and that
    // state to the info.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

}  // namespace testsupport
