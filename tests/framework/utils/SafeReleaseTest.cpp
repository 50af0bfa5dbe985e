/*
 * Checks that an object released from inside its own method stays usable until the release queue
 * is drained. Releasing empties the owner's pointer at once, while the deletion waits. The first
 * test lets a stage frame do the draining through HostMain and ScreenHost; the next two call drain
 * by hand, and the last also lets HostMain's end do it. The queue is shared by the whole program,
 * so the pending counts hold only if earlier tests left it empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/application/QWMain.h"
#include "framework/utils/SafeRelease.h"
#include "platform/Signal.h"
#include "platform/Stage.h"

namespace {

// A screen that asks its owner to end it from inside its own update, then keeps using itself.
class EndingScreen {
public:
    EndingScreen(std::vector<std::string>& log, std::unique_ptr<EndingScreen>& owner) : _log(log), _owner(owner) {}
    ~EndingScreen() { _log.push_back("deleted " + _name); }
    void update() {
        // _owner is the host's own _screen, so the host already sees no screen when this update
        // returns.
        qw::SafeRelease::release(std::move(_owner));
        _name += " (updated)";  // touches this object after the release: must still be alive
        _log.push_back("returned " + _name);
    }

private:
    std::vector<std::string>& _log;
    std::unique_ptr<EndingScreen>& _owner;
    std::string _name = "screen";
};

class ScreenHost : public qw::QWAppBase {
public:
    explicit ScreenHost(std::vector<std::string>& log) : _log(log) {
        // _screen is still empty when passed; the screen only stores the reference, which names
        // the pointer that is about to own it.
        _screen = std::make_unique<EndingScreen>(log, _screen);
    }
    void update() override {
        if (_screen) _screen->update();
        _log.push_back(_screen ? "host sees screen" : "host sees none");
    }

private:
    std::vector<std::string>& _log;
    std::unique_ptr<EndingScreen> _screen;
};

class HostMain : public qw::QWMain {
public:
    explicit HostMain(std::vector<std::string>& log) : QWMain(nullptr, "Test", "1", 60, 2048, 1536, true, 2), _log(log) {
        // Called from this constructor's body because a virtual call made in the base constructor
        // would not reach this override, and _log would not be bound yet.
        addAppBase();
    }
    void addAppBase() override { _appBase = std::make_unique<ScreenHost>(_log); }

private:
    std::vector<std::string>& _log;
};

TEST(SafeRelease, AScreenEndedFromItsOwnUpdateIsDeletedAfterTheFrame) {
    platform::Stage stage(1024, 640);
    std::vector<std::string> log;
    HostMain main(log);
    stage.dispatchEnterFrame();
    EXPECT_EQ(qw::SafeRelease::pending(), 0u);
    // The deletion comes last and carries the changed name, showing that both the screen's update
    // and the host's had finished first.
    EXPECT_EQ(log, (std::vector<std::string>{"returned screen (updated)", "host sees none", "deleted screen (updated)"}));
}

// Listens through a connection it owns; drops itself from inside the dispatch.
class SelfEndingListener {
public:
    SelfEndingListener(platform::Signal<int>& signal, std::unique_ptr<SelfEndingListener>& owner, std::vector<int>& heard)
        : _owner(owner), _heard(heard) {
        // The callback captures this, so the connection is a member and ends together with the
        // listener.
        _connection = signal.connect([this](int n) { onSignal(n); });
    }

private:
    void onSignal(int n) {
        qw::SafeRelease::release(std::move(_owner));
        _heard.push_back(n + _offset);  // still alive until the drain
    }
    std::unique_ptr<SelfEndingListener>& _owner;
    std::vector<int>& _heard;
    int _offset = 100;
    platform::Connection _connection;
};

TEST(SafeRelease, AListenerEndedInsideADispatchLivesUntilTheDrainAndThenStopsListening) {
    platform::Signal<int> signal;
    std::vector<int> heard;
    std::unique_ptr<SelfEndingListener> listener;
    listener = std::make_unique<SelfEndingListener>(signal, listener, heard);
    signal.add([&](int n) { heard.push_back(n); });  // newest first: runs before the listener

    signal.dispatch(1);
    EXPECT_EQ(listener, nullptr);
    EXPECT_EQ(qw::SafeRelease::pending(), 1u);
    EXPECT_EQ(signal.numListeners(), 2u);
    qw::SafeRelease::drain();
    EXPECT_EQ(signal.numListeners(), 1u);  // the connection went with its owner

    signal.dispatch(2);
    // The first dispatch gives 1 from the plain listener, then 1 + 100 = 101 from the ending one;
    // the second reaches only the plain listener and gives 2.
    EXPECT_EQ(heard, (std::vector<int>{1, 101, 2}));
}

// Releases a second object from its destructor.
struct Chain {
    Chain(std::vector<std::string>& log, std::string name, std::unique_ptr<Chain> next)
        : log(log), name(std::move(name)), next(std::move(next)) {}
    ~Chain() {
        log.push_back(name);
        // When this runs inside a drain, the next object joins the queue being emptied; a null
        // next adds nothing.
        qw::SafeRelease::release(std::move(next));
    }
    std::vector<std::string>& log;
    std::string name;
    std::unique_ptr<Chain> next;
};

TEST(SafeRelease, ReleasesMadeWhileDrainingAndAtShutdownAreDeletedToo) {
    std::vector<std::string> log;
    qw::SafeRelease::release(std::make_unique<Chain>(log, "a", std::make_unique<Chain>(log, "b", nullptr)));
    qw::SafeRelease::release(std::make_unique<Chain>(log, "c", nullptr));
    qw::SafeRelease::release(std::unique_ptr<Chain>());  // nothing to hold
    EXPECT_EQ(qw::SafeRelease::pending(), 2u);
    qw::SafeRelease::drain();
    // Deleting "a" queues "b" behind the already waiting "c", so "b" goes last, within the same
    // drain.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(qw::SafeRelease::pending(), 0u);

    platform::Stage stage(1024, 640);
    {
        // Gives the host's screen a log of its own, so its deletion line cannot end up last in the
        // log checked below.
        std::vector<std::string> unused;
        HostMain main(unused);
        // No frame or drain follows, so only the end of main can delete this object.
        qw::SafeRelease::release(std::make_unique<Chain>(log, "at exit", nullptr));
    }
    EXPECT_EQ(log.back(), "at exit");
}

}  // namespace
