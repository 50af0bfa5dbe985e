/*
 * Pins down the calling order and lifetime rules of Signal. Listeners are registered through add,
 * addWithPriority, addOnce or connect, and dispatch passes its arguments on to them while the
 * tests record the calls in a vector or a running sum. Several listeners change the signal from
 * inside a dispatch, by adding, removing or destroying, so the expected values also fix what a
 * dispatch in progress may still run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Signal.h"

using platform::Signal;

TEST(Signal, OrderWithoutPriorityIsNewestFirst) {
    Signal<int> s;
    std::vector<std::string> order;
    s.add([&](int) { order.push_back("a"); });
    s.add([&](int) { order.push_back("b"); });
    s.add([&](int) { order.push_back("c"); });
    s.dispatch(1);
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
}

TEST(Signal, PrioritiesRunHigherFirstThenInOrderOfAdding) {
    Signal<> s;
    std::vector<std::string> order;
    s.add([&] { order.push_back("plain1"); });
    s.add([&] { order.push_back("plain2"); });
    s.addWithPriority([&] { order.push_back("p1"); }, 1);
    s.add([&] { order.push_back("plain3"); });
    s.addWithPriority([&] { order.push_back("p5"); }, 5);
    s.addWithPriority([&] { order.push_back("p1b"); }, 1);
    s.dispatch();
    // plain1 and plain2 were added before any priority was in use, so they stand newest first.
    // plain3 came after p1, so it goes behind its equals instead.
    EXPECT_EQ(order, (std::vector<std::string>{"p5", "p1", "p1b", "plain2", "plain1", "plain3"}));
}

TEST(Signal, AddOnceRunsOnce) {
    Signal<int, int> s;
    int sum = 0;
    s.addOnce([&](int a, int b) { sum += a + b; });
    s.dispatch(1, 2);
    s.dispatch(1, 2);
    EXPECT_EQ(sum, 3);
    EXPECT_EQ(s.numListeners(), 0u);
}

TEST(Signal, RemovalAndAdditionDuringDispatchAreSafe) {
    Signal<> s;
    std::vector<std::string> order;
    platform::ListenerId later = 0;
    // Added first, so it runs last; the newest listener removes it before its turn.
    later = s.add([&] { order.push_back("removed"); });
    s.add([&] {
        order.push_back("remover");
        s.remove(later);
        s.add([&] { order.push_back("added"); });
    });
    s.dispatch();
    // The listener added in mid-dispatch has to wait for the next one.
    EXPECT_EQ(order, (std::vector<std::string>{"remover"}));
    order.clear();
    s.dispatch();
    EXPECT_EQ(order.front(), "added");
}

TEST(Signal, AKeyNamesOneListenerAndASecondAddUnderItIsRefused) {
    Signal<> s;
    int calls = 0;
    struct Owner {
        int first = 0, second = 0;
    } owner;
    s.add([&] { calls += 1; }, &owner.first);
    s.add([&] { calls += 10; }, &owner.second);  // one owner, two keys: both run
    try {
        s.addOnce([&] { calls += 100; }, &owner.first);
        FAIL() << "a second listener under one key was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("already added under key"), std::string::npos) << e.what();
    }
    s.dispatch();
    EXPECT_EQ(calls, 11);
    EXPECT_TRUE(s.remove(static_cast<const void*>(&owner.first)));
    s.dispatch();
    EXPECT_EQ(calls, 21);
    // Once the key is free again it can be used again, also from inside a once-listener.
    s.addOnce([&] { s.addOnce([&] { calls += 1000; }, &owner.first); }, &owner.first);
    // The outer once-listener must give up its key before its body runs, or the inner addOnce
    // would throw. This dispatch brings calls from 21 to 31, and the next adds 10 + 1000.
    s.dispatch();
    s.dispatch();
    EXPECT_EQ(calls, 1041);
}

TEST(Signal, ASignalDestroyedByItsOwnListenerStopsDispatching) {
    auto s = std::make_unique<Signal<std::string>>();
    std::vector<std::string> heard;
    s->add([&](std::string text) { heard.push_back("older " + text); });
    s->add([&](std::string text) {
        heard.push_back("newest " + text);
        // The signal goes away while its own listener is running. The next line still reaches
        // heard through the lambda's captures, so the callable must stay alive until it returns.
        s.reset();
        heard.push_back("still " + text);  // the argument outlives the signal
    });
    s->dispatch("hello");
    EXPECT_EQ(heard, (std::vector<std::string>{"newest hello", "still hello"}));
}

TEST(Signal, ConnectionsRemoveTheirListenerAndMayOutliveTheSignal) {
    int calls = 0;
    platform::Connection outliving;
    {
        Signal<int> s;
        {
            platform::Connection c = s.connect([&](int n) { calls += n; });
            s.dispatch(1);
            platform::Connection moved = std::move(c);
            // Moving hands the listener over without removing it, which the second dispatch(1)
            // confirms by raising calls to 2.
            EXPECT_FALSE(c.connected());
            EXPECT_TRUE(moved.connected());
            s.dispatch(1);
        }
        s.dispatch(100);  // the connection is gone, so is the listener
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(s.numListeners(), 0u);

        // A listener whose owner drops its connection mid-dispatch does not run later in it.
        std::unique_ptr<platform::Connection> victim;
        victim = std::make_unique<platform::Connection>(s.connect([&](int) { calls += 1000; }));
        // killer is newer than victim's listener and so runs first; had the other still run, calls
        // would be 1002.
        platform::Connection killer = s.connect([&](int) { victim.reset(); });
        s.dispatch(1);
        EXPECT_EQ(calls, 2);
        // outliving is declared outside this block, so s is destroyed first and must leave it
        // disconnected.
        outliving = s.connect([&](int) {});
    }
    EXPECT_FALSE(outliving.connected());
    outliving.disconnect();  // the signal is gone: nothing to do, nothing touched
}
