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

// Whatever the service does, a call never waits for it, and the exit ends the sending: a request
// that gets no answer is cut off, and the queue behind it is dropped. Told where it can be by what
// the service saw: the worker sends one request at a time, and a service that never answers
// holds the first for the request's whole time limit (5 s), so calls that waited on the network
// would take 5 s each, and an exit that did not cut the request off would wait that long for each
// view queued behind it.
TEST(Stats, CallsReturnAtOnceAndShutdownEndsTheSendingWhenTheServiceHangsOrLags) {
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
        constexpr int CALLS = 200;
        for (int i = 0; i < CALLS; ++i) game::StatsManager::trackEvent("death", "level-0", "Death - 0");
        ASSERT_GE(server.waitForRequests(1, EVENT_LIMIT), 1u) << "waited " << EVENT_LIMIT.count() << " s for a page view";
        // Cut off, the unanswered request ends with the exit's grace time; waited out, only with
        // its own 5 s limit. The one reading of the clock here, 16 times the grace time: a cut-off
        // is a matter of time by nature.
        const auto stopping = std::chrono::steady_clock::now();
        game::Stats::shutdown();
        if (!c.answers) EXPECT_LT(std::chrono::steady_clock::now() - stopping, 4s) << "the unanswered request was not cut off";
        EXPECT_FALSE(game::Stats::sending());
        // Every request the worker made is read by now: what it sent, it sent one at a time.
        const std::size_t sent = server.requestsSoFar().size();
        // The queue holds 64 views, 13 s of sending at the lagging service's pace.
        EXPECT_LT(sent, 60u) << "the exit sent the queue";
        if (!c.answers) EXPECT_LE(sent, 2u) << "the calls waited for the service";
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
