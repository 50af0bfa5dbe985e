#include <gtest/gtest.h>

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
    EXPECT_EQ(order, (std::vector<std::string>{"remover"}));
    order.clear();
    s.dispatch();
    EXPECT_EQ(order.front(), "added");
}

TEST(Signal, KeyedListenersAreAddedOnceAndRemovedByKey) {
    Signal<> s;
    int calls = 0;
    int owner = 0;
    s.add([&] { ++calls; }, &owner);
    s.add([&] { ++calls; }, &owner);
    s.dispatch();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(s.remove(static_cast<const void*>(&owner)));
    s.dispatch();
    EXPECT_EQ(calls, 1);
}
