// A shipped file that is missing or broken stops the start-up with an error naming it; a save
// that is no file never holds it up.
#include <gtest/gtest.h>

#include <filesystem>

#include "ChildProcess.h"
#include "LinkedAssets.h"
#include "framework/user/QWUserData.h"
#include "platform/RegularFile.h"
#include "support/NonRegularFiles.h"
#include "support/VorbisFiles.h"

namespace {

// Each row spoils one file in an asset folder of its own, runs the whole program on it as a child
// process, and passes only if the run ends by itself, with status 255 and the row's message in its
// output.
TEST(StartUpFailure, ABrokenOrMissingSheetEndsTheRunWithItsName) {
    struct Case {
        const char* file;
        std::optional<std::string> content;  // none: left out, or made by make
        // Searched for as a substring, so a row may give just the start: the GameUI.png row ends
        // after the colon and leaves the reason open.
        const char* message;
        testsupport::MakeFile make = nullptr;
        // A video driver that does not exist: a run that started SDL's video, as opening a window
        // does, would stop with that error instead.
        const char* video = "dummy";
    };
    // The skeleton row closes all 70000 brackets it opens, so its depth is what gets refused, not
    // a syntax error. The sparse file is one byte over the XML limit. Rows that name a video
    // driver must fill make with nullptr first, since the fields are set by position.
    const Case cases[] = {
        {"spritesheets/GameUI.png", "not a picture", "Error : spritesheets/GameUI.png: "},
        {"spritesheets/bitmapFont.xml", std::nullopt, "Error : spritesheets/bitmapFont.xml: file not found"},
        {"spine/home/skeleton.json", R"({"bones":)" + std::string(70000, '[') + std::string(70000, ']') + R"(,"slots":[]})",
         "Error : spine/home/skeleton.json: nested too deep"},
        {"level/Levels.xml", std::nullopt, "Error : level/Levels.xml: not a regular file (a FIFO)", testsupport::makeFifo},
        {"config/Version.txt", std::nullopt, "Error : config/Version.txt: not a regular file (a character device)",
         testsupport::linkToZero},
        {"level/Levels.xml", std::nullopt, "Error : level/Levels.xml: too large",
         testsupport::sparseFile(platform::RegularFile::MAX_XML_BYTES + 1)},
        {"fonts/Comfortaa-Bold.ttf", std::nullopt, "Error : fonts/Comfortaa-Bold.ttf: not a regular file (a FIFO)",
         testsupport::makeFifo},
        {"sounds/music.ogg", testsupport::chained(2, testsupport::vorbisSetup({{4}})),
         "Error : sounds/music.ogg: more than one stream in the file", nullptr, "murkwiggle-no-such-driver"},
        // More channels than the mixer converts: it would refuse them only once the window is open.
        {"sounds/music.ogg",
         testsupport::vorbisStream(1, testsupport::VorbisStream{.setup = testsupport::setupHeader({}, 9), .channels = 9}),
         "Error : sounds/music.ogg: too many channels for the music (9, at most 8)", nullptr,
         "murkwiggle-no-such-driver"},
    };
    for (const Case& c : cases) {
        // Both folders are new for each row, so neither a spoiled file nor anything a run writes
        // reaches the next one.
        testsupport::TempDir work;
        testsupport::LinkedAssets assets({{c.file, c.content}});
        // Runs after the asset folder is built; rows with a maker have no content, which leaves
        // the path free for it.
        if (c.make) c.make(assets.path() + "/" + c.file);
        // The 600 frames are a ceiling: a run that starts despite the spoiled file ends with
        // status 0 and fails the check below, rather than running on to the time limit.
        const auto result = testsupport::runChild(MURKWIGGLE_EXE,
                                                  {{"SDL_VIDEODRIVER", c.video},
                                                   {"SDL_AUDIODRIVER", "dummy"},
                                                   {"MURKWIGGLE_EXIT_AFTER_FRAMES", "600"},
                                                   {"MURKWIGGLE_ASSETS", assets.path()},
                                                   // English, whose font a row replaces
                                                   {"LANGUAGE", "en"},
                                                   {"LC_ALL", "en_US.UTF-8"},
                                                   {"MURKWIGGLE_STATS_ACCOUNT", ""}},
                                                  work.path(), testsupport::EVENT_LIMIT);
        ASSERT_FALSE(result.timedOut) << c.file << ": the game did not end in " << testsupport::EVENT_LIMIT.count()
                                      << " s: " << result.output;
        EXPECT_EQ(result.status, 255) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
    }
}

TEST(StartUpFailure, SomethingThatIsNoSaveIsSetAsideAndPlayStarts) {
    const testsupport::MakeFile makers[] = {testsupport::makeFifo, testsupport::linkToZero};
    // The object is in place before the game starts, so the first look for a save meets it.
    for (const auto& make : makers) {
        testsupport::TempDir work;
        const std::string save = work.path() + "/" + qw::QWUserData::SAVE_FILE_NAME;
        make(save);
        const auto result = testsupport::runChild(MURKWIGGLE_EXE,
                                                  {{"SDL_VIDEODRIVER", "dummy"},
                                                   {"SDL_AUDIODRIVER", "dummy"},
                                                   {"MURKWIGGLE_EXIT_AFTER_FRAMES", "30"},
                                                   {"MURKWIGGLE_STATS_ACCOUNT", ""}},
                                                  work.path(), testsupport::EVENT_LIMIT);
        // Opening a FIFO for reading normally blocks until a writer comes, and none does here; the
        // time limit turns such a hang into a failure.
        ASSERT_FALSE(result.timedOut) << "the game did not end in " << testsupport::EVENT_LIMIT.count()
                                      << " s: " << result.output;
        EXPECT_EQ(result.status, 0) << result.output;
        // The check follows links, so a FIFO or a link to a device still in place fails it: the
        // old object must be gone and a new save written at the same path.
        EXPECT_TRUE(std::filesystem::is_regular_file(save));
        // The text stops before the kind of file is named, so it fits both makers.
        EXPECT_NE(result.output.find("Not a save file at the save's place (MurkwiggleSaveFile.xml: not a regular file"),
                  std::string::npos)
            << result.output;
        EXPECT_NE(result.output.find("; moved to MurkwiggleSaveFile.xml.broken-"), std::string::npos) << result.output;
    }
}

}  // namespace
