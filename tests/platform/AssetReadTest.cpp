// Asset files are read only when they are regular files within the bound of their kind; anything
// else is refused at once, naming the file, instead of hanging or filling memory.
#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "framework/user/TempWorkDir.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/PngImage.h"
#include "platform/RegularFile.h"
#include "platform/Sound.h"
#include "platform/TextField.h"
#include "support/NonRegularFiles.h"

namespace {

using platform::RegularFile;

// A shipped asset, copied.
testsupport::MakeFile shipped(const std::string& relativePath) {
    return [relativePath](const std::string& path) {
        std::filesystem::copy_file(std::string(MURKWIGGLE_ASSET_ROOT) + "/" + relativePath, path);
    };
}

// The start of a PNG whose header declares width x height: a few bytes that would decode to
// gigabytes.
testsupport::MakeFile pngDeclaring(std::uint32_t width, std::uint32_t height) {
    return [width, height](const std::string& path) {
        std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (std::uint32_t value : {width, height})
            for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((value >> shift) & 0xFF);
        bytes += std::string("\x08\x06\0\0\0", 5) + std::string(1024, '\0');
        std::ofstream(path, std::ios::binary) << bytes;
    };
}

testsupport::MakeFile fileOf(std::string bytes) {
    return [bytes = std::move(bytes)](const std::string& path) { std::ofstream(path, std::ios::binary) << bytes; };
}

std::string littleEndian(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

std::string bigEndian(std::uint64_t value, int bytes) {
    std::string out = littleEndian(value, bytes);
    return std::string(out.rbegin(), out.rend());
}

// A CRC shifted in from the top and started at zero, as Ogg pages (32 bits) and FLAC frames (8
// and 16 bits) carry.
std::uint32_t crc(const std::string& bytes, int bits, std::uint32_t polynomial) {
    const std::uint32_t top = std::uint32_t{1} << (bits - 1);
    const std::uint32_t mask = static_cast<std::uint32_t>((std::uint64_t{1} << bits) - 1);
    std::uint32_t value = 0;
    for (unsigned char byte : bytes) {
        value ^= std::uint32_t{byte} << (bits - 8);
        for (int i = 0; i < 8; ++i) value = ((value & top) != 0 ? (value << 1) ^ polynomial : value << 1) & mask;
    }
    return value;
}

// Ogg pages of one stream holding `packets` in order, at most `segments` lacing values a page (a
// packet that does not fit goes on over the next pages). `flags` marks the first page as a
// stream's first and the last as its last; `sequence` counts the pages on.
std::string oggPages(int flags, std::uint64_t granule, std::uint32_t serial, std::uint32_t& sequence,
                     const std::vector<std::string>& packets, std::size_t segments = 255) {
    constexpr int CONTINUED = 1, FIRST = 2, LAST = 4;
    std::string lacing, body;
    for (const std::string& packet : packets) {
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
        const bool ends = std::any_of(table.begin(), table.end(), [](char value) { return value != '\xFF'; });
        const int pageFlags = (first > 0 && lacing[first - 1] == '\xFF' ? CONTINUED : 0) |
                              (first == 0 ? flags & FIRST : 0) | (last ? flags & LAST : 0);
        std::string page = std::string("OggS\0", 5) + static_cast<char>(pageFlags) +
                           littleEndian(ends ? granule : ~std::uint64_t{0}, 8) + littleEndian(serial, 4) +
                           littleEndian(sequence++, 4) + littleEndian(0, 4) + static_cast<char>(table.size()) + table +
                           body.substr(bodyAt, bytes);
        bodyAt += bytes;
        pages += page.replace(22, 4, littleEndian(crc(page, 32, 0x04C11DB7), 4));
    }
    return pages;
}

// One Ogg page holding whole packets, each shorter than 255 bytes.
std::string oggPage(int flags, std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence,
                    const std::vector<std::string>& packets) {
    return oggPages(flags, granule, serial, sequence, packets);
}

// The identification header of a mono Vorbis stream, at `rate` with long blocks of 2^exponent samples.
std::string vorbisIdentification(std::uint32_t rate, int exponent) {
    return std::string("\x01vorbis\0\0\0\0\x01", 12) + littleEndian(rate, 4) + std::string(12, '\0') +
           static_cast<char>(exponent << 4 | 6) + '\x01';
}

// A Vorbis header packet, written with libogg's bit packer.
class VorbisHeader {
public:
    explicit VorbisHeader(int type) {
        oggpack_writeinit(&_bits);
        put(type, 8);
        for (char letter : std::string_view("vorbis")) put(letter, 8);
    }
    ~VorbisHeader() { oggpack_writeclear(&_bits); }
    VorbisHeader(const VorbisHeader&) = delete;
    VorbisHeader& operator=(const VorbisHeader&) = delete;
    VorbisHeader& put(std::uint32_t value, int bits) {
        oggpack_write(&_bits, value, bits);
        return *this;
    }
    std::string bytes() {
        return std::string(reinterpret_cast<const char*>(oggpack_get_buffer(&_bits)), oggpack_bytes(&_bits));
    }

private:
    oggpack_buffer _bits;
};

struct Codebook {
    std::uint32_t entries;
    unsigned dimensions = 1;
    // 1: a lattice of values, of one value here (the dimensions leave room for no more).
    unsigned lookup = 0;
};

// A setup header: the codebooks, each in the length-ordered form and a whole code tree, then one
// of every other part, the least the format allows, the residue classified by codebook 0.
std::string vorbisSetup(const std::vector<Codebook>& codebooks) {
    VorbisHeader setup(5);
    setup.put(codebooks.size() - 1, 8);
    for (const Codebook& codebook : codebooks) {
        const std::uint32_t entries = codebook.entries;
        setup.put(0x564342, 24).put(codebook.dimensions, 16).put(entries, 24).put(1, 1);
        // The shorter codewords first, the rest one bit longer: a dozen bytes for millions of entries.
        const int length = std::max(1, static_cast<int>(std::bit_width(entries)) - 1);
        const std::uint32_t shorter = std::min<std::uint64_t>(entries, (std::uint64_t{2} << length) - entries);
        setup.put(length - 1, 5).put(shorter, static_cast<int>(std::bit_width(entries)));
        if (shorter < entries) setup.put(entries - shorter, static_cast<int>(std::bit_width(entries - shorter)));
        setup.put(codebook.lookup, 4);
        if (codebook.lookup == 1) setup.put(0, 32).put(0, 32).put(0, 4).put(0, 1).put(0, 1);
    }
    setup.put(0, 6).put(0, 16);                              // a time-domain placeholder
    setup.put(0, 6).put(1, 16).put(0, 5).put(0, 2).put(8, 4);  // a floor of type 1 without partitions
    setup.put(0, 6).put(0, 16).put(0, 24).put(0, 24).put(0, 24).put(0, 6).put(0, 8).put(0, 3).put(0, 1);  // a residue
    setup.put(0, 6).put(0, 16).put(0, 1).put(0, 1).put(0, 2).put(0, 8).put(0, 8).put(0, 8);              // a mapping
    setup.put(0, 6).put(0, 1).put(0, 16).put(0, 16).put(0, 8);                                           // a mode
    return setup.put(1, 1).bytes();
}

// A mono Vorbis stream: its identification page, its comment and setup headers over pages of at
// most `segments` segments, then four packets of silence; its pages numbered from `sequence`.
std::string vorbisStream(std::uint32_t serial, const std::string& setup, std::size_t segments = 255,
                         std::uint32_t sequence = 0) {
    const std::string comment = VorbisHeader(3).put(0, 32).put(0, 32).put(1, 1).bytes();
    std::string bytes = oggPages(2, 0, serial, sequence, {vorbisIdentification(44100, 8)});
    bytes += oggPages(0, 0, serial, sequence, {comment, setup}, segments);
    return bytes + oggPages(4, 4 * 32, serial, sequence, std::vector<std::string>(4, std::string(1, '\0')));
}

// `count` streams chained one after the other, all with the same setup header.
std::string chained(int count, const std::string& setup) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += vorbisStream(1000 + i, setup);
    return bytes;
}

std::string shippedBytes(const std::string& relativePath) {
    std::ifstream in(std::string(MURKWIGGLE_ASSET_ROOT) + "/" + relativePath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A shipped sound (one stream, its headers alone on their pages) with its setup header laid again
// over three pages or more, and its sound pages numbered on after them.
std::string withSetupOverPages(const std::string& relativePath) {
    const std::string shipped = shippedBytes(relativePath);
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(shipped.size()));
    std::copy(shipped.begin(), shipped.end(), buffer);
    ogg_sync_wrote(&sync, static_cast<long>(shipped.size()));
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0);
    std::vector<std::string> headers, soundPages;
    ogg_page page;
    ogg_packet packet;
    while (ogg_sync_pageout(&sync, &page) == 1) {
        const std::string bytes = std::string(reinterpret_cast<const char*>(page.header), page.header_len) +
                                  std::string(reinterpret_cast<const char*>(page.body), page.body_len);
        if (headers.size() == 3) {
            soundPages.push_back(bytes);
            continue;
        }
        if (headers.empty()) ogg_stream_reset_serialno(&stream, ogg_page_serialno(&page));
        ogg_stream_pagein(&stream, &page);
        while (headers.size() < 3 && ogg_stream_packetout(&stream, &packet) == 1)
            headers.emplace_back(reinterpret_cast<const char*>(packet.packet), packet.bytes);
    }
    const auto serial = static_cast<std::uint32_t>(stream.serialno);
    ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    std::uint32_t sequence = 0;
    std::string bytes = oggPages(2, 0, serial, sequence, {headers[0]});
    const std::size_t segments = std::max<std::size_t>(1, headers[2].size() / 255 / 3);
    bytes += oggPages(0, 0, serial, sequence, {headers[1], headers[2]}, segments);
    for (std::string soundPage : soundPages) {
        soundPage.replace(18, 8, littleEndian(sequence++, 4) + littleEndian(0, 4));
        bytes += soundPage.replace(22, 4, littleEndian(crc(soundPage, 32, 0x04C11DB7), 4));
    }
    return bytes;
}

// Sound that the mixer decodes as something other than Vorbis (its first bytes say what), longer
// than an effect may be, and carrying a Vorbis identification header where nothing reads it.
// 6 s of 8-bit mono at 8 kHz, the header in a JUNK chunk.
std::string wavWithVorbisHeader() {
    auto chunk = [](const std::string& id, const std::string& body) { return id + littleEndian(body.size(), 4) + body; };
    const std::string format = littleEndian(1, 2) + littleEndian(1, 2) + littleEndian(8000, 4) + littleEndian(8000, 4) +
                               littleEndian(1, 2) + littleEndian(8, 2);
    const std::string body = "WAVE" + chunk("fmt ", format) + chunk("JUNK", vorbisIdentification(44100, 11)) +
                             chunk("data", std::string(6 * 8000, '\x80'));
    return "RIFF" + littleEndian(body.size(), 4) + body;
}

// 8.2 s: one frame of 65535 silent samples (16-bit mono at 8 kHz), the header in an
// application block.
std::string flacWithVorbisHeader() {
    constexpr std::uint64_t RATE = 8000, SAMPLES = 65535;
    const std::string info = bigEndian(SAMPLES, 2) + bigEndian(SAMPLES, 2) + std::string(6, '\0') +
                             bigEndian(RATE << 44 | std::uint64_t{15} << 36 | SAMPLES, 8) + std::string(16, '\0');
    const std::string application = "test" + vorbisIdentification(44100, 11);
    // Sync, block size at the end of the header, rate from the stream, mono, 16 bits, frame 0.
    std::string frame = std::string("\xFF\xF8\x70\x08\x00", 5) + bigEndian(SAMPLES - 1, 2);
    frame += static_cast<char>(crc(frame, 8, 0x07));
    frame += std::string(3, '\0');  // a constant subframe of 0
    frame += bigEndian(crc(frame, 16, 0x8005), 2);
    return "fLaC" + std::string(1, '\0') + bigEndian(info.size(), 3) + info + '\x82' + bigEndian(application.size(), 3) +
           application + frame;
}

// 7.2 s: 60 packets of six lost 20 ms frames each, the header as the encoder's name.
std::string opusWithVorbisHeader() {
    const std::string head = std::string("OpusHead\x01\x01\0\0", 12) + littleEndian(48000, 4) + std::string(3, '\0');
    const std::string tags = "OpusTags" + littleEndian(30, 4) + vorbisIdentification(44100, 6) + littleEndian(0, 4);
    return oggPage(2, 0, 7, 0, {head}) + oggPage(0, 0, 7, 1, {tags}) +
           oggPage(4, 60 * 5760, 7, 2, std::vector<std::string>(60, "\xFB\x06"));
}

// A shipped effect, then a packet that looks like a page whose segment table runs past the end
// of the file, then a page of 220 packets (5.1 s at 44.1 kHz) within the bytes that table would
// cover.
testsupport::MakeFile withFalsePageStartAtTheEnd(const std::string& relativePath) {
    return [relativePath](const std::string& path) {
        std::string bytes = shippedBytes(relativePath);
        std::uint32_t serial = 0;
        for (int i = 17; i >= 14; --i) serial = serial << 8 | static_cast<unsigned char>(bytes[i]);
        const std::string falseStart = "OggS" + std::string(22, '\0') + '\xFF';
        bytes += oggPage(0, 0, serial, 100, {falseStart}) + oggPage(4, 0, serial, 101, std::vector<std::string>(220));
        std::ofstream(path, std::ios::binary) << bytes;
    };
}

// Makes `file` under a scratch asset root and reads it as its kind of asset: the refusal's
// message, or "" when it was read.
std::string refusalOf(const std::string& file, const testsupport::MakeFile& make) {
    TempWorkDir dir;
    const std::string previousRoot = platform::Assets::root();
    platform::Assets::setRoot(dir.path().string());
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    make(file);
    const std::string extension = std::filesystem::path(file).extension().string();
    std::string message;
    try {
        if (extension == ".ogg") {
            if (file == "sounds/music.ogg") platform::Sound::loadMusic(file);
            else platform::Sound::loadEffect(file);
        } else if (extension == ".png") {
            EXPECT_GT(platform::BitmapData::fromAsset(file)->width(), 0);
        } else if (extension == ".ttf") {
            platform::Font::registerFont(file);
        } else {
            const std::string text = platform::Assets::getText(file);
            EXPECT_EQ(text.size(), std::filesystem::file_size(file));
        }
    } catch (const platform::AssetError& e) {
        message = e.what();
    }
    platform::Assets::setRoot(previousRoot);
    return message;
}

TEST(AssetRead, OnlyRegularFilesWithinTheirBoundAreRead) {
    struct Case {
        const char* what;
        const char* file;
        testsupport::MakeFile make;
        std::string refusal;  // empty: read
    };
    const std::string over = std::to_string(RegularFile::MAX_XML_BYTES + 1);
    const Case cases[] = {
        {"FIFO", "level/Levels.xml", testsupport::makeFifo, "level/Levels.xml: not a regular file (a FIFO)"},
        {"device", "config/Version.txt", testsupport::linkToZero,
         "config/Version.txt: not a regular file (a character device)"},
        {"folder", "config/tutorials.xml", testsupport::makeFolder, "config/tutorials.xml: not a regular file (a folder)"},
        {"XML past its bound", "level/Levels.xml", testsupport::sparseFile(RegularFile::MAX_XML_BYTES + 1),
         "level/Levels.xml: too large (" + over + " bytes, at most " + std::to_string(RegularFile::MAX_XML_BYTES) + ")"},
        {"text past its bound", "spine/home/skeleton.json", testsupport::sparseFile(RegularFile::MAX_TEXT_BYTES + 1),
         "spine/home/skeleton.json: too large"},
        {"text at its bound", "config/Version.txt", testsupport::sparseFile(RegularFile::MAX_TEXT_BYTES), ""},
        // Images, sounds and fonts are read the same way, then decoded from memory by their
        // libraries once what they decode to is known to be bounded.
        {"music FIFO", "sounds/music.ogg", testsupport::makeFifo, "sounds/music.ogg: not a regular file (a FIFO)"},
        {"music past its bound", "sounds/music.ogg", testsupport::sparseFile(RegularFile::MAX_SOUND_BYTES + 1),
         "sounds/music.ogg: too large"},
        {"the music as an effect", "sounds/bump.ogg", shipped("sounds/music.ogg"),
         "sounds/bump.ogg: too long for an effect (up to "},
        {"a shipped effect", "sounds/bump.ogg", shipped("sounds/win.ogg"), ""},
        // The mixer picks a decoder from a file's first bytes: an effect must begin as Ogg Vorbis.
        {"WAV effect", "sounds/bump.ogg", fileOf(wavWithVorbisHeader()), "sounds/bump.ogg: not an Ogg Vorbis sound"},
        {"FLAC effect", "sounds/bump.ogg", fileOf(flacWithVorbisHeader()), "sounds/bump.ogg: not an Ogg Vorbis sound"},
        {"Opus effect", "sounds/bump.ogg", fileOf(opusWithVorbisHeader()), "sounds/bump.ogg: not an Ogg Vorbis sound"},
        // Music too: the mixer's FLAC decoder crashes on some damaged files when they start.
        {"WAV music", "sounds/music.ogg", fileOf(wavWithVorbisHeader()), "sounds/music.ogg: not an Ogg Vorbis sound"},
        {"FLAC music", "sounds/music.ogg", fileOf(flacWithVorbisHeader()), "sounds/music.ogg: not an Ogg Vorbis sound"},
        {"Opus music", "sounds/music.ogg", fileOf(opusWithVorbisHeader()), "sounds/music.ogg: not an Ogg Vorbis sound"},
        {"false page start hiding packets", "sounds/bump.ogg", withFalsePageStartAtTheEnd("sounds/bump.ogg"),
         "sounds/bump.ogg: too long for an effect (up to "},
        {"empty effect", "sounds/bump.ogg", testsupport::sparseFile(0), "sounds/bump.ogg: empty file"},
        {"empty music", "sounds/music.ogg", testsupport::sparseFile(0), "sounds/music.ogg: empty file"},
        {"six bytes of Ogg as the music", "sounds/music.ogg", fileOf(std::string("OggS\0\x02", 6)), "sounds/music.ogg: "},
        {"image device", "spritesheets/GameUI.png", testsupport::linkToZero, "spritesheets/GameUI.png: not a regular file"},
        {"image past its pixel bound", "spritesheets/GameUI.png", pngDeclaring(16384, 16384),
         "spritesheets/GameUI.png: too many pixels (16384 x 16384, at most " + std::to_string(platform::PngImage::MAX_PIXELS) + ")"},
        {"a shipped image", "spritesheets/GameUI.png", shipped("spritesheets/GameUI.png"), ""},
        {"font FIFO", "fonts/Comfortaa-Bold.ttf", testsupport::makeFifo,
         "fonts/Comfortaa-Bold.ttf: not a regular file (a FIFO)"},
        {"font past its bound", "fonts/Comfortaa-Bold.ttf", testsupport::sparseFile(RegularFile::MAX_MEDIA_BYTES + 1),
         "fonts/Comfortaa-Bold.ttf: too large"},
        {"empty font", "fonts/Comfortaa-Bold.ttf", testsupport::sparseFile(0), "fonts/Comfortaa-Bold.ttf: empty file"},
        {"a shipped font", "fonts/Comfortaa-Bold.ttf", shipped("fonts/Comfortaa-Bold.ttf"), ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("row " + std::to_string(i) + ": " + c.what + " (" + c.file + ")");
        const std::string message = refusalOf(c.file, c.make);
        if (c.refusal.empty()) EXPECT_EQ(message, "");
        else EXPECT_EQ(message.rfind(c.refusal, 0), 0u) << message;
    }
}

// Sound files whose headers would crash or stall the decoder (deep codebooks sorted on the stack,
// tables of gigabytes from a few bytes, thousands of links) are refused before it sees them,
// naming the file, whether they are loaded as an effect or as the music; well-made ones load
// however their pages are cut.
TEST(AssetRead, SoundHeadersPastTheDecodersBoundsAreRefused) {
    using platform::Sound;
    const std::string perCodebook = std::to_string(Sound::MAX_CODEBOOK_ENTRIES) + ")";
    const std::string small = vorbisSetup({{4}});
    std::vector<Codebook> deep{{(1u << 23) - 1}};  // what the format allows for a residue's codebook
    deep.insert(deep.end(), 63, Codebook{(1u << 24) - 1, 0});
    const std::string hidden = vorbisStream(77, vorbisSetup({{1u << 20}}));
    const auto afterShipped = [](const std::string& extra) {
        return [extra](const std::string& file) { return shippedBytes(file) + extra; };
    };
    const auto crafted = [](const std::string& bytes) { return [bytes](const std::string&) { return bytes; }; };
    struct Case {
        const char* what;
        std::function<std::string(const std::string& file)> bytes;  // given the name of a shipped sound
        std::string refusal;                                         // after "<file>: "; empty: loaded
    };
    const Case cases[] = {
        {"the shipped sound, its setup header over three pages", withSetupOverPages, ""},
        {"one codebook of 2^20 entries", crafted(vorbisStream(1, vorbisSetup({{1u << 20}}))),
         "too many codebook entries (1048576 in one codebook, at most " + perCodebook},
        {"the same, its pages numbered from 7", crafted(vorbisStream(1, vorbisSetup({{1u << 20}}), 255, 7)),
         "too many codebook entries (1048576 in one codebook, at most " + perCodebook},
        {"64 codebooks of 8-16 million entries", crafted(vorbisStream(1, vorbisSetup(deep))),
         "too many codebook entries (8388607 in one codebook, at most " + perCodebook},
        {"255 codebooks of 65536 entries", crafted(vorbisStream(1, vorbisSetup(std::vector<Codebook>(255, {65536})))),
         "too many codebook entries (more than " + std::to_string(Sound::MAX_LINK_ENTRIES) + " in one link)"},
        {"9 links of a 65536-entry codebook", crafted(chained(9, vorbisSetup({{65536}}))),
         "too many codebook entries (more than " + std::to_string(Sound::MAX_FILE_ENTRIES) + " in the file)"},
        {"a lattice of 255 entries x 65535 dimensions", crafted(vorbisStream(1, vorbisSetup({{255, 65535, 1}}))),
         "too many codebook values (more than " + std::to_string(Sound::MAX_LINK_VALUES) + " in one link)"},
        {"3 links of 4096 entries x 255 dimensions", crafted(chained(3, vorbisSetup({{4096, 255, 1}}))),
         "too many codebook values (more than " + std::to_string(Sound::MAX_FILE_VALUES) + " in the file)"},
        {"14 000 chained links", crafted(chained(14000, small)),
         "too many links (more than " + std::to_string(Sound::MAX_LINKS) + " streams begin in it)"},
        {"a setup header cut short", crafted(vorbisStream(1, small.substr(0, small.size() - 3))),
         "Vorbis setup header cut short"},
        {"a file ending inside its setup header",
         [](const std::string& file) { return withSetupOverPages(file).substr(0, 2000); },
         "Vorbis headers cut short (the stream ends before them)"},
        {"a codebook's sync pattern wrong", crafted(vorbisStream(1, std::string(small).replace(8, 1, "C"))),
         "bad Vorbis setup header (a codebook's sync pattern is wrong)"},
        // Pages a walk from the start never reaches, but the decoder finds when it seeks.
        {"a stream inside a page", afterShipped(oggPage(0, 0, 5, 900, {std::string(100, 'x'), hidden})),
         "hidden Ogg page at byte "},
        {"a stream behind a false page start", afterShipped("OggS" + std::string(22, '\0') + '\xFF' + hidden),
         "hidden Ogg page at byte "},
        {"65 false page starts", afterShipped([] {
             std::string junk;
             for (int i = 0; i < 65; ++i) junk += "OggS" + std::string(296, '\xFF');
             return junk;
         }()),
         "too many false page starts (more than " + std::to_string(Sound::MAX_FALSE_CAPTURES) + ")"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        for (const std::string file : {"sounds/bump.ogg", "sounds/music.ogg"}) {
            const Case& c = cases[i];
            SCOPED_TRACE("row " + std::to_string(i) + ": " + c.what + " (" + file + ")");
            const std::string message = refusalOf(file, fileOf(c.bytes(file)));
            if (c.refusal.empty()) EXPECT_EQ(message, "");
            else EXPECT_EQ(message.rfind(file + ": " + c.refusal, 0), 0u) << message;
        }
    }
}

// Every sound the game ships loads: the effects as effects, the music as the music.
TEST(AssetRead, EveryShippedSoundLoads) {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(MURKWIGGLE_ASSET_ROOT) + "/sounds")) {
        const std::string file = "sounds/" + entry.path().filename().string();
        SCOPED_TRACE(file);
        EXPECT_EQ(refusalOf(file == "sounds/music.ogg" ? file : "sounds/bump.ogg", shipped(file)), "");
    }
}

// A file's size as the system reports it is not trusted: reading stops at the bound whatever it
// said (files under /proc report 0 bytes).
TEST(AssetRead, TheBoundHoldsForFilesLongerThanTheyReport) {
    EXPECT_EQ(RegularFile::read("/proc/self/status", RegularFile::MAX_TEXT_BYTES).status, RegularFile::Status::ok);
    const RegularFile::Result cut = RegularFile::read("/proc/self/status", 10);
    EXPECT_EQ(cut.status, RegularFile::Status::refused);
    EXPECT_EQ(cut.problem.rfind("too large", 0), 0u) << cut.problem;
}

}  // namespace
