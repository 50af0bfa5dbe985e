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

#include "ChildProcess.h"
#include "framework/asset/ImagePrefetch.h"
#include "framework/display/drawtiles/QWTilesheet.h"
#include "game/AssetLibrary.h"
#include "game/game/GameAssets.h"
#include "game/general/MenuAssets.h"
#include "platform/Assets.h"

namespace {

namespace fs = std::filesystem;

class AssetLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previousRoot = platform::Assets::root();
        const fs::path sheets = fs::path(_dir.path()) / "spritesheets";
        fs::create_directories(sheets);
        const fs::path fixture = fs::path(MURKWIGGLE_FIXTURES) / "display";
        std::vector<std::string> names;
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
        qw::ImagePrefetch::clear();
        platform::Assets::setRoot(_previousRoot);
    }
    fs::path asset(const std::string& name) const { return fs::path(_dir.path()) / name; }

private:
    testsupport::TempDir _dir;
    std::string _previousRoot;
};

TEST_F(AssetLibraryTest, FirstRequestCompletesOnTheThirteenthUpdateLaterOnesAtOnce) {
    game::AssetLibrary::prefetch("_twoThirds");
    game::AssetLibrary library(0.66, "_twoThirds");
    int reports = 0;
    library.loadCompleted.add([&reports] { ++reports; });
    library.loadAssetsForScreen("home");
    EXPECT_EQ(reports, 0);
    for (int update = 1; update <= 12; ++update) library.update();
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(library.menuAssets->isLoadComplete);  // the menu set finished on the fifth
    EXPECT_FALSE(library.gameAssets->isLoadComplete);
    library.update();
    EXPECT_EQ(reports, 1);
    library.update();
    EXPECT_EQ(reports, 1);
    ASSERT_TRUE(library.gameAssets->interactivesTileSheet);
    EXPECT_EQ(library.gameAssets->interactivesTileSheet->getImageIndexFromName("right"), 1);
    ASSERT_TRUE(library.menuAssets->titleTileSheet);

    // Nothing is read again for a later screen.
    fs::remove(asset("spritesheets/Title.png"));
    library.loadAssetsForScreen("game");
    EXPECT_EQ(reports, 3);
}

TEST_F(AssetLibraryTest, ReadStepsWaitForALateDecoderAndTheLoadStillTakesThirteenUpdates) {
    // Every image comes from its decoder two frames late, as on a busy machine.
    std::promise<void> open;
    const std::shared_future<void> gate = open.get_future().share();
    game::AssetLibrary::prefetch("_twoThirds", [gate](const std::string& path) {
        gate.wait();
        return qw::ImagePrefetch::decode(path);
    });
    std::atomic<bool> decoded = false;
    std::jthread late([&] {
        std::this_thread::sleep_for(std::chrono::microseconds(2 * 1000000 / 60));
        decoded = true;
        open.set_value();
    });

    game::AssetLibrary library(0.66, "_twoThirds");
    int reports = 0;
    library.loadCompleted.add([&reports] { ++reports; });
    library.loadAssetsForScreen("home");
    library.update();
    EXPECT_TRUE(decoded) << "the first read steps returned before their images were there";
    for (int update = 2; update <= 12; ++update) library.update();
    EXPECT_EQ(reports, 0);
    ASSERT_TRUE(library.gameAssets->gameUiTileSheet);
    ASSERT_TRUE(library.menuAssets->menuTileSheet);
    library.update();
    EXPECT_EQ(reports, 1);
}

TEST_F(AssetLibraryTest, MenuSheetsAreUsableOneAfterTheOther) {
    game::MenuAssets menus;
    int reports = 0;
    menus.loadCompleted.add([&reports] { ++reports; });
    menus.update();
    menus.update();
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
        std::FILE* f = std::fopen(asset("spritesheets/GameUI.png").c_str(), "wb");
        std::fputs("not a picture", f);
        std::fclose(f);
    }
    fs::remove(asset("spritesheets/Menu.xml"));
    game::AssetLibrary::prefetch("_twoThirds");
    struct Case {
        std::function<void()> load;
        std::string file;
    };
    game::GameAssets levelSheets("_twoThirds");
    game::MenuAssets menuSheets;
    const Case cases[] = {
        {[&] { for (int i = 0; i < 12; ++i) levelSheets.update(); }, "spritesheets/GameUI.png: "},
        {[&] { for (int i = 0; i < 4; ++i) menuSheets.update(); }, "spritesheets/Menu.xml: file not found"},
    };
    for (const Case& c : cases) {
        try {
            c.load();
            ADD_FAILURE() << "no error for " << c.file;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.file, 0), 0u) << e.what();
        }
    }
}

}  // namespace
