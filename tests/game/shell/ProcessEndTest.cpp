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
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "ChildProcess.h"
#include "framework/io/FileAccess.h"
#include "game/ApplicationMain.h"
#include "platform/Application.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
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

// A child process whose standard output and error are collected; killed if still running at the end.
class Running {
public:
    Running(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
            const std::string& workingDirectory) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        // Built before fork: the child only calls async-signal-safe functions.
        std::vector<std::string> argStore = args;
        std::vector<char*> argv;
        for (auto& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::map<std::string, std::string> all;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry(*e);
            if (const auto eq = entry.find('='); eq != std::string::npos) all[entry.substr(0, eq)] = entry.substr(eq + 1);
        }
        for (const auto& [name, value] : env) all[name] = value;
        std::vector<std::string> envStore;
        for (const auto& [name, value] : all) envStore.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (auto& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);
        _pid = ::fork();
        if (_pid == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::dup2(fds[1], STDERR_FILENO);
            if (::chdir(workingDirectory.c_str()) != 0) ::_exit(126);
            ::execvpe(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        _out = fds[0];
    }
    ~Running() {
        if (_pid > 0 && !_ended) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
        if (_out >= 0) ::close(_out);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    // Reads what the child printed until `done` holds or the time is up; true when it held.
    bool readUntil(const std::function<bool(const std::string&)>& done, std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!done(output)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0 || _out < 0) return false;
            pollfd p{_out, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 100))) <= 0) continue;
            char buffer[4096];
            const ssize_t got = ::read(_out, buffer, sizeof buffer);
            if (got <= 0) {
                ::close(_out);
                _out = -1;
                return done(output);
            }
            output.append(buffer, static_cast<std::size_t>(got));
        }
        return true;
    }
    // Waits for the end; the raw wait status, or -1 when it outlived the timeout.
    int wait(std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _ended = true;
                readUntil([](const std::string&) { return false; }, 1s);  // the rest of the output
                return status;
            }
            if (std::chrono::steady_clock::now() >= until) return -1;
            std::this_thread::sleep_for(20ms);
        }
    }
    void signal(int number) const { ::kill(_pid, number); }
    bool started() const { return _pid > 0; }
    pid_t pid() const { return _pid; }

    std::string output;

private:
    pid_t _pid = -1;
    int _out = -1;
    bool _ended = false;
};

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
        ASSERT_TRUE(server.readUntil(displayNumber, 30s)) << "Xvfb did not start: " << server.output;
        const std::string display = ":" + number;

        Running game({MURKWIGGLE_EXE},
                     {{"DISPLAY", display},
                      {"SDL_VIDEODRIVER", "x11"},
                      {"SDL_AUDIODRIVER", "dummy"},
                      {"MURKWIGGLE_EXIT_AFTER_FRAMES", ""},
                      {"MURKWIGGLE_STATS_ACCOUNT", ""}},
                     dir.path());
        ASSERT_TRUE(game.started());
        // The save is written once start-up has read it; the title then runs for a while.
        const fs::path save = fs::path(dir.path()) / "MurkwiggleSaveFile.xml";
        for (int i = 0; i < 600 && !fs::exists(save); ++i) std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(fs::exists(save)) << game.output;
        EXPECT_TRUE(ignores(game.pid(), SIGPIPE));
        std::this_thread::sleep_for(1500ms);
        const std::string saved = slurp(save);

        server.signal(how);
        const int status = game.wait(60s);
        ASSERT_NE(status, -1) << "the game outlived its display: " << game.output;
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ": " << game.output;
        EXPECT_EQ(WEXITSTATUS(status), 255) << game.output;
        EXPECT_NE(game.output.find("Error : display connection lost"), std::string::npos) << game.output;
        EXPECT_EQ(slurp(save), saved);
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_FALSE(qw::FileAccess::isTemporaryName(save.filename(), entry.path().filename())) << entry.path();
    }
}

}  // namespace
