// Every device the scripted player uses reaches the game's own input layer through the real
// event queue: keys, the virtual pad's buttons, and the mouse at window coordinates.
#include <gtest/gtest.h>

#include "e2e/support/GameDriver.h"
#include "e2e/support/GameLook.h"
#include "framework/input/QWInputState.h"
#include "framework/input/QWUserInput.h"
#include "platform/Application.h"
#include "platform/Stage.h"

namespace {

using e2e::GameDriver;
using e2e::GameLook;
using e2e::WorkDir;

constexpr int ACTION = 4, FAST_FORWARD = 5, MENU = 8;  // rows of the control map

TEST(InputDevices, KeysAndPadButtonsHoldTheirGameInputsAndMouseLandsOnTheStagePoint) {
    WorkDir dir;
    GameDriver driver;
    GameLook look(driver);
    ASSERT_TRUE(driver.waitFor("the splash to go", [&] { return !look.splashShown(); }));

    struct Row {
        const char* what;
        int input;
        int device;
        // True presses and false lets go; the lambdas hold the driver by reference, so the rows
        // must not outlive it.
        std::function<void(bool)> hold;
    };
    // The keyboard rows come first, so "pad A" is the row where the last input type has to change
    // from keyboard to pad; the two after it check that it stays there.
    const Row rows[] = {
        {"space", ACTION, qw::QWUserInput::KEYBOARD, [&](bool d) { d ? driver.keyDown(SDLK_SPACE) : driver.keyUp(SDLK_SPACE); }},
        {"F", FAST_FORWARD, qw::QWUserInput::KEYBOARD, [&](bool d) { d ? driver.keyDown(SDLK_f) : driver.keyUp(SDLK_f); }},
        {"escape", MENU, qw::QWUserInput::KEYBOARD, [&](bool d) { d ? driver.keyDown(SDLK_ESCAPE) : driver.keyUp(SDLK_ESCAPE); }},
        {"pad A", ACTION, qw::QWUserInput::JOYPAD, [&](bool d) { driver.padButton(SDL_CONTROLLER_BUTTON_A, d); }},
        {"pad X", FAST_FORWARD, qw::QWUserInput::JOYPAD, [&](bool d) { driver.padButton(SDL_CONTROLLER_BUTTON_X, d); }},
        {"pad start", MENU, qw::QWUserInput::JOYPAD, [&](bool d) { driver.padButton(SDL_CONTROLLER_BUTTON_START, d); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.hold(true);
        // The press travels through the event queue, so frames must run before the state is read.
        driver.step(2);
        qw::QWInputState* state = qw::QWUserInput::getInputState(row.input);
        // An ASSERT, since a null state would be dereferenced on the next line.
        ASSERT_NE(state, nullptr);
        EXPECT_TRUE(state->isDown());
        EXPECT_EQ(qw::QWUserInput::getLastInputType(), row.device);
        row.hold(false);
        driver.step(2);
        // Reads the state object fetched during the press, so one object has to follow the input
        // both down and up.
        EXPECT_FALSE(state->isDown());
    }

    const platform::Point window(300, 200);
    driver.moveMouse(window);
    driver.step();
    // The expected point comes from the driver's own conversion, so no window scale is written
    // into the test.
    const platform::Point stage = driver.toStage(window);
    EXPECT_DOUBLE_EQ(driver.application().stage().mouseX(), stage.x);
    EXPECT_DOUBLE_EQ(driver.application().stage().mouseY(), stage.y);
    // The last row left the pad as the latest device, so moving the mouse, with no click, must be
    // enough to change it.
    EXPECT_EQ(qw::QWUserInput::getLastInputType(), qw::QWUserInput::MOUSE);
}

}  // namespace
