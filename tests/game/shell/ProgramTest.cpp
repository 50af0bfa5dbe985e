#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "LoopbackHttpServer.h"

namespace {

using namespace std::chrono_literals;
using testsupport::EVENT_LIMIT;
using testsupport::runChild;
using testsupport::TempDir;

// A headless run of the whole program with usage statistics off unless a test turns them on.
std::map<std::string, std::string> headless(int frames) {
    return {{"SDL_VIDEODRIVER", "dummy"},
            {"SDL_AUDIODRIVER", "dummy"},
            {"MURKWIGGLE_EXIT_AFTER_FRAMES", std::to_string(frames)},
            {"MURKWIGGLE_ASSETS", ""},
            {"MURKWIGGLE_STATS_ACCOUNT", ""},
            {"MURKWIGGLE_STATS_DOMAIN", ""},
            {"MURKWIGGLE_STATS_ENDPOINT", ""}};
}

TEST(Program, StartsRunsFramesAndExitsCleanly) {
    TempDir dir;
    const auto result = runChild(MURKWIGGLE_EXE, headless(300), dir.path(), EVENT_LIMIT);
    ASSERT_FALSE(result.timedOut) << "300 frames took over " << EVENT_LIMIT.count() << " s: " << result.output;
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output.find("Error :"), std::string::npos) << result.output;
}

TEST(Program, AMissingAssetRootStopsWithAnErrorNamingIt) {
    TempDir dir;
    auto env = headless(10);
    env["MURKWIGGLE_ASSETS"] = "/nonexistent";
    const auto result = runChild(MURKWIGGLE_EXE, env, dir.path(), EVENT_LIMIT);
    ASSERT_FALSE(result.timedOut) << "the game did not end in " << EVENT_LIMIT.count() << " s: " << result.output;
    EXPECT_EQ(result.status, 255);
    EXPECT_NE(result.output.find("Error : "), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("/nonexistent"), std::string::npos) << result.output;
}

TEST(Program, StartSendsOneAppStartedPageView) {
    testsupport::LoopbackHttpServer server;
    TempDir dir;
    auto env = headless(0);
    env["MURKWIGGLE_EXIT_AFTER_FRAMES"] = "";  // runs until it is told to end, below
    env["MURKWIGGLE_STATS_ACCOUNT"] = "UA-0000-1";
    env["MURKWIGGLE_STATS_DOMAIN"] = "murkwiggle.test";
    env["MURKWIGGLE_STATS_ENDPOINT"] = server.endpoint();
    testsupport::Running game({MURKWIGGLE_EXE}, env, dir.path());
    ASSERT_TRUE(game.started());
    // The start and then the title report themselves; the game is ended once both arrived.
    const auto titleReported = [&server](const std::string&) { return server.requests().size() >= 2; };
    ASSERT_TRUE(game.readUntil(titleReported, EVENT_LIMIT))
        << "waited " << EVENT_LIMIT.count() << " s for two page views, got " << server.requests().size()
        << "; the game is " << game.state() << ": " << game.output;
    game.signal(SIGTERM);  // SDL turns it into a quit
    const int status = game.wait(EVENT_LIMIT);
    ASSERT_NE(status, -1) << "the game did not end in " << EVENT_LIMIT.count() << " s after SIGTERM: " << game.output;
    ASSERT_TRUE(WIFEXITED(status)) << game.state() << ": " << game.output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << game.output;
    EXPECT_EQ(game.output.find("UA-0000-1"), std::string::npos) << "the account is never printed";

    // The first screens and a level started report themselves too; the start itself is
    // reported once, first.
    const auto requests = server.requestsSoFar();
    ASSERT_GE(requests.size(), 2u);
    for (std::size_t i = 1; i < requests.size(); ++i) {
        const std::string path = testsupport::parseForm(requests[i].body)["dp"];
        EXPECT_TRUE(path.rfind("/game-stats/screen-", 0) == 0 || path.rfind("/game-stats/level-start/", 0) == 0) << path;
    }
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/collect");
    auto form = testsupport::parseForm(requests[0].body);
    EXPECT_EQ(form["v"], "1");
    EXPECT_EQ(form["tid"], "UA-0000-1");
    EXPECT_EQ(form["t"], "pageview");
    EXPECT_EQ(form["dh"], "murkwiggle.test");
    EXPECT_EQ(form["dp"], "/game-stats/app-started/");
    EXPECT_EQ(form["dt"], "App Started");
    EXPECT_EQ(form["cid"].size(), 36u);
}

TEST(Program, NothingIsSentWithoutAnAccount) {
    testsupport::LoopbackHttpServer server;
    TempDir dir;
    auto env = headless(30);
    env["MURKWIGGLE_STATS_ENDPOINT"] = server.endpoint();
    const auto result = runChild(MURKWIGGLE_EXE, env, dir.path(), EVENT_LIMIT);
    ASSERT_FALSE(result.timedOut) << "the game did not end in " << EVENT_LIMIT.count() << " s: " << result.output;
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_TRUE(server.requestsSoFar().empty());
}

}  // namespace
