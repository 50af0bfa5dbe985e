// The screen state machine, driven with stand-in screens, a stand-in curtain and a library that
// loads like the game's: thirteen frames the first time, at once (reporting twice) afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/asset/AbstractAssetLibrary.h"
#include "framework/content/QWContentSystem.h"
#include "framework/utils/SafeRelease.h"
#include "game/ContentSystem.h"

namespace {

using Log = std::vector<std::string>;

class FakeLibrary : public qw::AbstractAssetLibrary {
public:
    static constexpr int FIRST_LOAD_FRAMES = 13;
    explicit FakeLibrary(Log& log) : _log(log) {}
    void loadAssetsForScreen(const std::string& name) override {
        _log.push_back("load " + name);
        // Both reports arrive before this call returns, so the system has to cope with completion
        // inside its own load request and must not build a second screen on the repeat.
        if (_loaded) {
            loadCompleted.dispatch();
            loadCompleted.dispatch();
        } else {
            _framesLeft = FIRST_LOAD_FRAMES;
        }
    }
    void update() override {
        ++updates;
        // The first test keeps an idle counter at 0, so completion is dispatched once, on the step
        // from 1 to 0.
        if (_framesLeft > 0 && --_framesLeft == 0) {
            _loaded = true;
            loadCompleted.dispatch();
        }
    }
    int updates = 0;

private:
    Log& _log;
    int _framesLeft = 0;
    bool _loaded = false;
};

// Logs "destroy" and "free" separately, which lets a test see a screen that is torn down but still
// allocated. The log is held by reference and written even in the destructor, so it must outlive
// every screen.
class FakeScreen : public qw::QWContentScreen {
public:
    FakeScreen(std::string name, Log& log, bool readyAtOnce) : _name(std::move(name)), _log(log), _ready(readyAtOnce) {}
    ~FakeScreen() override { _log.push_back("free " + _name); }
    void makeContent() override {
        _log.push_back("make " + _name);
        // A ready screen reports from inside makeContent, before the system has finished
        // installing it.
        if (_ready) setupCompleted.dispatch();
    }
    void update() override {
        _log.push_back("update " + _name);
        // Comes last because the callback may switch screens and destroy this one while the call
        // is still on the stack.
        if (onUpdate) onUpdate(*this);
    }
    void destroy() override {
        _log.push_back("destroy " + _name);
        qw::QWContentScreen::destroy();
    }
    std::function<void(FakeScreen&)> onUpdate;

private:
    std::string _name;
    Log& _log;
    bool _ready;
};

// The game's curtain rule over a curtain that covers when the test says so.
class TestSystem : public qw::QWContentSystem {
public:
    explicit TestSystem(Log& log) : qw::QWContentSystem(std::make_unique<FakeLibrary>(log)), _log(log) {}
    void startTransition() override {
        // Without a curtain the transition completes inside this call, so with assets loaded the
        // whole switch happens before the request returns.
        if (!game::ContentSystem::usesCurtain(_currentScreenName, _nextScreenName)) {
            onTransitionInComplete();
            return;
        }
        _log.push_back("curtain in");
        curtainClosing = true;
    }
    // Stands for the moment the curtain has fully closed; until a test calls it, the switch stays
    // suspended.
    void coverScreen() {
        curtainClosing = false;
        onTransitionInComplete();
    }
    void startTransitionOut() override { _log.push_back("curtain out"); }
    void makeNext() override {
        // Only "game" is not ready at once, so its setupCompleted has to be dispatched by the
        // test.
        auto screen = std::make_unique<FakeScreen>(_nextScreenName, _log, _nextScreenName != "game");
        // The pointer is taken before ownership moves away, and is valid only until the system's
        // old screen is freed.
        built[_nextScreenName] = screen.get();
        gotoNext(std::move(screen));
        _log.push_back("raise");
    }
    FakeLibrary& library() { return static_cast<FakeLibrary&>(assetLibrary()); }
    std::map<std::string, FakeScreen*> built;
    bool curtainClosing = false;

private:
    Log& _log;
};

// The table expects a curtain on every way into "game" and from "game" to "levelSelect", but none
// from "game" to "home".
TEST(ContentSystem, CurtainRule) {
    struct Row {
        const char* current;
        const char* next;
        bool curtain;
    };
    const Row rows[] = {
        {"", "home", false},          {"home", "levelSelect", false}, {"home", "game", true},
        {"levelSelect", "game", true}, {"game", "levelSelect", true},  {"game", "game", true},
        {"levelSelect", "home", false}, {"game", "home", false},       {"home", "home", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(game::ContentSystem::usesCurtain(row.current, row.next), row.curtain)
            << row.current << " -> " << row.next;
}

TEST(ContentSystem, FirstLoadTakesThirteenFramesThenBuildsHomeAndReportsOnce) {
    Log log;
    TestSystem system(log);
    system.changeScreen("home");
    int loaded = 0;
    system.currentScreenLoaded().add([&loaded] { ++loaded; });
    EXPECT_EQ(system.state(), TestSystem::State::LOAD);
    // Starting at 1 gives twelve updates, one short of the load, so nothing may be built yet; the
    // next update is the thirteenth.
    for (int frame = 1; frame < FakeLibrary::FIRST_LOAD_FRAMES; ++frame) system.update();
    EXPECT_TRUE(system.built.empty());
    system.update();
    ASSERT_EQ(system.built.count("home"), 1u);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(system.library().updates, FakeLibrary::FIRST_LOAD_FRAMES);
    EXPECT_EQ(system.state(), TestSystem::State::CURRENT_SCREEN);
    // Ready inside makeContent: the curtain is sent out before the screen is raised and reported.
    EXPECT_EQ(log, (Log{"load home", "make home", "curtain out", "raise"}));
    // The update that finished the load did not update the new screen; its first update comes with
    // this call.
    system.update();
    EXPECT_EQ(log.back(), "update home");
}

TEST(ContentSystem, ImmediateSwitchFromInsideAnUpdateFreesTheOldScreenOnlyAfterward) {
    Log log;
    TestSystem system(log);
    system.changeScreen("home");
    for (int frame = 0; frame < FakeLibrary::FIRST_LOAD_FRAMES; ++frame) system.update();
    // Empties the release queue so that what is pending later comes from the switch under test.
    qw::SafeRelease::drain();

    int loadedOnOldSignal = 0;
    system.currentScreenLoaded().add([&loadedOnOldSignal] { ++loadedOnOldSignal; });
    bool stillAlive = false;
    system.built["home"]->onUpdate = [&](FakeScreen& home) {
        // Assets are already loaded and no curtain applies, so this dispatch destroys home and
        // builds levelSelect before it returns. The second request therefore comes from a screen
        // already replaced, and no "load game" may appear in the log.
        home.nextScreenChosen.dispatch("levelSelect", {});
        home.nextScreenChosen.dispatch("game", {});  // only the first request counts
        // Destroyed and replaced, but not freed: this call is still running on it.
        stillAlive = std::find(log.begin(), log.end(), "free home") == log.end();
    };
    log.clear();
    system.update();
    EXPECT_TRUE(stillAlive);
    EXPECT_EQ(loadedOnOldSignal, 1);
    EXPECT_EQ(log, (Log{"update home", "destroy home", "load levelSelect", "make levelSelect", "curtain out", "raise"}));
    EXPECT_EQ(system.currentScreenName(), "levelSelect");
    // The old screen waits in the release queue after update() returns; only drain() runs its
    // destructor.
    EXPECT_GE(qw::SafeRelease::pending(), 1u);
    qw::SafeRelease::drain();
    EXPECT_EQ(log.back(), "free home");
}

TEST(ContentSystem, CurtainSwitchWaitsForCoverAndOpensOnlyWhenTheNewScreenIsReady) {
    Log log;
    TestSystem system(log);
    system.changeScreen("home");
    for (int frame = 0; frame < FakeLibrary::FIRST_LOAD_FRAMES; ++frame) system.update();
    system.built["home"]->onUpdate = [](FakeScreen& home) { home.nextScreenChosen.dispatch("game", {}); };
    log.clear();
    system.update();
    EXPECT_EQ(log, (Log{"update home", "curtain in"}));
    EXPECT_EQ(system.state(), TestSystem::State::NONE);

    // While the curtain closes the old screen is left alone.
    system.update();
    // Still two entries: home got no further update, and nothing was loaded or built early.
    EXPECT_EQ(log.size(), 2u);

    int loaded = 0;
    system.currentScreenLoaded().add([&loaded] { ++loaded; });
    log.clear();
    // The load reports twice inside this call, yet the game may be made and reported only once. No
    // "curtain out" is logged, since the new screen has not signalled that it is ready.
    system.coverScreen();
    // Assets are loaded: the game screen is built inside the cover, and reported once.
    EXPECT_EQ(log, (Log{"destroy home", "load game", "make game", "raise"}));
    EXPECT_EQ(loaded, 1);
    log.clear();
    // Readiness now comes from a later update, and that signal alone must open the curtain.
    system.built["game"]->onUpdate = [](FakeScreen& game) { game.setupCompleted.dispatch(); };
    system.update();
    EXPECT_EQ(log, (Log{"update game", "curtain out"}));
    // Screens still queued write to the local log when freed, so they have to go before it does.
    qw::SafeRelease::drain();
}

}  // namespace
