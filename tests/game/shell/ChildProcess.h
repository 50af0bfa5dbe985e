#pragma once
// Runs the game executable (or another program) as a child process with a chosen environment and
// working directory, collecting its standard output; killed when it outlives the timeout.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

// How long a test waits for something it expects (a process's start, a file, a request): far past
// what a machine whose cores are all busy takes, so that only a fault runs into it.
constexpr std::chrono::seconds EVENT_LIMIT{120};

// Polls `ready` until it holds or `limit` passes; whether it held.
inline bool waitUntil(const std::function<bool()>& ready, std::chrono::milliseconds limit = EVENT_LIMIT) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= until) return ready();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

struct ChildResult {
    int status = -1;  // exit status, or -1 when killed or not started
    bool timedOut = false;
    std::string output;
};

// A temporary working directory, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "murkwiggle-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) _path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// overrides: variables to set; an empty value removes the variable.
inline ChildResult runChild(const std::string& exe, const std::map<std::string, std::string>& overrides,
                            const std::string& workingDirectory, std::chrono::seconds timeout) {
    std::map<std::string, std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry(*e);
        const auto eq = entry.find('=');
        if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : overrides) {
        if (value.empty()) env.erase(name);
        else env[name] = value;
    }
    // Built before fork: the child only calls async-signal-safe functions.
    std::vector<std::string> entries;
    for (const auto& [name, value] : env) entries.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (auto& entry : entries) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = exe;
    char* argv[] = {program.data(), nullptr};

    ChildResult result;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return result;
    const pid_t pid = ::fork();
    if (pid < 0) return result;
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        if (::chdir(workingDirectory.c_str()) != 0) ::_exit(126);
        ::execve(program.c_str(), argv, envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    const auto until = std::chrono::steady_clock::now() + timeout;
    bool open = true;
    while (open) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 200))) <= 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) open = false;
        else result.output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!result.timedOut && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

// A child process whose standard output and error are collected as it runs; killed if still
// running at the end. An empty value in `env` sets the variable empty.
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
        if (_ended) return _status;
        const auto until = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _ended = true;
                _status = status;
                readUntil([](const std::string&) { return false; }, std::chrono::seconds(1));  // the rest of the output
                return status;
            }
            if (std::chrono::steady_clock::now() >= until) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // How the child ended, for a message: "still running", "exited with 1", "ended by signal 9".
    std::string state() {
        if (_pid <= 0) return "never started";
        const int status = wait(std::chrono::milliseconds(0));
        if (status == -1) return "still running";
        if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
        return "ended by signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    }
    void signal(int number) const { ::kill(_pid, number); }
    bool started() const { return _pid > 0; }
    pid_t pid() const { return _pid; }

    std::string output;

private:
    pid_t _pid = -1;
    int _out = -1;
    bool _ended = false;
    int _status = -1;
};

}  // namespace testsupport
