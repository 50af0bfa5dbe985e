/*
 * Drives a real Application through SDL and checks what comes out: frame order, pacing, drawn
 * pixels and the events its listeners hear. The push helpers put hand-made events into SDL's
 * queue, where they wait until step() or exec() reads them and turns them into stage, keyboard or
 * pointer events. A test therefore registers its listeners first, pushes its events, runs a frame
 * and then compares the recorded strings. Two tests set an environment variable before building
 * the Application, which makes exec() return after that many frames.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Application.h"

using namespace platform;

namespace {

// The event carries the real window's ID, as one sent by SDL would. SDL_PushEvent copies the event
// into the queue, so the local may go out of scope at once.
void pushWindowEvent(Application& app, Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(app.window());
    e.window.data1 = data1;
    e.window.data2 = data2;
    SDL_PushEvent(&e);
}

// Only the key symbol is filled in; the scancode and modifiers stay zero, so these events test the
// mapping by symbol alone.
void pushKey(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

void pushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

// The button event carries its own position, so a release can happen at another point than the
// press without a motion event between them.
void pushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

}  // namespace

TEST(Application, RunsTheRequestedFramesHeadlessAndDrawsTheTree) {
    setenv("MURKWIGGLE_EXIT_AFTER_FRAMES", "3", 1);
    {
        // The inner block ends the Application's life before the last checks, which need both
        // current() pointers cleared.
        Application app{ApplicationConfig{}};
        EXPECT_EQ(Application::current(), &app);
        EXPECT_EQ(app.stage().stageWidth(), 1024);
        EXPECT_EQ(app.stage().stageHeight(), 640);

        std::vector<std::string> order;
        app.beforeFrame.add([&] { order.push_back("before"); });
        app.stage().addEventListener(EventType::ENTER_FRAME, [&](Event&) { order.push_back("enterFrame"); });
        Sprite box;
        box.graphics().beginFill(0x00FF00);
        box.graphics().drawRect(0, 0, 10, 10);
        box.graphics().endFill();
        box.x = 20;
        app.stage().root().addChild(&box);

        EXPECT_EQ(app.exec(), 0);
        EXPECT_EQ(app.frameCount(), 3);
        EXPECT_EQ(order, (std::vector<std::string>{"before", "enterFrame", "before", "enterFrame", "before", "enterFrame"}));
        EXPECT_EQ(app.batchesLastFrame(), 1);
        // Pixels are counted only for a bench that asks.
        EXPECT_EQ(app.pixelsLastFrame(), 0);
        // Counting starts after exec(), so the zero above covers the uncounted frames. The extra
        // step() then draws the 10x10 box once: 100 pixels.
        app.setCountingPixels(true);
        app.step();
        EXPECT_EQ(app.pixelsLastFrame(), 100);

        Uint32 pixels[2] = {0, 0};
        SDL_Rect row{19, 5, 2, 1};  // the background, then the box's first column
        // The last argument is the pitch in bytes: one row of two 4-byte pixels is 8, the size of
        // the whole array.
        ASSERT_EQ(SDL_RenderReadPixels(app.renderer(), &row, SDL_PIXELFORMAT_ARGB8888, pixels, sizeof pixels), 0);
        EXPECT_EQ(pixels[0], 0xFFCC0B19u);
        EXPECT_EQ(pixels[1], 0xFF00FF00u);
    }
    // The environment belongs to the process, so a limit left set would also end exec() early in
    // later tests.
    unsetenv("MURKWIGGLE_EXIT_AFTER_FRAMES");
    EXPECT_EQ(Application::current(), nullptr);
    EXPECT_EQ(Stage::current(), nullptr);
}

TEST(Application, PacesFramesToTheStageFrameRate) {
    setenv("MURKWIGGLE_EXIT_AFTER_FRAMES", "7", 1);
    Application app{ApplicationConfig{}};
    // The clock starts after construction, so the time spent opening the window can't help the
    // test pass.
    const Uint64 start = SDL_GetPerformanceCounter();
    EXPECT_EQ(app.exec(), 0);
    const double ms = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - start) /
                      static_cast<double>(SDL_GetPerformanceFrequency());
    unsetenv("MURKWIGGLE_EXIT_AFTER_FRAMES");
    // Six waits of 1/60 s; sleeping to the millisecond may start each frame up to 1 ms early.
    EXPECT_GE(ms, 6 * 1000.0 / 60 - 1);
    EXPECT_EQ(app.frameCount(), 7);
}

TEST(Application, WindowAndKeyboardEventsReachTheStage) {
    Application app{ApplicationConfig{}};
    app.step();  // drain whatever the window sent at creation

    std::vector<std::string> seen;
    // The cast gives null for events that aren't keyboard events, so those lines hold just the
    // type. For a resize the size is read from the stage inside the listener, which proves the
    // stage has its new size before the event goes out.
    auto note = [&](Event& e) {
        std::string line = e.type;
        if (auto* key = dynamic_cast<KeyboardEvent*>(&e)) line += " " + std::to_string(key->keyCode);
        if (e.type == EventType::RESIZE)
            line += " " + std::to_string(app.stage().stageWidth()) + "x" + std::to_string(app.stage().stageHeight());
        seen.push_back(line);
    };
    for (const char* type : {EventType::RESIZE, EventType::ACTIVATE, EventType::DEACTIVATE, EventType::KEY_DOWN,
                             EventType::KEY_UP})
        app.stage().addEventListener(type, note);

    pushWindowEvent(app, SDL_WINDOWEVENT_RESIZED, 800, 500);
    pushWindowEvent(app, SDL_WINDOWEVENT_SIZE_CHANGED, 800, 500);  // SDL sends both: one resize
    pushWindowEvent(app, SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(app, SDL_WINDOWEVENT_FOCUS_GAINED);
    pushKey(SDL_KEYDOWN, SDLK_p);
    pushKey(SDL_KEYDOWN, SDLK_p, 1);  // held: the OS repeat stays a keyDown
    pushKey(SDL_KEYUP, SDLK_p);
    pushKey(SDL_KEYDOWN, SDLK_LEFT);
    app.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"resize 800x500", "deactivate", "activate", "keyDown 80", "keyDown 80",
                                              "keyUp 80", "keyDown 37"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // No frame limit is set here, so the queued quit event is what lets exec() return.
    EXPECT_EQ(app.exec(), 0);
}

TEST(Application, PointerEventsGoToTheSpriteUnderThePointerAndBubble) {
    Application app{ApplicationConfig{}};
    app.step();

    Sprite button;
    button.name = "button";
    button.graphics().beginFill(0xFFFFFF);
    button.graphics().drawRect(0, 0, 50, 50);
    button.graphics().endFill();
    // The hit area covers 100 to 150 on both axes: (120, 130) is inside it and (10, 10) is
    // outside.
    button.x = button.y = 100;
    button.alpha = 0;  // invisible hit areas still take the pointer
    app.stage().root().addChild(&button);

    std::vector<std::string> onButton, onRoot;
    for (const char* type : {EventType::MOUSE_MOVE, EventType::MOUSE_DOWN, EventType::MOUSE_UP, EventType::CLICK,
                             EventType::RIGHT_MOUSE_DOWN, EventType::RIGHT_MOUSE_UP, EventType::MOUSE_OVER,
                             EventType::MOUSE_OUT}) {
        button.addEventListener(type, [&](Event& e) { onButton.push_back(e.type); });
        // "root" here stands for any target other than the button. Listening on root shows both
        // the events that bubble up from the button and those sent while the pointer is over empty
        // space.
        app.stage().root().addEventListener(type, [&](Event& e) {
            onRoot.push_back(e.type + "@" + (e.target == &button ? "button" : "root"));
        });
    }

    // All eight events are handled in one step(), in the order pushed. The first motion enters the
    // button, so mouseOver comes before mouseMove. The first press and release land on the same
    // sprite and make a click, although the pointer moved by one pixel between them.
    pushMotion(120, 130);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 120, 130);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 121, 131);
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 121, 131);
    pushMotion(10, 10);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 10);  // released elsewhere: no click
    pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
    pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10);
    app.step();

    EXPECT_EQ(onButton, (std::vector<std::string>{"mouseOver", "mouseMove", "mouseDown", "mouseUp", "click",
                                                  "mouseDown", "mouseOut"}));
    // The first seven entries bubbled up from the button; the last five came after the pointer
    // left it. Neither the left release at (10, 10) nor the right button pair produces a click.
    EXPECT_EQ(onRoot, (std::vector<std::string>{
                          "mouseOver@button", "mouseMove@button", "mouseDown@button", "mouseUp@button",
                          "click@button", "mouseDown@button", "mouseOut@button", "mouseOver@root", "mouseMove@root",
                          "mouseUp@root", "rightMouseDown@root", "rightMouseUp@root"}));
    EXPECT_DOUBLE_EQ(app.stage().mouseX(), 10);
}
