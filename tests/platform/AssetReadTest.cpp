// Asset files are read only when they are regular files within the bound of their kind; anything
// else is refused at once, naming the file, instead of hanging or filling memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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

// An Ogg page holding whole packets, each shorter than 255 bytes.
std::string oggPage(int flags, std::uint64_t granule, std::uint32_t serial, std::uint32_t sequence,
                    const std::vector<std::string>& packets) {
    std::string page = std::string("OggS\0", 5) + static_cast<char>(flags) + littleEndian(granule, 8) +
                       littleEndian(serial, 4) + littleEndian(sequence, 4) + littleEndian(0, 4) +
                       static_cast<char>(packets.size());
    for (const std::string& packet : packets) page += static_cast<char>(packet.size());
    for (const std::string& packet : packets) page += packet;
    return page.replace(22, 4, littleEndian(crc(page, 32, 0x04C11DB7), 4));
}

// The identification header of a mono Vorbis stream, at `rate` with long blocks of 2^exponent samples.
std::string vorbisIdentification(std::uint32_t rate, int exponent) {
    return std::string("\x01vorbis\0\0\0\0\x01", 12) + littleEndian(rate, 4) + std::string(12, '\0') +
           static_cast<char>(exponent << 4 | 6) + '\x01';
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
        std::ifstream in(std::string(MURKWIGGLE_ASSET_ROOT) + "/" + relativePath, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::uint32_t serial = 0;
        for (int i = 17; i >= 14; --i) serial = serial << 8 | static_cast<unsigned char>(bytes[i]);
        const std::string falseStart = "OggS" + std::string(22, '\0') + '\xFF';
        bytes += oggPage(0, 0, serial, 100, {falseStart}) + oggPage(4, 0, serial, 101, std::vector<std::string>(220));
        std::ofstream(path, std::ios::binary) << bytes;
    };
}

TEST(AssetRead, OnlyRegularFilesWithinTheirBoundAreRead) {
    struct Case {
        const char* file;
        testsupport::MakeFile make;
        std::string refusal;  // empty: read
    };
    const std::string over = std::to_string(RegularFile::MAX_XML_BYTES + 1);
    const Case cases[] = {
        {"level/Levels.xml", testsupport::makeFifo, "level/Levels.xml: not a regular file (a FIFO)"},
        {"config/Version.txt", testsupport::linkToZero, "config/Version.txt: not a regular file (a character device)"},
        {"config/tutorials.xml", testsupport::makeFolder, "config/tutorials.xml: not a regular file (a folder)"},
        {"level/Levels.xml", testsupport::sparseFile(RegularFile::MAX_XML_BYTES + 1),
         "level/Levels.xml: too large (" + over + " bytes, at most " + std::to_string(RegularFile::MAX_XML_BYTES) + ")"},
        {"spine/home/skeleton.json", testsupport::sparseFile(RegularFile::MAX_TEXT_BYTES + 1),
         "spine/home/skeleton.json: too large"},
        {"config/Version.txt", testsupport::sparseFile(RegularFile::MAX_TEXT_BYTES), ""},
        // Images, sounds and fonts are read the same way, then decoded from memory by their
        // libraries once what they decode to is known to be bounded.
        {"sounds/music.ogg", testsupport::makeFifo, "sounds/music.ogg: not a regular file (a FIFO)"},
        {"sounds/music.ogg", testsupport::sparseFile(RegularFile::MAX_SOUND_BYTES + 1), "sounds/music.ogg: too large"},
        {"sounds/bump.ogg", shipped("sounds/music.ogg"), "sounds/bump.ogg: too long for an effect (up to "},
        {"sounds/bump.ogg", shipped("sounds/win.ogg"), ""},
        // The mixer picks a decoder from a file's first bytes: an effect must begin as Ogg Vorbis.
        {"sounds/bump.ogg", fileOf(wavWithVorbisHeader()), "sounds/bump.ogg: not an Ogg Vorbis sound"},
        {"sounds/bump.ogg", fileOf(flacWithVorbisHeader()), "sounds/bump.ogg: not an Ogg Vorbis sound"},
        {"sounds/bump.ogg", fileOf(opusWithVorbisHeader()), "sounds/bump.ogg: not an Ogg Vorbis sound"},
        {"sounds/bump.ogg", withFalsePageStartAtTheEnd("sounds/bump.ogg"), "sounds/bump.ogg: too long for an effect (up to "},
        {"sounds/bump.ogg", testsupport::sparseFile(0), "sounds/bump.ogg: empty file"},
        {"sounds/music.ogg", testsupport::sparseFile(0), "sounds/music.ogg: empty file"},
        {"spritesheets/GameUI.png", testsupport::linkToZero, "spritesheets/GameUI.png: not a regular file"},
        {"spritesheets/GameUI.png", pngDeclaring(16384, 16384),
         "spritesheets/GameUI.png: too many pixels (16384 x 16384, at most " + std::to_string(platform::PngImage::MAX_PIXELS) + ")"},
        {"spritesheets/GameUI.png", shipped("spritesheets/GameUI.png"), ""},
        {"fonts/Comfortaa-Bold.ttf", testsupport::makeFifo, "fonts/Comfortaa-Bold.ttf: not a regular file (a FIFO)"},
        {"fonts/Comfortaa-Bold.ttf", testsupport::sparseFile(RegularFile::MAX_MEDIA_BYTES + 1),
         "fonts/Comfortaa-Bold.ttf: too large"},
        {"fonts/Comfortaa-Bold.ttf", testsupport::sparseFile(0), "fonts/Comfortaa-Bold.ttf: empty file"},
        {"fonts/Comfortaa-Bold.ttf", shipped("fonts/Comfortaa-Bold.ttf"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempWorkDir dir;
        const std::string previousRoot = platform::Assets::root();
        platform::Assets::setRoot(dir.path().string());
        std::filesystem::create_directories(std::filesystem::path(c.file).parent_path());
        c.make(c.file);
        const std::string extension = std::filesystem::path(c.file).extension().string();
        std::string message;
        try {
            if (extension == ".ogg") {
                if (std::string(c.file) == "sounds/music.ogg") platform::Sound::loadMusic(c.file);
                else platform::Sound::loadEffect(c.file);
            } else if (extension == ".png") {
                EXPECT_GT(platform::BitmapData::fromAsset(c.file)->width(), 0);
            } else if (extension == ".ttf") {
                platform::Font::registerFont(c.file);
            } else {
                const std::string text = platform::Assets::getText(c.file);
                EXPECT_EQ(text.size(), std::filesystem::file_size(c.file));
            }
        } catch (const platform::AssetError& e) {
            message = e.what();
        }
        platform::Assets::setRoot(previousRoot);
        if (c.refusal.empty()) EXPECT_EQ(message, "");
        else EXPECT_EQ(message.rfind(c.refusal, 0), 0u) << message;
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
