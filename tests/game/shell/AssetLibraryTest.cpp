// The game's library over an asset folder of tiny sheets under the real names.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "framework/asset/ImagePrefetch.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "game/AssetLibrary.h"
#include "game/game/GameAssets.h"
#include "game/general/MenuAssets.h"
#include "platform/Application.h"
#include "platform/Assets.h"
#include "platform/Event.h"

namespace {

namespace fs = std::filesystem;

// Runs the game's asset loads against a temporary folder in which each sheet is a copy of one tiny
// image and its XML, so the real names and load order are used at little cost. SetUp() fills the
// folder and makes it the asset root; TearDown() drops the prefetched images and puts the old root
// back, because both are shared by the whole process. The tests then advance the loads one
// update() at a time and check after which update a sheet, the completion report or an error
// appears.
class AssetLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previousRoot = platform::Assets::root();
        const fs::path sheets = fs::path(_dir.path()) / "spritesheets";
        fs::create_directories(sheets);
        const fs::path fixture = fs::path(MURKWIGGLE_FIXTURES) / "display";
        std::vector<std::string> names;
        // The names come from the asset classes themselves, so a sheet added to those lists gets
        // its files here without a change to the test.
        for (const std::string& path : game::GameAssets::sheetPaths("_twoThirds")) names.push_back(path);
        names.push_back(game::MenuAssets::TITLE_SHEET);
        names.push_back(game::MenuAssets::MENU_SHEET);
        for (const std::string& name : names) {
            fs::copy_file(fixture / "tiny_sheet.png", fs::path(_dir.path()) / (name + ".png"));
            fs::copy_file(fixture / "tiny_sheet.xml", fs::path(_dir.path()) / (name + ".xml"));
        }
        platform::Assets::setRoot(_dir.path());
    }
    void TearDown() override {
        // Images decoded from this test's folder must not be handed to the next test, which uses
        // the same names.
        qw::ImagePrefetch::clear();
        platform::Assets::setRoot(_previousRoot);
    }
    fs::path asset(const std::string& name) const { return fs::path(_dir.path()) / name; }

private:
    testsupport::TempDir _dir;
    std::string _previousRoot;
};

// The load as the game's paced loop runs it (a frame each 1/60 s), with the decoders ready before
// it starts or two frames late, as on a busy machine: a read step whose image is still decoding
// waits for it inside its frame, so the first request completes on the thirteenth update either
// way. Later requests complete at once.
TEST_F(AssetLibraryTest, FirstRequestCompletesOnTheThirteenthUpdateLaterOnesAtOnce) {
    // One more than the thirteen needed, so a report that came twice would show in the last entry.
    constexpr int UPDATES = 14;
    for (bool late : {false, true}) {
        SCOPED_TRACE(late ? "decoders two frames late" : "decoders ready");
        qw::ImagePrefetch::clear();
        platform::Application app{platform::ApplicationConfig{}};  // before the decoder threads
        std::promise<void> open;
        // A shared future, so that several decoder threads can wait on the one promise; each copy
        // of the lambda holds its own handle to it.
        const std::shared_future<void> gate = open.get_future().share();
        std::atomic<std::size_t> decoded = 0;
        game::AssetLibrary::prefetch("_twoThirds", [gate, &decoded](const std::string& path) {
            gate.wait();
            qw::ImagePrefetch::Decoded image = qw::ImagePrefetch::decode(path);
            ++decoded;
            return image;
        });
        const std::size_t images = game::GameAssets::imagePaths("_twoThirds").size() + game::MenuAssets::imagePaths().size();
        // With the gate open, the wait makes sure that each image is decoded before the first
        // update. In the late case the gate stays shut until the first frame has begun.
        if (!late) {
            open.set_value();
            ASSERT_TRUE(testsupport::waitUntil([&] { return decoded == images; })) << decoded << " of " << images << " decoded";
        }

        game::AssetLibrary library(0.66, "_twoThirds");
        int reports = 0;
        library.loadCompleted.add([&reports] { ++reports; });
        std::vector<int> reportsAfter;  // after each update
        bool menusDoneBeforeLevels = false, readAfterFirstUpdate = false;
        // Lives outside the frame handler, so starting it does not block that frame. It is
        // declared after `open` and is therefore joined before the promise is destroyed.
        std::jthread opener;
        app.stage().addEventListener(platform::EventType::ENTER_FRAME, [&](platform::Event&) {
            if (reportsAfter.empty()) {
                library.loadAssetsForScreen("home");
                // Asking for the assets only starts the load; the report must come from a later
                // update.
                EXPECT_EQ(reports, 0);
                if (late) {
                    opener = std::jthread([&open] {
                        // 2 * 1000000 / 60 is 33333 microseconds, two frames at 60 per second.
                        std::this_thread::sleep_for(std::chrono::microseconds(2 * 1000000 / 60));
                        open.set_value();
                    });
                }
            }
            library.update();
            reportsAfter.push_back(reports);
            // In the late case nothing can be decoded until the gate opens some 33 ms later, so a
            // count above 0 right after the first update shows that the update waited for its
            // image.
            if (reportsAfter.size() == 1) readAfterFirstUpdate = decoded > 0;
            if (reportsAfter.size() == 12)  // the menu set finished on the fifth
                menusDoneBeforeLevels = library.menuAssets->isLoadComplete && !library.gameAssets->isLoadComplete;
            if (reportsAfter.size() == UPDATES) app.quit();
        });
        EXPECT_EQ(app.exec(), 0);

        EXPECT_TRUE(readAfterFirstUpdate) << "the first read steps gave their frame back instead of waiting";
        std::vector<int> expected(UPDATES, 0);
        // Index 12 is the thirteenth update. The entry after it stays at 1, since the load reports
        // once.
        expected[12] = expected[13] = 1;
        EXPECT_EQ(reportsAfter, expected) << "reports after each update";
        EXPECT_TRUE(menusDoneBeforeLevels);
        ASSERT_TRUE(library.gameAssets->interactivesTileSheet);
        EXPECT_EQ(library.gameAssets->interactivesTileSheet->getImageIndexFromName("right"), 1);
        ASSERT_TRUE(library.menuAssets->titleTileSheet);

        // Nothing is read again for a later screen.
        fs::remove(asset("spritesheets/Title.png"));
        library.loadAssetsForScreen("game");
        EXPECT_EQ(reports, 3);
        // The second pass of the loop loads everything afresh and needs the file back.
        fs::copy_file(fs::path(MURKWIGGLE_FIXTURES) / "display" / "tiny_sheet.png", asset("spritesheets/Title.png"));
    }
}

TEST_F(AssetLibraryTest, MenuSheetsAreUsableOneAfterTheOther) {
    game::MenuAssets menus;
    int reports = 0;
    menus.loadCompleted.add([&reports] { ++reports; });
    menus.update();
    menus.update();
    // Each menu sheet takes two updates: the title sheet is there after the second, the menu sheet
    // after the fourth. The set as a whole is complete after the sixth, so a sheet can be used
    // before isLoadComplete is set.
    EXPECT_TRUE(menus.titleTileSheet);
    EXPECT_FALSE(menus.menuTileSheet);
    menus.update();
    menus.update();
    EXPECT_TRUE(menus.menuTileSheet);
    EXPECT_FALSE(menus.isLoadComplete);
    menus.update();
    menus.update();
    EXPECT_TRUE(menus.isLoadComplete);
    EXPECT_EQ(reports, 1);
    menus.destroy();
    EXPECT_FALSE(menus.menuTileSheet);
    EXPECT_TRUE(menus.titleTileSheet);
}

TEST_F(AssetLibraryTest, ABrokenSheetStopsTheLoadNamingTheFile) {
    {
        // Opening with "wb" empties the copied image, leaving a file that exists but cannot be
        // decoded. The second fault is of the other kind, a file that is missing.
        std::FILE* f = std::fopen(asset("spritesheets/GameUI.png").c_str(), "wb");
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    fs::remove(asset("spritesheets/Menu.xml"));
    // Started after the files are damaged, so a decoder thread is the first to meet the bad image.
    // The error still has to come out of update(), on the thread that runs the load.
    game::AssetLibrary::prefetch("_twoThirds");
    struct Case {
        std::function<void()> load;
        std::string file;
    };
    game::GameAssets levelSheets("_twoThirds");
    game::MenuAssets menuSheets;
    // The update counts are upper limits, as the exception ends the loop early. For the bad image
    // just the file name is fixed, while the missing file must also give its reason.
    const Case cases[] = {
        {[&] { for (int i = 0; i < 12; ++i) levelSheets.update(); }, "spritesheets/GameUI.png: "},
        {[&] { for (int i = 0; i < 4; ++i) menuSheets.update(); }, "spritesheets/Menu.xml: file not found"},
    };
    for (const Case& c : cases) {
        try {
            c.load();
            ADD_FAILURE() << "no error for " << c.file;
        } catch (const std::exception& e) {
            // rfind() with position 0 can match at the start alone, so the message has to begin
            // with the file's name.
            EXPECT_EQ(std::string(e.what()).rfind(c.file, 0), 0u) << e.what();
        }
    }
}

}  // namespace
