// However the process ends, it ends cleanly: exit() from anywhere runs no static destructor into
// another static's freed storage, and a lost X display ends the run with an error and the save
// whole.
#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "ChildProcess.h"
#include "LoopbackHttpServer.h"
#include "framework/io/FileAccess.h"
#include "game/ApplicationMain.h"
#include "platform/Application.h"

namespace {

namespace fs = std::filesystem;
using testsupport::EVENT_LIMIT;
using testsupport::Running;
using testsupport::TempDir;

constexpr int EXIT_MARK = 3;  // the status the child asks exit() for

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's own teardown is never reached: exit() runs only the static destructors. Before the
// run stopped being a static, the document was destroyed after the root-layer list it still
// removes itself from.
TEST(ProcessEnd, ExitDuringPlayRunsNoDestructorIntoFreedStorage) {
    for (int frames : {1, 240}) {  // the first frame; the title after the splash
        SCOPED_TRACE(std::to_string(frames) + " frames");
        TempDir dir;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Freed memory is overwritten, so a read of it shows instead of passing by luck.
            ::mallopt(M_PERTURB, 0xA5);
            if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
            ::unsetenv("MURKWIGGLE_STATS_ACCOUNT");
            try {
                game::ApplicationMain::config = game::ApplicationMain::makeConfig();
                game::ApplicationMain::config.window.width = 512;
                game::ApplicationMain::config.window.height = 320;
                platform::Application& app = game::ApplicationMain::open();
                for (int i = 0; i < frames; ++i) app.step(i % 8 == 0);
            } catch (...) {
                ::_exit(125);
            }
            std::exit(EXIT_MARK);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WEXITSTATUS(status), EXIT_MARK);
    }
}

// Whether a running process ignores a signal, from the mask the kernel shows for it.
bool ignores(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigIgn:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1U;
    return false;
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && ::access((fs::path(folder) / program).c_str(), X_OK) == 0) return true;
    return false;
}

// The real program on a real X server that goes away under it: ended as the server ends (TERM)
// and as it dies (KILL). A write to the dead socket must not end it by SIGPIPE before Xlib
// reports the loss; that race is rare, so the game is also seen to ignore SIGPIPE.
TEST(ProcessEnd, LostDisplayEndsWithAnErrorAndKeepsTheSave) {
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (apt-get install xvfb): the lost-display run needs an X server to take away";
    for (int how : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(how == SIGTERM ? "server ended" : "server killed");
        TempDir dir;
        // Xvfb picks a free display and writes its number once it takes connections.
        Running server({"Xvfb", "-displayfd", "1", "-screen", "0", "1024x640x24", "-nolisten", "tcp"}, {}, dir.path());
        ASSERT_TRUE(server.started());
        std::string number;
        const auto displayNumber = [&number](const std::string& out) {
            std::istringstream lines(out);
            for (std::string line; std::getline(lines, line);)  // warnings come on the same pipe
                if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos && !lines.eof())
                    number = line;
            return !number.empty();
        };
        ASSERT_TRUE(server.readUntil(displayNumber, EVENT_LIMIT))
            << "Xvfb wrote no display number (-displayfd) in " << EVENT_LIMIT.count() << " s; it is "
            << server.state() << "; its output: \"" << server.output << "\"";
        const std::string display = ":" + number;

        // The title's page view tells that start-up is over and the title runs.
        testsupport::LoopbackHttpServer stats;
        Running game({MURKWIGGLE_EXE},
                     {{"DISPLAY", display},
                      {"SDL_VIDEODRIVER", "x11"},
                      {"SDL_AUDIODRIVER", "dummy"},
                      {"MURKWIGGLE_EXIT_AFTER_FRAMES", ""},
                      {"MURKWIGGLE_STATS_ACCOUNT", "UA-0000-1"},
                      {"MURKWIGGLE_STATS_DOMAIN", "murkwiggle.test"},
                      {"MURKWIGGLE_STATS_ENDPOINT", stats.endpoint()}},
                     dir.path());
        ASSERT_TRUE(game.started());
        const fs::path save = fs::path(dir.path()) / "MurkwiggleSaveFile.xml";
        const auto titleShown = [&stats](const std::string&) {
            for (const auto& request : stats.requests())
                if (testsupport::parseForm(request.body)["dp"] == "/game-stats/screen-home/") return true;
            return false;
        };
        ASSERT_TRUE(game.readUntil(titleShown, EVENT_LIMIT))
            << "the title did not show in " << EVENT_LIMIT.count() << " s; the game is " << game.state() << ": "
            << game.output;
        ASSERT_TRUE(fs::exists(save)) << "start-up wrote no save: " << game.output;
        EXPECT_TRUE(ignores(game.pid(), SIGPIPE));
        const std::string saved = slurp(save);

        server.signal(how);
        const int status = game.wait(EVENT_LIMIT);
        ASSERT_NE(status, -1) << "the game outlived its display by " << EVENT_LIMIT.count() << " s: " << game.output;
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ": " << game.output;
        EXPECT_EQ(WEXITSTATUS(status), 255) << game.output;
        EXPECT_NE(game.output.find("Error : display connection lost"), std::string::npos) << game.output;
        EXPECT_EQ(slurp(save), saved);
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_FALSE(qw::FileAccess::isTemporaryName(save.filename(), entry.path().filename())) << entry.path();
    }
}

}  // namespace
