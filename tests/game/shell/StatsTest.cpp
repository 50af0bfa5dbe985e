#include <gtest/gtest.h>

#include "LoopbackHttpServer.h"
#include "game/stats/Stats.h"
#include "game/stats/StatsManager.h"

namespace {

using namespace std::chrono_literals;

TEST(Stats, EventsArriveInOrderWithEncodedPathAndTitleAndOneClientId) {
    testsupport::LoopbackHttpServer server;
    game::Stats::init("UA-1", "example.test", server.endpoint());
    game::StatsManager::trackEvent("level-start", "level-4", "Level Started - 4");
    game::StatsManager::trackEvent("level-restart", "level-4", "Level Started - 4");
    game::StatsManager::trackEvent("clear", "level-4", "A & B = 100%");
    game::Stats::shutdown();  // still delivers what was queued

    const auto requests = server.requests();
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

TEST(Stats, CallsReturnAtOnceAndShutdownIsBoundedWhenTheServiceHangs) {
    testsupport::LoopbackHttpServer silent(false);
    game::Stats::init("UA-1", "example.test", silent.endpoint());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i) game::StatsManager::trackEvent("death", "level-0", "Death - 0");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 200ms);
    silent.waitForRequests(1, 2s);

    // The exit's grace time is a quarter of a second; the bound leaves room for a loaded machine
    // while still telling it apart from the old two seconds.
    const auto stopping = std::chrono::steady_clock::now();
    game::Stats::shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, 1s);
    EXPECT_FALSE(game::Stats::sending());
}

TEST(Stats, NoAccountSendsNothing) {
    testsupport::LoopbackHttpServer server;
    game::Stats::init("", "example.test", server.endpoint());
    EXPECT_FALSE(game::Stats::sending());
    game::StatsManager::trackEvent("app-started", "", "App Started");
    game::Stats::shutdown();
    EXPECT_EQ(server.waitForRequests(1, 200ms), 0u);
}

}  // namespace
