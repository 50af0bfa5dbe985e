#include <SDL.h>
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/input/QWInput.h"
#include "framework/input/QWUserInput.h"
#include "framework/input/keyboard/KeyState.h"
#include "framework/input/keyboard/QWKeyboardInput.h"
#include "framework/input/InputTestClock.h"
#include "platform/Assets.h"
#include "platform/Event.h"
#include "platform/Keyboard.h"
#include "platform/Stage.h"

using qw::QWInput;
using qw::QWUserInput;

namespace {

// One row per frame: what happens to the key before the update, and what the update shows.
struct Frame {
    enum Act { NONE, PRESS, RELEASE, TAP } act;
    bool down;
    int frames;
};

void apply(qw::KeyState& key, Frame::Act act) {
    if (act == Frame::PRESS || act == Frame::TAP) key.set_isDown(true);
    if (act == Frame::RELEASE || act == Frame::TAP) key.set_isDown(false);
}

void expectFrames(qw::KeyState& key, const std::vector<Frame>& frames, InputTestClock& clock) {
    for (std::size_t i = 0; i < frames.size(); ++i) {
        apply(key, frames[i].act);
        clock.tick();
        key.update();
        EXPECT_EQ(key.isDown(), frames[i].down) << "update " << i + 1;
        EXPECT_EQ(key.currentStateDurationFrames(), frames[i].frames) << "update " << i + 1;
    }
}

class ScopedAssetRoot {
public:
    explicit ScopedAssetRoot(const std::string& root) : _old(platform::Assets::root()) { platform::Assets::setRoot(root); }
    ~ScopedAssetRoot() { platform::Assets::setRoot(_old); }

private:
    std::string _old;
};

void pressKey(int code, bool down) {
    platform::KeyboardEvent event(down ? "keyDown" : "keyUp", code);
    if (down)
        QWUserInput::instance()->keyboardInput()->onKeyDown(event);
    else
        QWUserInput::instance()->keyboardInput()->onKeyUp(event);
}

}  // namespace

TEST(KeyState, PressReleaseAndHoldTiming) {
    InputTestClock clock(125);
    qw::KeyState key(38, false, 0.5, 0.25);
    expectFrames(key, {{Frame::PRESS, true, 1}, {Frame::NONE, true, 2}, {Frame::NONE, true, 3},
                       {Frame::RELEASE, false, 1}, {Frame::NONE, false, 2},
                       // pressed and released between the same two frames: the press shows for
                       // one frame, the release at the next
                       {Frame::TAP, true, 1}, {Frame::NONE, false, 1}, {Frame::NONE, false, 2},
                       // pressed again before the tap's release showed: one press, held on
                       {Frame::TAP, true, 1}, {Frame::PRESS, true, 2}, {Frame::RELEASE, false, 1}},
                 clock);
}

TEST(KeyState, AutoFireRepeatsAfterStartPlusDelayThenEveryDelay) {
    // Start 0.5 s, delay 0.25 s, 0.1 s per frame: the first repeat once the down time passes
    // 0.75 (update 8); it restarts at 0.5 and repeats every 3 updates.
    InputTestClock clock(100);
    qw::KeyState key(38, true, 0.5, 0.25);
    std::vector<Frame> frames = {{Frame::PRESS, true, 1}};
    const int expected[] = {2, 3, 4, 5, 6, 7, 1, 2, 3, 1, 2, 3, 1};
    for (int f : expected) frames.push_back({Frame::NONE, true, f});
    frames.push_back({Frame::RELEASE, false, 1});
    expectFrames(key, frames, clock);
}

TEST(KeyState, AutoFireRepeatsOnlyWhenHeldStrictlyLongerThanStartPlusDelay) {
    // Start 0.2 s, delay 0.1 s, 0.1 s per frame: at update 3 the down time equals start + delay
    // (the same sum, bit for bit) and must not repeat; at update 4 it is longer and repeats, and
    // the time restarts from 0.2.
    InputTestClock clock(100);
    qw::KeyState key(38, true, 0.2, 0.1);
    std::vector<Frame> frames = {{Frame::PRESS, true, 1}};
    for (int f : {2, 3, 1, 2, 1}) frames.push_back({Frame::NONE, true, f});
    expectFrames(key, frames, clock);
}

class InputHub : public ::testing::Test {
protected:
    void SetUp() override { _hub = std::make_unique<QWUserInput>(false, true, true, 1); }
    void load(const std::string& fixture) {
        ScopedAssetRoot root(MURKWIGGLE_FIXTURES);
        QWUserInput::loadControls("input/" + fixture);
    }
    void frame() {
        _clock.tick();
        _hub->update();
    }
    InputTestClock _clock{125};
    std::unique_ptr<QWUserInput> _hub;
};

TEST_F(InputHub, ShippedControlMapBindsEveryPolledAction) {
    QWUserInput::loadControls("config/ControlMap.xml");
    const int keys[][2] = {{QWInput::UP, 38},      {QWInput::UP, 87},      {QWInput::DOWN, 40},
                           {QWInput::DOWN, 83},    {QWInput::LEFT, 37},    {QWInput::LEFT, 65},
                           {QWInput::RIGHT, 39},   {QWInput::RIGHT, 68},   {QWInput::ACTION1, 32},
                           {QWInput::ACTION1, 13}, {QWInput::ACTION2, 70}, {QWInput::MENU, 27},
                           {QWInput::MENU, 80}};
    for (const auto& [action, code] : keys) {
        pressKey(code, true);
        frame();
        EXPECT_TRUE(QWUserInput::getInputState(action)->pressed()) << "key " << code;
        pressKey(code, false);
        frame();
        EXPECT_TRUE(QWUserInput::getInputState(action)->released()) << "key " << code;
    }
    EXPECT_EQ(QWUserInput::getInputState(9), nullptr);
}

TEST_F(InputHub, ControlMapQuirks) {
    load("quirks.xml");
    auto* up = QWUserInput::getInputState(QWInput::UP);
    auto* down = QWUserInput::getInputState(QWInput::DOWN);
    auto* left = QWUserInput::getInputState(QWInput::LEFT);

    // "0x26" is 38; device3 after a missing device2 is not read.
    pressKey(87, true);
    frame();
    EXPECT_FALSE(up->isDown());
    pressKey(38, true);
    frame();
    EXPECT_TRUE(up->pressed());

    // Key 38 is bound again for LEFT, but only the first binding read is ever driven.
    EXPECT_FALSE(left->isDown());

    // "TRUE" is not "true": no auto-fire, the counter just grows.
    for (int i = 0; i < 12; ++i) frame();
    EXPECT_EQ(up->currentStateDurationFrames(), 13);

    // "keyboard" binds nothing; binding 2 still works.
    pressKey(40, true);
    frame();
    EXPECT_FALSE(down->isDown());
    pressKey(83, true);
    frame();
    EXPECT_TRUE(down->pressed());

    // A key the platform has no code for (0) drives no binding left without a code.
    pressKey(0, true);
    frame();
    EXPECT_FALSE(QWUserInput::getInputState(QWInput::MENU)->isDown());
    EXPECT_EQ(QWUserInput::getInputState(9), nullptr);
}

TEST_F(InputHub, NumbersMayCarrySpacesAndASign) {
    pugi::xml_document document;
    document.load_string(R"(<map><general autoFireDelay=" 0.25" autoFireStart="+0.5"/><player deadZone="0.5">
        <qwInput useAutoFire="true" device1="Keyboard" code1=" 38"/>
        <qwInput/><qwInput/><qwInput/><qwInput/><qwInput/><qwInput/><qwInput/><qwInput/></player></map>)");
    QWUserInput::mapControls(document);
    auto* up = QWUserInput::getInputState(QWInput::UP);
    pressKey(38, true);
    frame();
    EXPECT_TRUE(up->pressed());
    // Frame steps are capped at 0.1 s: the down time first passes 0.75 at update 8.
    for (int i = 0; i < 6; ++i) frame();
    EXPECT_EQ(up->currentStateDurationFrames(), 7);
    frame();
    EXPECT_TRUE(up->pressed());
}

TEST_F(InputHub, SecondBindingShowsFreshPressesUntilBothAreUp) {
    QWUserInput::loadControls("config/ControlMap.xml");
    auto* up = QWUserInput::getInputState(QWInput::UP);
    pressKey(38, true);
    frame();
    frame();
    pressKey(87, true);
    frame();
    EXPECT_TRUE(up->pressed());
    frame();
    pressKey(87, false);
    frame();
    EXPECT_TRUE(up->pressed());
    pressKey(38, false);
    frame();
    EXPECT_TRUE(up->released());
}

TEST_F(InputHub, DeactivationReleasesHeldKeys) {
    QWUserInput::loadControls("config/ControlMap.xml");
    pressKey(32, true);
    frame();
    platform::Event deactivate("deactivate");
    _hub->keyboardInput()->onDeactivate(deactivate);
    frame();
    EXPECT_TRUE(QWUserInput::getInputState(QWInput::ACTION1)->released());
}

TEST_F(InputHub, BadControlMapsAreRefusedNamingTheFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"short.xml", "input/short.xml: player 0 defines 2 actions, 9 required"},
        {"nogeneral.xml", "input/nogeneral.xml: no general element"},
        {"missing.xml", "input/missing.xml: file not found"},
    };
    for (const auto& [file, message] : cases) {
        _hub.reset();
        _hub = std::make_unique<QWUserInput>(false, true, true, 1);
        try {
            load(file);
            ADD_FAILURE() << file << " was accepted";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
    EXPECT_THROW(load("broken.xml"), std::runtime_error);
}

TEST_F(InputHub, LastInputTypeSignalsOncePerFrameAndOnlyForRealChanges) {
    std::vector<int> seen;
    QWUserInput::getLastInputTypeChangedSignal().add([&](int type) { seen.push_back(type); });
    QWUserInput::setLastInputType(QWUserInput::KEYBOARD);
    QWUserInput::setLastInputType(QWUserInput::JOYPAD);
    frame();
    QWUserInput::setLastInputType(QWUserInput::MOUSE);
    QWUserInput::setLastInputType(QWUserInput::JOYPAD);  // back where it began: nothing to tell
    frame();
    pressKey(999, true);  // an untracked key still marks the keyboard
    frame();
    frame();
    EXPECT_EQ(seen, (std::vector<int>{QWUserInput::JOYPAD, QWUserInput::KEYBOARD}));
}

TEST_F(InputHub, SecondHubIsInert) {
    QWUserInput second(false, true, true, 1);
    EXPECT_EQ(QWUserInput::instance(), _hub.get());
    EXPECT_EQ(second.keyboardInput(), nullptr);
}

TEST(KeyCodes, EveryKeyOfTheShippedControlMapTranslates) {
    const int keys[][2] = {{SDLK_UP, 38},   {SDLK_w, 87},      {SDLK_DOWN, 40},     {SDLK_s, 83},
                           {SDLK_LEFT, 37}, {SDLK_a, 65},      {SDLK_RIGHT, 39},    {SDLK_d, 68},
                           {SDLK_SPACE, 32}, {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_f, 70},
                           {SDLK_ESCAPE, 27}, {SDLK_p, 80}};
    for (const auto& [sdl, code] : keys) EXPECT_EQ(platform::keyCodeFromSDL(sdl), code) << SDL_GetKeyName(sdl);
}

TEST(PointerInput, MouseCountsAsUsedAfterMoreThanTenPixelsOrAnyMouseEvent) {
    platform::Stage stage(1024, 640);
    InputTestClock clock(16);
    QWUserInput hub(false, true, true, 1);
    auto frame = [&] {
        clock.tick();
        hub.update();
    };
    struct Case {
        double x, y;
        int before, after;
    };
    const Case cases[] = {
        {6, 8, QWUserInput::KEYBOARD, QWUserInput::KEYBOARD},        // exactly 10 px from (0, 0)
        {16.5, 8, QWUserInput::KEYBOARD, QWUserInput::MOUSE},        // 10.5 px
        {16.5, 8, QWUserInput::JOYPAD, QWUserInput::JOYPAD},         // still
    };
    for (const auto& c : cases) {
        QWUserInput::setLastInputType(c.before);
        stage.setMousePosition(c.x, c.y);
        frame();
        EXPECT_EQ(QWUserInput::getLastInputType(), c.after) << c.x << "," << c.y;
    }
    // A key event through the stage marks the keyboard; a mouse event on the root the mouse.
    platform::KeyboardEvent key("keyDown", 38);
    stage.dispatchEvent(key);
    EXPECT_EQ(QWUserInput::getLastInputType(), QWUserInput::KEYBOARD);
    platform::MouseEvent move("mouseMove", 16.5, 8);
    stage.root().dispatchEvent(move);
    EXPECT_EQ(QWUserInput::getLastInputType(), QWUserInput::MOUSE);
}
