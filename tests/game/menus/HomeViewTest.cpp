/*
 * Drives a whole home screen through its signal box, one frame at a time, and reads back the
 * animation name, the play button and the number of finished exits. The save picks the intro
 * variant as the view is built; later frames carry it into the loop, where the play button
 * appears, and a key or a click starts the out animation. Its end fires animateOutComplete, which
 * the fixture counts. The language is static state, so the test that changes it puts English back.
 */
#include <gtest/gtest.h>

#include "framework/spine/animation/SpineAnimationController.h"
#include "framework/spine/display/SpineBoneHitArea.h"
#include "game/StarCounter.h"
#include "game/menus/MenuRig.h"
#include "game/screens/MenuSkeleton.h"
#include "game/screens/home/HomeSignalBox.h"
#include "game/screens/home/HomeView.h"

using game::HomeView;

namespace {

#if __has_include("game/game/cutScene/view/BabySprite.h")
constexpr std::size_t BABIES = 50;
#else
constexpr std::size_t BABIES = 0;  // the flying baby comes with the cut scenes
#endif

// Members are destroyed in reverse order, so the view goes before the signal box and the rig it
// was built from.
struct Home {
    MenuRig rig;
    game::HomeSignalBox box;
    std::unique_ptr<HomeView> view;
    int outs = 0;

    explicit Home(const std::string& save = "") : rig(save) {
        view = std::make_unique<HomeView>(*rig.titleSheet, *rig.gameUiSheet, box);
        view->animateOutComplete.add([this] { ++outs; });
    }
    std::string animation() const {
        return game::MenuSkeleton::nameOf(*view->skeletonData(), view->animationController().animation());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            rig.tick();
            view->update();
        }
    }
};

}  // namespace

TEST(HomeView, VariantsFromTheSave) {
    struct Case {
        const char* levels;
        const char* intro;
        std::size_t babies;
    };
    const Case cases[] = {
        {"<levels/>", "title_in", 0},
        {"<levels allCleared=\"false\" allPerfect=\"TRUE\"/>", "title_in", 0},
        {"<levels allCleared=\"true\"/>", "title_in_complete", 0},
        {"<levels allCleared=\"true\" allPerfect=\"true\"/>", "title_in_complete", BABIES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        Home home(std::string("<data><options/>") + c.levels + "</data>");
        EXPECT_EQ(home.animation(), c.intro);
        // Read before any frame has run: the babies must be there as soon as the view is built.
        EXPECT_EQ(home.view->babyCount(), c.babies);
        home.frames(70);  // past the one-second intro: the loop, and the play button exists
        // Index 8 is the character just after "title_in": the terminating zero for the plain
        // intro, which adds nothing, and '_' for "title_in_complete", which expects the
        // "_complete" loop.
        EXPECT_EQ(home.animation(), std::string("title_loop") + (c.intro[8] ? "_complete" : ""));
        EXPECT_NE(home.view->playHitArea(), nullptr);
    }
}

TEST(HomeView, AKeyDuringTheIntroLeavesAtOnceAndOnlyOnce) {
    Home home;
    home.frames(5);
    EXPECT_EQ(home.view->playHitArea(), nullptr);  // no click before the intro has ended
    home.box.pressedPlay.dispatch("NONE");
    EXPECT_EQ(home.animation(), "title_out");
    home.box.pressedPlay.dispatch("NONE");  // the key answers once
    home.frames(70);
    EXPECT_EQ(home.outs, 1);
    EXPECT_EQ(home.view->playHitArea(), nullptr);  // the loop never ran, so no button was made
}

TEST(HomeView, KeyThenClickRestartsTheOutAnimationAndLeavesOnce) {
    Home home;
    home.frames(70);
    home.box.pressedPlay.dispatch("NONE");
    home.frames(30);
    home.view->playHitArea()->clicked.dispatch("play_hitArea");
    home.frames(40);
    // By now 70 frames have passed since the key, enough to finish an exit that was left alone,
    // but just 40 since the click.
    EXPECT_EQ(home.outs, 0);  // restarted half way: one second from the click
    home.frames(40);
    EXPECT_EQ(home.outs, 1);
}

TEST(HomeView, SettingsKeysAndLanguage) {
    Home home;
    game::Localisation::changeLanguage("en");
    home.box.pressedMenu.dispatch();
    EXPECT_TRUE(game::SettingsPanelView::isPanelOpen);
    home.box.pressedDirection.dispatch(1);
    home.box.pressedDirection.dispatch(1);
    // Each step reaches the panel as its signal is dispatched, with no frame between, so two steps
    // down from entry 0 give 2.
    EXPECT_EQ(home.view->settingsView().selectedIndex(), 2);
    home.box.menuActionPressed.dispatch();  // the language entry: en -> es
    EXPECT_EQ(game::Localisation::language, "es");
    EXPECT_EQ(home.view->playText(), game::Localisation::generalText("play"));
    EXPECT_NE(home.view->playText(), "Play");
    game::Localisation::changeLanguage("en");
}
