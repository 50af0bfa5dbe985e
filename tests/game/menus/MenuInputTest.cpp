/*
 * Checks which signals the menu input systems send for given keys, with no view involved. Key
 * events go to a stage, QWUserInput turns them into states once a frame, and the input system
 * under test polls those states and dispatches on its signal box. Listeners append a word for each
 * signal to one log string, so a comparison covers the order and the number of signals as well as
 * their kind. SettingsPanelView::isPanelOpen is static and decides what the keys mean, so each
 * test has to set it or rely on the fixture's reset.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include <pugixml.hpp>

#include "framework/input/InputTestClock.h"
#include "framework/input/QWUserInput.h"
#include "game/screens/SettingsPanelView.h"
#include "game/screens/home/HomeInputSystem.h"
#include "game/screens/home/HomeSignalBox.h"
#include "game/screens/levelselect/LevelSelectData.h"
#include "game/screens/levelselect/LevelSelectInputSystem.h"
#include "game/screens/levelselect/LevelSelectSignalBox.h"
#include "platform/Event.h"
#include "platform/Stage.h"

namespace {

// These codes need a binding for player 0 in the control map; an unbound one would leave its log
// empty.
constexpr int UP = 38, DOWN = 40, LEFT = 37, RIGHT = 39, ACTION1 = 32, ACTION2 = 70, MENU = 27;

// The keyboard of player 0 through the shipped control map; each frame() ages the states once.
class MenuInput : public ::testing::Test {
protected:
    MenuInput() { qw::QWUserInput::loadControls("config/ControlMap.xml"); }
    // The flag outlives the fixture, and a test may end with the panel open, which would change
    // the keys' meaning in the next one.
    ~MenuInput() override { game::SettingsPanelView::isPanelOpen = false; }

    // Sends the events in list order without advancing a frame, so all the codes fall between the
    // same two updates.
    void keys(std::initializer_list<int> codes, bool down) {
        for (int code : codes) {
            platform::KeyboardEvent e(down ? "keyDown" : "keyUp", code);
            _stage.dispatchEvent(e);
        }
    }
    // Presses the keys together for one frame, then releases them over the next.
    template <class Poll>
    void press(std::initializer_list<int> codes, Poll poll) {
        // The poll runs on the release frame too, so a signal sent again or on release would show
        // in the log. Afterwards no key is held, which lets cases follow one another.
        keys(codes, true);
        frame(poll);
        keys(codes, false);
        frame(poll);
    }
    template <class Poll>
    void frame(Poll poll) {
        // The order matters: the clock moves first, the states age by it, and only then does the
        // poll read them.
        _clock.tick();
        _hub.update();
        poll();
    }

    std::string log;
    platform::Stage _stage{1024, 640};
    InputTestClock _clock{16};
    qw::QWUserInput _hub{false, true, true, 1};
};

// Members are destroyed in reverse, so the input system goes before the box and data it was built
// on, and the data before its documents.
struct LevelSelectRig {
    pugi::xml_document levels, save;
    std::unique_ptr<game::LevelSelectData> data;
    game::LevelSelectSignalBox box;
    std::unique_ptr<game::LevelSelectInputSystem> input;
    // The listeners keep a reference to `log`, which must outlive the rig; the fixture's member
    // does. None of them changes the data, so one case can't move the selection for the next.
    explicit LevelSelectRig(std::string& log) {
        levels.load_string("<data><level targetTime=\"1\" targetMoves=\"1\">B0,0,0,1,1</level></data>");
        save.load_string("<data><levels/></data>");
        data = std::make_unique<game::LevelSelectData>(0, levels, save);
        input = std::make_unique<game::LevelSelectInputSystem>(*data, box);
        // The sign of the step joins the word and a space ends it: -1 is logged as "level-1 ".
        box.changeLevelArrowPressed.add([&log](int d) { log += "level" + std::to_string(d) + " "; });
        box.changeLevelGroupArrowPressed.add([&log](int d) { log += "group" + std::to_string(d) + " "; });
        box.playButtonActivated.add([&log] { log += "play "; });
        box.quitButtonActivated.add([&log] { log += "quit "; });
        box.pressedMenu.add([&log] { log += "menu "; });
        box.pressedDirection.add([&log](int d) { log += "direction" + std::to_string(d) + " "; });
        box.menuActionPressed.add([&log] { log += "action "; });
    }
};

}  // namespace

TEST_F(MenuInput, LevelSelectTakesOnePressAFrameInPriorityOrder) {
    LevelSelectRig rig(log);
    auto poll = [&] { rig.input->update(); };
    struct Case {
        std::initializer_list<int> keys;
        bool panelOpen;
        const char* expected;
    };
    // With the panel closed one key wins: left beats right, ACTION1 beats left and ACTION2 beats
    // up. With it open, up, down and ACTION1 each get through in one frame, while left, right and
    // ACTION2 send nothing.
    const Case cases[] = {
        {{LEFT}, false, "level-1 "},
        {{RIGHT}, false, "level1 "},
        {{DOWN}, false, "group-1 "},
        {{UP}, false, "group1 "},
        {{ACTION2}, false, "quit "},
        {{LEFT, RIGHT}, false, "level-1 "},
        {{ACTION1, LEFT}, false, "play "},
        {{ACTION2, UP}, false, "quit "},
        {{MENU}, false, "menu "},
        // With the settings open the keys drive the panel and never the selection.
        {{UP, DOWN, ACTION1}, true, "direction-1 direction1 action "},
        {{LEFT, RIGHT, ACTION2}, true, ""},
        {{MENU, DOWN}, true, "menu direction1 "},
    };
    for (const Case& c : cases) {
        // Set before the press, because the input system reads the flag during its poll.
        game::SettingsPanelView::isPanelOpen = c.panelOpen;
        log.clear();
        press(c.keys, poll);
        EXPECT_EQ(log, c.expected) << "panel open " << c.panelOpen;
    }
}

TEST_F(MenuInput, LevelSelectMenuKeyOpeningThePanelHandsItTheSameFrame) {
    LevelSelectRig rig(log);
    // Opens the panel from inside the dispatch, half-way through update(). The log then reads
    // "menu action " and not "menu play ", so the flag must be read after the menu signal has gone
    // out.
    rig.box.pressedMenu.add([] { game::SettingsPanelView::isPanelOpen = true; });
    press({MENU, ACTION1}, [&] { rig.input->update(); });
    EXPECT_EQ(log, "menu action ");
}

TEST_F(MenuInput, HomeKeys) {
    game::HomeSignalBox box;
    game::HomeInputSystem input(box);
    box.pressedPlay.add([this](std::string name) { log += "play:" + name + " "; });
    box.pressedMenu.add([this] { log += "menu "; });
    box.pressedDirection.add([this](int d) { log += "direction" + std::to_string(d) + " "; });
    box.menuActionPressed.add([this] { log += "action "; });
    auto poll = [&] { input.update(); };
    struct Case {
        std::initializer_list<int> keys;
        bool panelOpen;
        const char* expected;
    };
    // Here up and down send a direction whether or not the panel is open, and ACTION1 alone
    // changes meaning. The menu signal comes after the action, unlike in the level select, so
    // ACTION1 with MENU still plays.
    const Case cases[] = {
        {{ACTION1}, false, "play:NONE "},
        {{ACTION1}, true, "action "},
        {{UP}, false, "direction-1 "},
        {{DOWN}, true, "direction1 "},
        {{LEFT, RIGHT, ACTION2}, false, ""},
        {{ACTION1, MENU}, false, "play:NONE menu "},
        {{UP, DOWN, ACTION1, MENU}, true, "direction-1 direction1 action menu "},
    };
    for (const Case& c : cases) {
        game::SettingsPanelView::isPanelOpen = c.panelOpen;
        log.clear();
        press(c.keys, poll);
        EXPECT_EQ(log, c.expected) << "panel open " << c.panelOpen;
    }
    // A held key counts once.
    game::SettingsPanelView::isPanelOpen = false;
    log.clear();
    keys({ACTION1}, true);
    // Thirty polls see the key down and one sees it released, yet a single entry is expected.
    for (int i = 0; i < 30; ++i) frame(poll);
    keys({ACTION1}, false);
    frame(poll);
    EXPECT_EQ(log, "play:NONE ");
    // A destroyed box reaches no listener.
    box.destroy();
    log.clear();
    // The input system still polls and uses the box; with listeners attached, these keys would log
    // play, menu and direction entries.
    press({ACTION1, MENU, UP}, poll);
    EXPECT_EQ(log, "");
}
