/*
 * Checks the way from gamepad signals to game actions. Most cases use hand-made Joystick objects:
 * connect() announces one to the hub, the test dispatches its button and axis signals, and frame()
 * advances the clock and updates the hub, after which the action states can be read. The last case
 * leaves the hub out and sends a virtual SDL controller through the platform layer. Signals change
 * the action states at the next frame(), so each check on an action follows one.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/input/QWInput.h"
#include "framework/input/QWUserInput.h"
#include "framework/input/joypad/QWJoypadInput.h"
#include "framework/input/InputTestClock.h"
#include "platform/Joystick.h"
#include "platform/Trace.h"

using qw::QWJoypadInput;
using qw::QWUserInput;

// Holds one hub with the control map loaded, the pads plugged into it and the trace lines written
// meanwhile.
class Joypad : public ::testing::Test {
protected:
    void SetUp() override {
        // Installed before the hub exists, so lines traced while it starts up are caught as well.
        platform::setTraceSink([this](const std::string& line) { traces.push_back(line); });
        _hub = std::make_unique<QWUserInput>(false, true, true, 1);
        // A static call that works on the current hub, which therefore has to be created first.
        QWUserInput::loadControls("config/ControlMap.xml");
    }
    void TearDown() override {
        // The hub goes while the pads and the trace sink still exist. Left to member destruction,
        // _pads would be freed before _hub, being declared after it. The sink captures this and
        // must not outlive the fixture.
        _hub.reset();
        platform::setTraceSink({});
    }
    platform::Joystick& connect(const std::string& name) {
        // Held by pointer, so references returned earlier stay valid when the vector grows.
        _pads.push_back(std::make_unique<platform::Joystick>());
        // Set before the announcement, because the name decides on connection whether the pad is
        // accepted and which button map it gets.
        _pads.back()->name = name;
        platform::Joystick::onConnect().dispatch(_pads.back().get());
        return *_pads.back();
    }
    QWJoypadInput& layer() { return *_hub->joypadInput(); }
    void frame() {
        _clock.tick();
        _hub->update();
    }

    std::vector<std::string> traces;
    InputTestClock _clock{16};
    std::unique_ptr<QWUserInput> _hub;
    std::vector<std::unique_ptr<platform::Joystick>> _pads;
};

TEST_F(Joypad, ButtonsAreNormalisedByTheMapChosenFromTheName) {
    struct Case {
        const char* name;
        int raw;
        int canonical;
    };
    // With the first name, raw 14 becomes 0, while raw 11 has no entry of its own and passes
    // through, sharing 11 with raw 4. The lower-case spelling leaves 14 as it is, so the name is
    // matched with case. Other pads keep their numbers.
    const Case cases[] = {
        {"PLAYSTATION(R)3 Controller", 14, 0}, {"PLAYSTATION(R)3 Controller", 3, 7},
        {"PLAYSTATION(R)3 Controller", 0, 6},  {"PLAYSTATION(R)3 Controller", 4, 11},
        {"PLAYSTATION(R)3 Controller", 6, 12}, {"PLAYSTATION(R)3 Controller", 7, 13},
        {"PLAYSTATION(R)3 Controller", 5, 14}, {"PLAYSTATION(R)3 Controller", 11, 11},
        {"playstation(r)3 controller", 14, 14}, {"Some Pad", 7, 7}, {"Some Pad", 8, 8},
    };
    for (const auto& c : cases) {
        auto& pad = connect(c.name);
        // Earlier pads stay connected, so the newest wrapper is the last in the list.
        const auto& connected = *layer().joysticks().back();
        EXPECT_EQ(&connected.joystick(), &pad);
        EXPECT_EQ(connected.mapping().normaliseButton(c.raw), c.canonical) << c.name << " raw " << c.raw;
    }
    EXPECT_EQ(traces.front(), "Connected joystick: PLAYSTATION(R)3 Controller");
}

// Unlike the choice of button map, this match ignores case and finds the word anywhere in the
// name. Such a device gets neither a wrapper nor a trace line.
TEST_F(Joypad, DevicesNamedKeyboardAreIgnored) {
    for (const char* name : {"USB KEYBOARD", "my keyboard", "KeyBoard Deluxe"}) connect(name);
    EXPECT_TRUE(layer().joysticks().empty());
    EXPECT_TRUE(traces.empty());
}

TEST_F(Joypad, ButtonsDriveActionsAndMarkTheJoypad) {
    auto& pad = connect("Some Pad");
    auto* action1 = QWUserInput::getInputState(qw::QWInput::ACTION1);
    pad.onButtonDown.dispatch(0);
    frame();
    EXPECT_TRUE(action1->pressed());
    EXPECT_EQ(QWUserInput::getLastInputType(), QWUserInput::JOYPAD);
    pad.onButtonUp.dispatch(0);
    frame();
    EXPECT_TRUE(action1->released());
}

TEST_F(Joypad, LeftStickUsesStrictDeadZonePerAxis) {
    auto& pad = connect("Some Pad");
    auto* up = QWUserInput::getInputState(qw::QWInput::UP);
    auto* down = QWUserInput::getInputState(qw::QWInput::DOWN);
    pad.onAxisMove.dispatch(1, -0.5);  // the dead zone itself counts as released
    frame();
    EXPECT_FALSE(up->isDown());
    // A move too small to press anything still counts as use of the joypad.
    EXPECT_EQ(QWUserInput::getLastInputType(), QWUserInput::JOYPAD);
    // Axis 1 is the vertical one and negative means up; just past the limit is enough.
    pad.onAxisMove.dispatch(1, -0.51);
    frame();
    EXPECT_TRUE(up->pressed());
    pad.onAxisMove.dispatch(0, 0.9);  // the other axis leaves up and down alone
    frame();
    EXPECT_TRUE(up->isDown());
    pad.onAxisMove.dispatch(1, 0);
    frame();
    EXPECT_TRUE(up->released());
    EXPECT_FALSE(down->isDown());
}

TEST_F(Joypad, HatMovesPressNothing) {
    auto& pad = connect("Some Pad");
    pad.onHatMove.dispatch(0, 1);
    frame();
    // The hat has no action bound to it, so its move shows up in the trace and nowhere else.
    EXPECT_FALSE(QWUserInput::getInputState(qw::QWInput::UP)->isDown());
    EXPECT_EQ(traces.back(), "Moved Hat 0: 1");
    // A trackball only leaves a trace; the last device stays what it was.
    QWUserInput::setLastInputType(QWUserInput::KEYBOARD);
    pad.onTrackballMove.dispatch(1, 0.5);
    EXPECT_EQ(traces.back(), "Moved Trackball 1: 0.5");
    EXPECT_EQ(QWUserInput::getLastInputType(), QWUserInput::KEYBOARD);
}

TEST_F(Joypad, UnpluggingReleasesHeldButtonsAndStick) {
    auto& pad = connect("Some Pad");
    pad.onButtonDown.dispatch(2);      // fast forward
    pad.onAxisMove.dispatch(0, -1.0);  // left
    frame();
    // Makes sure the button really was held, since released() below would otherwise prove nothing.
    ASSERT_TRUE(QWUserInput::getInputState(qw::QWInput::ACTION2)->isDown());
    // The Joystick object itself lives on in _pads, which is what allows the later dispatch on it.
    pad.onDisconnect.dispatch();
    frame();
    EXPECT_TRUE(QWUserInput::getInputState(qw::QWInput::ACTION2)->released());
    EXPECT_TRUE(QWUserInput::getInputState(qw::QWInput::LEFT)->released());
    EXPECT_TRUE(layer().joysticks().empty());
    pad.onButtonDown.dispatch(2);  // the wrapper no longer listens
    frame();
    EXPECT_FALSE(QWUserInput::getInputState(qw::QWInput::ACTION2)->isDown());
}

// A pad SDL knows the layout of, plugged in and out while the game runs.
TEST(PlatformPads, VirtualControllerConnectsPressesAndDisconnects) {
    platform::Joystick::start();
    std::vector<platform::Joystick*> connected;
    int pressed = -1, disconnects = 0;
    // onConnect() is shared by the whole process and these callbacks capture locals by reference,
    // hence the removeAll() at the end.
    platform::Joystick::onConnect().add([&](platform::Joystick* j) {
        connected.push_back(j);
        j->onButtonDown.add([&](int b) { pressed = b; });
        j->onDisconnect.add([&] { ++disconnects; });
    });
    auto pumpPads = [] {
        SDL_Event e;
        SDL_PumpEvents();
        while (SDL_PollEvent(&e)) platform::Joystick::handleEvent(e);
    };
    // Six axes, the full set of controller buttons and no hats. The result is a device index,
    // negative on failure; it is used again to detach, whereas the open joystick is found by its
    // instance id.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    pumpPads();
    ASSERT_EQ(connected.size(), 1u);
    SDL_Joystick* raw = SDL_JoystickFromInstanceID(connected[0]->id);
    ASSERT_NE(raw, nullptr);
    SDL_JoystickSetVirtualButton(raw, SDL_CONTROLLER_BUTTON_START, 1);
    // Setting a virtual button just stores its state; the updates turn it into events for
    // pumpPads() to deliver.
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    pumpPads();
    // SDL numbers START as 6, so a 7 shows that the number was translated.
    EXPECT_EQ(pressed, 7);  // START in the canonical numbering
    int ball = -1;
    double motion = 0;
    connected[0]->onTrackballMove.add([&](int b, double x) { ball = b; motion = x; });
    // The virtual pad was attached without a ball, so the event is built by hand and given
    // straight to the handler. Its horizontal motion of -3 must arrive unscaled.
    SDL_Event rolled{};
    rolled.type = SDL_JOYBALLMOTION;
    rolled.jball.which = connected[0]->id;
    rolled.jball.ball = 1;
    rolled.jball.xrel = -3;
    EXPECT_TRUE(platform::Joystick::handleEvent(rolled));
    EXPECT_EQ(ball, 1);
    EXPECT_EQ(motion, -3);
    SDL_JoystickDetachVirtual(index);
    pumpPads();
    EXPECT_EQ(disconnects, 1);
    platform::Joystick::onConnect().removeAll();
}
