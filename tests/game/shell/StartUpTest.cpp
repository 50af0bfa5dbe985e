// The real start-up in-process, headless, in a temporary working directory.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "../../framework/user/TempWorkDir.h"
#include "framework/application/QWMain.h"
#include "framework/device/screen/QWScreenInfo.h"
#include "framework/input/QWUserInput.h"
#include "game/AppBase.h"
#include "game/general/MousePointer.h"
#include "game/general/Splash.h"
#include "platform/Application.h"

namespace {

using Trace = std::vector<std::string>;

class TracedAppBase : public game::AppBase {
public:
    explicit TracedAppBase(Trace& trace) : game::AppBase(Deferred{}), _trace(trace) { startUp(); }
    void loadUserData(const std::string& name, const std::string& path, const pugi::xml_document& doc,
                      bool reset) override {
        _trace.push_back("save");
        game::AppBase::loadUserData(name, path, doc, reset);
    }
    void checkFullscreen() override {
        _trace.push_back("fullscreen");
        game::AppBase::checkFullscreen();
    }
    void setupInput() override {
        _trace.push_back("input");
        game::AppBase::setupInput();
        // The pointer is made last in the input step.
        if (game::MousePointer::access() != nullptr) _trace.push_back("pointer");
    }
    void startSound() override {
        _trace.push_back("sound");
        game::AppBase::startSound();
    }
    void makeContent() override {
        _trace.push_back("content");
        game::AppBase::makeContent();
        if (splash() != nullptr) _trace.push_back("splash");
    }
    void onSplashTimerComplete() override {
        _trace.push_back("timer");
        game::AppBase::onSplashTimerComplete();
    }
    void onFirstScreenLoad() override {
        _trace.push_back("first screen");
        game::AppBase::onFirstScreenLoad();
    }

private:
    Trace& _trace;
};

class TracedMain : public qw::QWMain {
public:
    TracedMain(platform::DisplayObjectContainer& root, Trace& trace)
        : qw::QWMain(&root, "Murkwiggle", "1", 60, 2048, 1536, true, 2), _trace(trace) {
        addAppBase();
    }
    void addAppBase() override { _appBase = std::make_unique<TracedAppBase>(_trace); }
    TracedAppBase& app() { return static_cast<TracedAppBase&>(*_appBase); }

private:
    Trace& _trace;
};

TEST(StartUp, RunsItsStepsInOrderAndTheSplashLastsUntilTheFirstScreen) {
    TempWorkDir dir;
    platform::Application application{platform::ApplicationConfig{}};
    Trace trace;
    TracedMain main(application.stage().root(), trace);
    EXPECT_EQ(trace, (Trace{"save", "fullscreen", "input", "pointer", "sound", "content", "splash"}));
    platform::DisplayObjectContainer& root = application.stage().root();
    game::Splash* splash = main.app().splash();
    ASSERT_NE(splash, nullptr);
    // The splash covers the pointer until the first screen raises it.
    EXPECT_GT(root.getChildIndex(splash), root.getChildIndex(game::MousePointer::access()));
    application.step();
    EXPECT_GT(root.getChildIndex(splash), root.getChildIndex(game::MousePointer::access()));

    // The splash timer runs on the clock, so on a slow machine it may already have fired in the
    // step above: loading frames are counted from the frame it fires in, whichever that is.
    auto timerFired = [&trace] { return std::count(trace.begin(), trace.end(), "timer") > 0; };
    int steps = 0, loadingFrames = timerFired() ? 1 : 0;
    while (main.app().splash() != nullptr && steps < 300) {
        application.step();
        ++steps;
        if (timerFired()) ++loadingFrames;
    }
    ASSERT_EQ(main.app().splash(), nullptr) << "no first screen after " << steps << " frames";
    EXPECT_EQ(trace.back(), "first screen");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "timer"), 1);
    // The thirteen loading frames, from the frame the timer fires in.
    EXPECT_GE(loadingFrames, 13);

    // The pointer follows the device used last, and the screen's scale.
    game::MousePointer& pointer = *game::MousePointer::access();
    EXPECT_EQ(root.getChildIndex(&pointer), root.numChildren() - 1);
    qw::QWUserInput::setLastInputType(qw::QWUserInput::KEYBOARD);
    application.step();
    EXPECT_FALSE(pointer.visible);
    qw::QWUserInput::setLastInputType(qw::QWUserInput::MOUSE);
    application.step();
    EXPECT_TRUE(pointer.visible);
    application.stage().setSize(2560, 1080);
    EXPECT_DOUBLE_EQ(pointer.scaleX, qw::QWScreenInfo::access()->scaleRatio);
}

TEST(StartUp, LastLevelPlayedIsKeptToTheLevelsThatExist) {
    struct Row {
        const char* saved;
        int expected;
    };
    const Row rows[] = {{"", 0}, {"abc", 0}, {"7", 7}, {"79", 79}, {"80", 79}, {"4000000000", 79}, {"-3", 0}, {"0x10", 16}};
    for (const Row& row : rows) EXPECT_EQ(game::AppBase::restoredLevelIndex(row.saved, 80), row.expected) << row.saved;
    EXPECT_EQ(game::AppBase::restoredLevelIndex("5", 0), 0);
}

}  // namespace
