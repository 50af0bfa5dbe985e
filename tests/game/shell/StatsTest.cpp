#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "LoopbackHttpServer.h"
#include "game/stats/Stats.h"
#include "game/stats/StatsManager.h"

namespace {

using namespace std::chrono_literals;
using testsupport::EVENT_LIMIT;

TEST(Stats, EventsArriveInOrderWithEncodedPathAndTitleAndOneClientId) {
    testsupport::LoopbackHttpServer server;
    game::Stats::init("UA-1", "example.test", server.endpoint());
    game::StatsManager::trackEvent("level-start", "level-4", "Level Started - 4");
    game::StatsManager::trackEvent("level-restart", "level-4", "Level Started - 4");
    game::StatsManager::trackEvent("clear", "level-4", "A & B = 100%");
    ASSERT_EQ(server.waitForRequests(3, EVENT_LIMIT), 3u) << "waited " << EVENT_LIMIT.count() << " s for three page views";
    game::Stats::shutdown();

    const auto requests = server.requestsSoFar();
    ASSERT_EQ(requests.size(), 3u);
    auto first = testsupport::parseForm(requests[0].body);
    auto second = testsupport::parseForm(requests[1].body);
    auto third = testsupport::parseForm(requests[2].body);
    EXPECT_EQ(first["dp"], "/game-stats/level-start/level-4");
    EXPECT_EQ(second["dp"], "/game-stats/level-restart/level-4");
    EXPECT_EQ(second["dt"], "Level Started - 4");
    EXPECT_EQ(third["dt"], "A & B = 100%");  // escaped, so it stays one field
    EXPECT_EQ(third.size(), first.size());
    EXPECT_EQ(first["cid"], third["cid"]);
}

// Whatever the service does, a call never waits for it, and the exit's grace time ends the
// sending on time: a request that gets no answer is cut off, and a queue that would take seconds
// to send is dropped.
TEST(Stats, CallsReturnAtOnceAndShutdownIsBoundedWhenTheServiceHangsOrLags) {
    struct Case {
        const char* service;
        bool answers;
        std::chrono::milliseconds delay;
    };
    const Case cases[] = {{"never answers", false, 0ms}, {"answers each view after 200 ms", true, 200ms}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        testsupport::LoopbackHttpServer server(c.answers, c.delay);
        game::Stats::init("UA-1", "example.test", server.endpoint());
        // A call that waited on the network would take the request's time, seconds.
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 200; ++i) game::StatsManager::trackEvent("death", "level-0", "Death - 0");
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        ASSERT_GE(server.waitForRequests(1, EVENT_LIMIT), 1u) << "waited " << EVENT_LIMIT.count() << " s for a page view";

        // The exit's grace time is a quarter of a second; the bound leaves room for a loaded machine
        // while still telling it apart from the old two seconds, or from sending the whole queue.
        const auto stopping = std::chrono::steady_clock::now();
        game::Stats::shutdown();
        EXPECT_LT(std::chrono::steady_clock::now() - stopping, 1s);
        EXPECT_FALSE(game::Stats::sending());
    }
}

TEST(Stats, NoAccountSendsNothing) {
    testsupport::LoopbackHttpServer server;
    game::Stats::init("", "example.test", server.endpoint());
    EXPECT_FALSE(game::Stats::sending());
    game::StatsManager::trackEvent("app-started", "", "App Started");
    game::Stats::shutdown();
    EXPECT_TRUE(server.requestsSoFar().empty());
}

}  // namespace
