/*
 * Drives the home screen and the level select with simulated key presses, frame by frame, and
 * checks which screen each asks for and which level is left current. A test builds a MenuRig
 * first, then a Library of sheets, then a Host that owns the screen and records its requests. The
 * current level is static state, so it is set before the Host builds the screen that reads it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/utils/SafeRelease.h"
#include "game/AssetLibrary.h"
#include "game/ContentScreenName.h"
#include "game/StarCounter.h"
#include "game/game/GameAssets.h"
#include "game/game/level/CurrentLevel.h"
#include "game/general/MenuAssets.h"
#include "game/menus/MenuRig.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/LevelSelectScreen.h"
#include "game/screens/levelselect/LevelSelectData.h"
#include "game/screens/levelselect/LevelSelectSignalBox.h"

namespace {

constexpr int KEY_SPACE = 32, KEY_RIGHT = 39, KEY_UP = 38;

// The library the content system hands to screens, with the sheets the menus draw from.
struct Library {
    game::AssetLibrary library{0.66};
    // Nothing is read from the rig; asking for it means a library can only be built once a rig
    // exists.
    explicit Library(MenuRig& rig) {
        library.menuAssets = std::make_unique<game::MenuAssets>();
        library.menuAssets->titleTileSheet = qw::QWTilesheet::fromAssets("spritesheets/Title");
        library.menuAssets->menuTileSheet = qw::QWTilesheet::fromAssets("spritesheets/Menu");
        library.gameAssets = std::make_unique<game::GameAssets>();
        library.gameAssets->gameUiTileSheet = qw::QWTilesheet::fromAssets("spritesheets/GameUI");
        (void)rig;
    }
};

// What the content system does with a screen's request: it stops updating the screen, and on
// an immediate switch destroys it inside the dispatch, freeing it only after the frame.
template <class Screen>
struct Host {
    std::unique_ptr<Screen> screen;
    std::vector<std::string> requests;
    // Stays set after `screen` has been moved out, so it must not be followed once `frame` has
    // drained the released screen.
    Screen* raw;
    explicit Host(game::AssetLibrary& library) : screen(std::make_unique<Screen>(library)), raw(screen.get()) {
        // The screen's own code is still on the stack here, so it is handed to SafeRelease instead
        // of being deleted. The move leaves `screen` null, which is how `frame` and the tests see
        // that it has gone. The lambda holds `this`, so a Host has to stay where it was built.
        screen->nextScreenChosen.add([this](std::string name, qw::QWContentScreen::Options) {
            requests.push_back(name);
            screen->destroy();
            qw::SafeRelease::release(std::move(screen));
        });
        screen->makeContent();
    }
    // The input ages before the screen reads it, and the drain comes last, when no call into the
    // screen is running.
    void frame(MenuRig& rig) {
        rig.tick();
        if (screen) screen->update();
        qw::SafeRelease::drain();
    }
};

}  // namespace

TEST(MenuScreens, HomeLeavesOnceForTheLevelSelectOrStraightIntoPlay) {
    struct Case {
        const char* what;
        std::string levels;
        int lastPlayed;
        const char* next;
        int level;
    };
    const Case cases[] = {
        {"first run", "<levels lastplayed=\"0\"/>", 0, "game", 0},
        {"no stars, last played kept", "<levels lastplayed=\"7\"/>", 7, "game", 7},
        {"a last level the file lacks", "<levels/>", 4000, "game", 0},
        {"one star", "<levels><level cleared=\"true\" bestTime=\"99999\" bestMoves=\"99999\"/></levels>", 0,
         "levelSelect", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRig rig("<data><options/>" + c.levels + "</data>", false);
        Library lib(rig);
        game::CurrentLevel::set_index(c.lastPlayed);
        // The count is static, so a star from an earlier case would otherwise carry over and could
        // change the next screen.
        game::StarCounter::collectedStarCount = 0;
        Host<game::HomeScreen> host(lib.library);
        for (int i = 0; i < 30; ++i) host.frame(rig);
        EXPECT_TRUE(host.requests.empty());
        rig.key(KEY_SPACE, true);
        // The key stays down throughout: the loop ends as soon as the request empties `screen`,
        // and 300 frames bound the wait if none comes.
        for (int i = 0; i < 300 && host.screen; ++i) host.frame(rig);
        rig.key(KEY_SPACE, false);
        // Asked once, then released after the frame in which it was destroyed.
        ASSERT_EQ(host.requests, std::vector<std::string>{c.next});
        EXPECT_EQ(host.screen, nullptr);
        EXPECT_EQ(qw::SafeRelease::pending(), 0u);
        EXPECT_EQ(game::CurrentLevel::get_index(), c.level);
    }
}

TEST(MenuScreens, LevelSelectPlaysTheChosenLevel) {
    std::string levels = "<levels>";
    // Every level earns three stars, so 80 levels give the 240 expected below.
    for (int i = 0; i < 80; ++i) levels += "<level cleared=\"true\" bestTime=\"1\" bestMoves=\"1\"/>";
    MenuRig rig("<data><options/>" + levels + "</levels></data>", false);
    Library lib(rig);
    // Levels go in groups of ten: 37 is group 3, place 7, and the 54 reached later is group 5,
    // place 4.
    game::CurrentLevel::set_index(37);
    Host<game::LevelSelectScreen> host(lib.library);
    EXPECT_EQ(host.raw->data()->currentLevelGroupIndex, 3);
    EXPECT_EQ(host.raw->data()->displayLevelIndex, 7);
    EXPECT_EQ(game::StarCounter::collectedStarCount, 240);
    // The frame after the release lets the hub see the key up, so that pressing the same key again
    // counts as a new press.
    auto press = [&](int key) {
        rig.key(key, true);
        host.frame(rig);
        rig.key(key, false);
        host.frame(rig);
    };
    press(KEY_UP);
    press(KEY_UP);
    for (int i = 0; i < 4; ++i) press(KEY_RIGHT);
    EXPECT_EQ(host.raw->data()->selectedLevelIndex(), 54);
    rig.key(KEY_SPACE, true);
    host.frame(rig);  // a key press is acted on in the same frame
    EXPECT_EQ(host.requests, std::vector<std::string>{"game"});
    EXPECT_EQ(game::CurrentLevel::get_index(), 54);
    EXPECT_EQ(game::CurrentLevel::levelGroup, 5);
    rig.key(KEY_SPACE, false);
}
