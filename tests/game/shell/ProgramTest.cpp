#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ChildProcess.h"
#include "LoopbackHttpServer.h"
#include "framework/io/FolderLock.h"
#include "framework/user/QWUserData.h"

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

// Two copies in one folder would undo each other's saves: while one runs there (this test holds
// its lock), another stops before touching anything, and before it opens a window that would
// take the keyboard from the first: given a video driver that does not exist, a copy that started
// SDL's video would stop with that error instead. The lock goes with the process that held it.
TEST(Program, ASecondCopyInTheSameFolderRefusesBeforeItsWindowAndTouchesNothing) {
    namespace fs = std::filesystem;
    TempDir dir;
    const std::string save = dir.path() + "/" + qw::QWUserData::SAVE_FILE_NAME;
    const std::string text = "<data><options><language on=\"es\"/></options><levels lastplayed=\"2\"/></data>";
    std::ofstream(save, std::ios::binary) << text;
    std::ofstream(save + ".tmp.Run1ng", std::ios::binary) << "<data><lev";  // as a save being written
    {
        qw::FolderLock::Result running = qw::FolderLock::take(dir.path() + "/" + qw::QWUserData::LOCK_FILE_NAME);
        ASSERT_EQ(running.status, qw::FolderLock::Status::held) << running.error;
        auto noVideo = headless(30);
        noVideo["SDL_VIDEODRIVER"] = "murkwiggle-no-such-driver";
        const auto result = runChild(MURKWIGGLE_EXE, noVideo, dir.path(), 60s);
        ASSERT_FALSE(result.timedOut) << result.output;
        EXPECT_EQ(result.status, 255) << result.output;
        EXPECT_NE(result.output.find("Error : another copy of the game is running in " + dir.path() + " (it holds " +
                                     qw::QWUserData::LOCK_FILE_NAME + ")"),
                  std::string::npos)
            << result.output;
        std::ifstream in(save, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
        EXPECT_TRUE(fs::exists(save + ".tmp.Run1ng"));
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
        EXPECT_EQ(entries, 3u) << "the save, the temporary and the lock only";
    }
    const auto alone = runChild(MURKWIGGLE_EXE, headless(30), dir.path(), 60s);
    ASSERT_FALSE(alone.timedOut) << alone.output;
    EXPECT_EQ(alone.status, 0) << alone.output;
    EXPECT_FALSE(fs::exists(save + ".tmp.Run1ng")) << "a temporary no copy holds is cleared at start-up";
    EXPECT_EQ(qw::FolderLock::take(dir.path() + "/" + qw::QWUserData::LOCK_FILE_NAME).status,
              qw::FolderLock::Status::held)
        << "the lock outlived the copy that held it";
}

}  // namespace
