#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/input/InputTestClock.h"
#include "framework/input/QWUserInput.h"
#include "game/game/SignalBox.h"
#include "game/game/ui/pause/PausePanelInputSystem.h"
#include "platform/Event.h"
#include "platform/Stage.h"

using game::PausePanelInputSystem;

namespace {

constexpr int KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40, KEY_SPACE = 32;

class PausePanelKeys : public ::testing::Test {
protected:
    PausePanelKeys() { qw::QWUserInput::loadControls("config/ControlMap.xml"); }

    void SetUp() override {
        grid.setUpKeyAndButtonInput();  // the states of the map loaded above
        _box.changedPauseMenuButtonByKeys.add([this](int c, int r) { moves.emplace_back(c, r); });
        _box.pauseMenuButtonPressedByKeys.add([this](int c, int r) { presses.emplace_back(c, r); });
        frame();
    }
    void key(int code, bool down) {
        platform::KeyboardEvent e(down ? "keyDown" : "keyUp", code);
        _stage.dispatchEvent(e);
    }
    void frame() {
        _clock.tick();
        _hub.update();
        grid.update();
    }
    // Presses and lets go of each key in turn, one frame each.
    void tap(const std::vector<int>& codes) {
        for (int code : codes) {
            key(code, true);
            frame();
            key(code, false);
            frame();
        }
    }
    std::pair<int, int> cell() const { return {grid.column(), grid.row()}; }

    std::vector<std::pair<int, int>> moves, presses;
    platform::Stage _stage{1024, 640};
    InputTestClock _clock{16};
    qw::QWUserInput _hub{false, true, true, 1};
    game::SignalBox _box;
    PausePanelInputSystem grid{_box};
};

}  // namespace

TEST_F(PausePanelKeys, InitReportsTheStartingButton) {
    grid.init(false);
    grid.init(true);
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}}));
}

TEST_F(PausePanelKeys, MovesFollowTheButtonLayout) {
    struct Case {
        bool results;
        std::vector<int> keys;
        std::pair<int, int> end;
    };
    const Case cases[] = {
        {false, {KEY_UP}, {1, 0}},                       // restart up over the empty cell: full screen
        {false, {KEY_UP, KEY_DOWN}, {1, 2}},             // and back
        {false, {KEY_DOWN}, {1, 2}},                     // no next level while paused
        {true, {KEY_UP, KEY_DOWN, KEY_DOWN}, {1, 3}},    // results: down reaches next level
        {true, {KEY_LEFT}, {0, 2}},                      // next level left: menu
        {false, {KEY_LEFT, KEY_DOWN}, {0, 2}},           // column 0 never enters row 3
        {true, {KEY_LEFT, KEY_DOWN}, {0, 2}},
        {false, {KEY_LEFT, KEY_UP}, {0, 1}},             // menu up: sound effects
        {false, {KEY_LEFT, KEY_UP, KEY_RIGHT}, {1, 0}},  // sound effects right: full screen
        {false, {KEY_UP, KEY_LEFT}, {0, 0}},             // full screen left: music
        {false, {KEY_UP, KEY_UP, KEY_RIGHT}, {1, 0}},    // the edges hold
        {false, {KEY_LEFT, KEY_LEFT, KEY_UP, KEY_UP, KEY_UP}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        grid.init(c.results);
        moves.clear();
        tap(c.keys);
        EXPECT_EQ(cell(), c.end);
        EXPECT_EQ(moves.size(), c.keys.size()) << "every move is reported, also against an edge";
        if (!moves.empty()) {
            EXPECT_EQ(moves.back(), c.end);
        }
    }
    EXPECT_TRUE(presses.empty());
}

TEST_F(PausePanelKeys, OneThingPerFrameActionFirstThenLeftRightDownUp) {
    grid.init(true);
    moves.clear();
    key(KEY_SPACE, true);
    key(KEY_LEFT, true);
    frame();
    EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_TRUE(moves.empty());
    key(KEY_SPACE, false);
    key(KEY_LEFT, false);
    frame();

    key(KEY_LEFT, true);
    key(KEY_RIGHT, true);
    frame();
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{0, 2}}));  // only the left move
    frame();                                                      // held, not pressed again yet
    EXPECT_EQ(moves.size(), 1u);
}
