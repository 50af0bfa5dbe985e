// Asset files are read only when they are regular files within the bound of their kind; anything
// else is refused at once, naming the file, instead of hanging or filling memory.
#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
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
#include "support/VorbisFiles.h"

namespace {

using platform::RegularFile;
using testsupport::chained;
using testsupport::Codebook;
using testsupport::crc;
using testsupport::littleEndian;
using testsupport::oggPage;
using testsupport::oggPages;
using testsupport::vorbisIdentification;
using testsupport::vorbisSetup;
using testsupport::vorbisStream;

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

std::string bigEndian(std::uint64_t value, int bytes) {
    std::string out = littleEndian(value, bytes);
    return std::string(out.rbegin(), out.rend());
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
// of the file, then a page of 220 long blocks (5.1 s at 44.1 kHz) within the bytes that table
// would cover.
testsupport::MakeFile withFalsePageStartAtTheEnd(const std::string& relativePath) {
    return [relativePath](const std::string& path) {
        std::string bytes = shippedBytes(relativePath);
        std::uint32_t serial = 0;
        for (int i = 17; i >= 14; --i) serial = serial << 8 | static_cast<unsigned char>(bytes[i]);
        const std::string falseStart = "OggS" + std::string(22, '\0') + '\xFF';
        bytes += oggPage(0, 0, serial, 100, {falseStart}) +
                 oggPage(4, 0, serial, 101, testsupport::soundOfBlocks(std::string(220, 'L')));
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

// Sound files that an encoder does not write, or whose headers would crash or stall the decoder
// (deep codebooks sorted on the stack, tables of gigabytes from a few bytes, chained links set up
// again on every loop, work on every packet), are refused before it sees them, naming the file,
// whether they are loaded as an effect or as the music. Each bound has a row at it, which loads,
// and one past it; well-made files load however their pages are cut.
TEST(AssetRead, SoundsAreTakenOnlyAsAnEncoderWritesThem) {
    using platform::Sound;
    using testsupport::VorbisSetup;
    using testsupport::VorbisStream;
    const std::string perCodebook = std::to_string(Sound::MAX_CODEBOOK_ENTRIES) + ")";
    const std::string pastEntries =
        "too many codebook entries (more than " + std::to_string(Sound::MAX_SETUP_ENTRIES) + " in the setup header)";
    const std::string pastValues =
        "too many codebook values (more than " + std::to_string(Sound::MAX_SETUP_VALUES) + " in the setup header)";
    const std::string oneStream = "more than one stream in the file";
    const std::string small = vorbisSetup({{4}});
    std::vector<Codebook> deep{{(1u << 23) - 1}};  // what the format allows for a residue's codebook
    deep.insert(deep.end(), 63, Codebook{(1u << 24) - 1, 0});
    const std::string hidden = vorbisStream(77, vorbisSetup({{1u << 20}}));
    const auto afterShipped = [](const std::string& extra) {
        return [extra](const std::string& file) { return shippedBytes(file) + extra; };
    };
    const auto crafted = [](const std::string& bytes) { return [bytes](const std::string&) { return bytes; }; };
    const auto stream = [&](VorbisStream shape) { return crafted(vorbisStream(1, shape)); };
    const auto withSetup = [&](VorbisSetup setup, unsigned channels = 1) {
        VorbisStream shape;
        shape.setup = testsupport::setupHeader(setup, channels);
        shape.channels = channels;
        return stream(shape);
    };
    const auto atRate = [&](std::uint32_t rate) {
        VorbisStream shape;
        shape.rate = rate;
        return stream(shape);
    };
    const auto withComments = [&](std::vector<std::string> comments) {
        VorbisStream shape;
        shape.comments = std::move(comments);
        return stream(shape);
    };
    const auto withCommentHeader = [&](const std::string& header) {
        std::uint32_t sequence = 0;
        std::string bytes = oggPages(2, 0, 1, sequence, {vorbisIdentification(44100, 8)});
        bytes += oggPages(0, 0, 1, sequence, {header, small});
        return crafted(bytes + oggPages(4, 128, 1, sequence, std::vector<std::string>(4, std::string(1, '\0'))));
    };
    // A comment header of `bytes` bytes, one comment long: type and "vorbis", the vendor ("made
    // up") and the count, the comment's length, the framing bit's byte.
    const auto commentHeaderOf = [&](std::size_t bytes) { return withComments({std::string(bytes - 27, 'c')}); };
    // 5 s of transients at 24 kHz, as an encoder writes clicks: long blocks of 2048 samples with
    // runs of short ones of 256 between them. The first block gives no sound; after it a long block
    // gives 1024 samples after a long one, a short one 128 after a short one, either 576 after the
    // other. A short block, a long one (576), 57 runs of 8 short blocks and a long one (2048 samples
    // each), then a run of 13 and a long one (2688): 120000 samples, with `moreShort` short blocks
    // in the last run. Counted by each block's own half, it would be 448 samples more.
    const auto transients = [&](std::size_t moreShort) {
        std::string blocks = "SL";
        for (int run = 0; run < 57; ++run) blocks += "SSSSSSSSL";
        blocks += std::string(13 + moreShort, 'S') + "L";
        VorbisStream shape;
        shape.rate = 24000;
        shape.shortBlock = 8;
        shape.longBlock = 11;
        shape.setup = testsupport::setupHeader({.modes = {false, true}});
        shape.sound = testsupport::soundOfBlocks(blocks);
        shape.samples = 120000;
        return stream(shape);
    };
    // Sound packets of `bytes` bytes in `channels` channels, all of short blocks (32 samples a
    // channel) or of long ones (128).
    const auto packetsOf = [&](std::size_t bytes, unsigned channels, bool longBlocks) {
        VorbisStream shape;
        shape.channels = channels;
        shape.setup = testsupport::setupHeader({.modes = {longBlocks}}, channels);
        shape.packetBytes = bytes;
        return stream(shape);
    };
    // `residues` residues classified by a codebook of 65536 entries and 2 dimensions, with 64
    // classes: 4096 patterns of 2 partitions each.
    const auto patternTables = [&](unsigned residues) {
        VorbisSetup setup;
        setup.codebooks = {{65536, 2}};
        setup.classifications = 64;
        setup.residues = residues;
        return withSetup(setup);
    };
    const auto classifiedBy = [&](Codebook classbook, unsigned classifications, unsigned residues) {
        VorbisSetup setup;
        setup.codebooks = {classbook};
        setup.classifications = classifications;
        setup.residues = residues;
        return withSetup(setup);
    };
    const auto coupled = [&](unsigned steps) {
        VorbisSetup setup;
        setup.couplingSteps = steps;
        return withSetup(setup, 2);
    };
    const auto falsePageStarts = [&](int count) {
        std::string junk;
        for (int i = 0; i < count; ++i) junk += "OggS" + std::string(296, '\xFF');
        return afterShipped(junk);
    };
    struct Case {
        const char* what;
        std::function<std::string(const std::string& file)> bytes;  // given the name of a shipped sound
        std::string refusal;                                         // after "<file>: "; empty: loaded
        std::optional<std::string> asMusic = std::nullopt;           // when the music's differs
    };
    const Case cases[] = {
        {"the shipped sound, its setup header over three pages", withSetupOverPages, ""},
        // Codebooks: each on its own, and all of them with the residues' pattern tables.
        {"one codebook of 2^20 entries", crafted(vorbisStream(1, vorbisSetup({{1u << 20}}))),
         "too many codebook entries (1048576 in one codebook, at most " + perCodebook},
        {"the same, its pages numbered from 7", crafted(vorbisStream(1, vorbisSetup({{1u << 20}}), 255, 7)),
         "too many codebook entries (1048576 in one codebook, at most " + perCodebook},
        {"64 codebooks of 8-16 million entries", crafted(vorbisStream(1, vorbisSetup(deep))),
         "too many codebook entries (8388607 in one codebook, at most " + perCodebook},
        {"a codebook of 65536 entries", crafted(vorbisStream(1, vorbisSetup({{4}, {65536}}))), ""},
        {"a codebook of 65537 entries", crafted(vorbisStream(1, vorbisSetup({{4}, {65537}}))),
         "too many codebook entries (65537 in one codebook, at most " + perCodebook},
        // The classifying codebook and its one pattern: 65535 + 65536 + 1.
        {"131072 entries in all", crafted(vorbisStream(1, vorbisSetup({{65535}, {65536}}))), ""},
        {"131073 entries in all", crafted(vorbisStream(1, vorbisSetup({{65536}, {65536}}))), pastEntries},
        {"three codebooks of 65536 entries", crafted(vorbisStream(1, vorbisSetup({{65536}, {65536}, {65536}}))),
         pastEntries},
        {"255 codebooks of 65536 entries", crafted(vorbisStream(1, vorbisSetup(std::vector<Codebook>(255, {65536})))),
         pastEntries},
        // 65536 entries, and 4096 patterns of 2 partitions a residue.
        {"8 residues' pattern tables, 131072 entries in all", patternTables(8), ""},
        {"9 residues' pattern tables, 139264 entries in all", patternTables(9), pastEntries},
        {"a lattice of 256 entries x 4096 dimensions", crafted(vorbisStream(1, vorbisSetup({{4}, {256, 4096, 1}}))),
         ""},
        {"a lattice of 17 entries x 61681 dimensions", crafted(vorbisStream(1, vorbisSetup({{4}, {17, 61681, 1}}))),
         pastValues},
        {"a lattice of 255 entries x 65535 dimensions", crafted(vorbisStream(1, vorbisSetup({{255, 65535, 1}}))),
         pastValues},
        // Residues classified as an encoder classifies them.
        {"classification codebook of 2 dimensions", classifiedBy({4, 2}, 2, 1), ""},
        {"classification codebook of 3 dimensions", classifiedBy({8, 3}, 2, 1),
         "a residue's classification codebook of 3 dimensions (at most 2)"},
        {"64 residues on a one-entry classification codebook of 65535 dimensions", classifiedBy({1, 65535}, 1, 64),
         "a residue's classification codebook of 65535 dimensions (at most 2)"},
        // Floors, coupling, rates, links.
        {"floor type 0 of order 255", withSetup({.floorType = 0}), "floor type 0 (only floor type 1"},
        {"two channels coupled once", coupled(1), ""},
        {"two channels coupled twice", coupled(2), "2 coupling steps for 2 channels (at most one fewer"},
        {"three channels", withSetup({}, 3), "too many channels for an effect (3, at most 2)", ""},
        {"eight channels", withSetup({}, 8), "too many channels for an effect (8, at most 2)", ""},
        {"nine channels", withSetup({}, 9), "too many channels for an effect (9, at most 2)",
         "too many channels for the music (9, at most 8)"},
        {"8000 Hz", atRate(8000), ""},
        {"7999 Hz", atRate(7999), "sample rate of 7999 Hz (8000 to 192000 Hz are taken)"},
        {"1 Hz", atRate(1), "sample rate of 1 Hz (8000 to 192000 Hz are taken)"},
        {"192000 Hz", atRate(192000), ""},
        {"192001 Hz", atRate(192001), "sample rate of 192001 Hz (8000 to 192000 Hz are taken)"},
        {"two chained links", crafted(chained(2, small)), oneStream},
        {"14 000 chained links", crafted(chained(14000, small)), oneStream},
        {"a second stream begun under the same serial number", crafted(vorbisStream(1, small) + vorbisStream(1, small)),
         oneStream},
        {"a second stream's page without its first",
         afterShipped(oggPage(0, 0, 99, 5, {std::string(10, 'x')})), oneStream},
        // The comment header, and loop tags, which only a music reads.
        {"256 comments", withComments(std::vector<std::string>(256, "A=b")), ""},
        {"257 comments", withComments(std::vector<std::string>(257, "A=b")), "too many Vorbis comments (257, at most 256)"},
        {"a million empty comments", withComments(std::vector<std::string>(1000000)),
         "Vorbis comment header too long ("},
        {"a comment header of 1048576 bytes (a cover picture)", commentHeaderOf(1048576), ""},
        {"a comment header of 1048577 bytes", commentHeaderOf(1048577), "Vorbis comment header too long (1048577 bytes"},
        {"a comment running past the end of its header",
         withCommentHeader(testsupport::VorbisHeader(3).putText("made up").put(1, 32).put(1000, 32).put('A', 8).put(1, 1).bytes()),
         "Vorbis comment header cut short"},
        {"LOOPSTART and LOOPEND", withComments({"TITLE=x", "LOOPSTART=0", "LOOPEND=1"}), "",
         "a loop tag in the music's comments (LOOPSTART; the game loops its music itself)"},
        {"loop-length, as the mixer reads it", withComments({"loop-length=1"}), "",
         "a loop tag in the music's comments (loop-length; the game loops its music itself)"},
        {"Loop_End without a value", withComments({"Loop_End"}), "",
         "a loop tag in the music's comments (Loop_End; the game loops its music itself)"},
        {"names that only begin like loop tags", withComments({"LOOP=1", "LOOPSTARTS=1", "LOOP__END=1", "LOOPX"}), ""},
        // An effect's length, counted from its packets' blocks as the decoder counts it.
        {"5 s of transients", transients(0), ""},
        {"5 s of transients and a short block more", transients(1), "too long for an effect (up to 5.005 s, at most 5 s)",
         ""},
        // The bytes a packet spends on each sample of its block, in each channel.
        {"packets of 48 bytes for 32 samples", packetsOf(48, 1, false), ""},
        {"packets of 49 bytes for 32 samples", packetsOf(49, 1, false),
         "too many bytes in a sound packet (49 for 1 x 32 samples; at most 12 bits a sample and channel)"},
        {"packets of 384 bytes for 2 x 128 samples", packetsOf(384, 2, true), ""},
        {"packets of 385 bytes for 2 x 128 samples", packetsOf(385, 2, true),
         "too many bytes in a sound packet (385 for 2 x 128 samples; at most 12 bits a sample and channel)"},
        // Cut short or damaged.
        {"a setup header cut short", crafted(vorbisStream(1, small.substr(0, small.size() - 3))),
         "Vorbis setup header cut short"},
        {"a file ending inside its setup header",
         [](const std::string& file) { return withSetupOverPages(file).substr(0, 2000); },
         "Vorbis headers cut short (the stream ends before them)"},
        {"a codebook's sync pattern wrong", crafted(vorbisStream(1, std::string(small).replace(8, 1, "C"))),
         "bad Vorbis setup header (a codebook's sync pattern is wrong)"},
        {"a first page whose CRC is wrong", [](const std::string& file) { return shippedBytes(file).replace(22, 1, "\x5A"); },
         "not an Ogg Vorbis sound"},
        {"a damaged first page, then a whole stream",  // the identification page: 28 bytes and 30 of header
         [&](const std::string&) { return vorbisStream(1, small).substr(0, 58).replace(22, 1, "\x5A") + vorbisStream(2, small); },
         "not an Ogg Vorbis sound (its first page is damaged)"},
        // Pages a walk from the start never reaches, but the decoder finds when it seeks.
        {"a stream inside a page of the sound's own",
         [&](const std::string& file) {
             const std::string bytes = shippedBytes(file);
             std::uint32_t serial = 0;
             for (int i = 17; i >= 14; --i) serial = serial << 8 | static_cast<unsigned char>(bytes[i]);
             return bytes + oggPage(0, 0, serial, 900, {std::string(100, 'x'), hidden});
         },
         "hidden Ogg page at byte "},
        {"a stream behind a false page start", afterShipped("OggS" + std::string(22, '\0') + '\xFF' + hidden),
         "hidden Ogg page at byte "},
        {"64 false page starts", falsePageStarts(64), ""},
        {"65 false page starts", falsePageStarts(65),
         "too many false page starts (more than " + std::to_string(Sound::MAX_FALSE_CAPTURES) + ")"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        for (const std::string file : {"sounds/bump.ogg", "sounds/music.ogg"}) {
            const Case& c = cases[i];
            SCOPED_TRACE("row " + std::to_string(i) + ": " + c.what + " (" + file + ")");
            const std::string& refusal = file == "sounds/music.ogg" && c.asMusic ? *c.asMusic : c.refusal;
            const std::string message = refusalOf(file, fileOf(c.bytes(file)));
            if (refusal.empty()) EXPECT_EQ(message, "");
            else EXPECT_EQ(message.rfind(file + ": " + refusal, 0), 0u) << message;
        }
    }
}

// Every sound the game ships loads, the effects as effects and the music as the music, and so does
// what libvorbis' encoder writes at its lowest, middle and highest quality, at every rate from 8 to
// 192 kHz, in one or two channels as an effect and up to eight as the music, and a second of
// clicks, which it writes in short blocks, as an effect.
TEST(AssetRead, ShippedAndEncodedSoundsLoad) {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(MURKWIGGLE_ASSET_ROOT) + "/sounds")) {
        const std::string file = "sounds/" + entry.path().filename().string();
        SCOPED_TRACE(file);
        EXPECT_EQ(refusalOf(file == "sounds/music.ogg" ? file : "sounds/bump.ogg", shipped(file)), "");
    }
    for (const long rate : {8000L, 11025L, 16000L, 22050L, 32000L, 44100L, 48000L, 96000L, 192000L}) {
        for (const float quality : {-0.1f, 0.5f, 1.0f}) {
            for (int channels = 1; channels <= 8; ++channels) {
                const std::string bytes = testsupport::encodedVorbis(rate, channels, quality, 0.3);
                SCOPED_TRACE(std::to_string(rate) + " Hz, quality " + std::to_string(quality) + ", " +
                             std::to_string(channels) + " channels");
                ASSERT_FALSE(bytes.empty()) << "the encoder wrote nothing";
                if (channels <= 2) {
                    EXPECT_EQ(refusalOf("sounds/bump.ogg", fileOf(bytes)), "");
                }
                EXPECT_EQ(refusalOf("sounds/music.ogg", fileOf(bytes)), "");
            }
        }
    }
    for (const long rate : {32000L, 44100L, 48000L}) {
        SCOPED_TRACE("clicks at " + std::to_string(rate) + " Hz");
        const std::string bytes = testsupport::encodedVorbis(rate, 1, -0.1f, 1.0, testsupport::Signal::clicks);
        EXPECT_EQ(refusalOf("sounds/bump.ogg", fileOf(bytes)), "");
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
