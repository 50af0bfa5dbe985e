#pragma once
// A tiny HTTP server on 127.0.0.1 for the usage-statistics tests: it records every request and
// answers 200 (at once or after a delay), or (when told to stall) never answers. It runs until it
// is destroyed; a client that stops half way through a request holds it up for a bounded time.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpRequest {
    std::string method, target, body;
};

class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(bool answer = true, std::chrono::milliseconds answerDelay = {})
        : _answer(answer), _answerDelay(answerDelay) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        if (_listen < 0) throw std::runtime_error("socket failed");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;  // any free port
        if (::bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_listen, 8) != 0)
            throw std::runtime_error("bind or listen failed");
        socklen_t length = sizeof address;
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { run(); });
    }

    ~LoopbackHttpServer() {
        _stop = true;
        _thread.join();
        for (int fd : _held) ::close(fd);
        ::close(_listen);
    }

    int port() const { return _port; }
    std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(_port) + "/collect"; }

    // The requests read so far, in the order they came.
    std::vector<HttpRequest> requests() {
        std::lock_guard<std::mutex> lock(_mutex);
        std::vector<HttpRequest> seen;
        for (const HttpRequest& r : _requests)
            if (r.target != MARKER) seen.push_back(r);
        return seen;
    }

    // Waits until at least n requests arrived or the timeout passed; returns the count.
    std::size_t waitForRequests(std::size_t n, std::chrono::milliseconds timeout) {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < until) {
            if (requests().size() >= n) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return requests().size();
    }

    // Every request whose connection was made before this call, once all are read: connections
    // are taken in the order they came, so a request of its own sent now is read after them.
    // Throws when that request is not read within the timeout.
    std::vector<HttpRequest> requestsSoFar(std::chrono::milliseconds timeout = std::chrono::seconds(120)) {
        const std::size_t markers = markersRead() + 1;
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) throw std::runtime_error("socket failed");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(_port));
        const std::string request = std::string("POST ") + MARKER + " HTTP/1.1\r\nContent-Length: 0\r\n\r\n";
        const bool sent = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                          ::write(fd, request.data(), request.size()) == static_cast<ssize_t>(request.size());
        ::close(fd);
        if (!sent) throw std::runtime_error("the loopback server took no request of its own");
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (markersRead() < markers) {
            if (std::chrono::steady_clock::now() >= until)
                throw std::runtime_error("the loopback server read no request of its own in time");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return requests();
    }

private:
    static constexpr const char* MARKER = "/loopback-marker";
    // How long one connection may take to send its request: far past any busy machine's delay.
    static constexpr auto READ_LIMIT = std::chrono::seconds(60);

    std::size_t markersRead() {
        std::lock_guard<std::mutex> lock(_mutex);
        return static_cast<std::size_t>(std::count_if(_requests.begin(), _requests.end(),
                                                      [](const HttpRequest& r) { return r.target == MARKER; }));
    }

    void run() {
        while (!_stop) {
            pollfd p{_listen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int fd = ::accept(_listen, nullptr, nullptr);
            if (fd < 0) continue;
            HttpRequest request;
            const bool complete = readRequest(fd, request);
            if (complete) {
                std::lock_guard<std::mutex> lock(_mutex);
                _requests.push_back(request);
            }
            if (_answer && complete && request.target != MARKER && _answerDelay.count() > 0)
                std::this_thread::sleep_for(_answerDelay);
            if (_answer) {
                const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                [[maybe_unused]] auto written = ::write(fd, reply, sizeof reply - 1);
                ::close(fd);
            } else {
                _held.push_back(fd);  // the client waits for an answer that never comes
            }
        }
    }

    bool readRequest(int fd, HttpRequest& request) {
        std::string data;
        const auto until = std::chrono::steady_clock::now() + READ_LIMIT;
        std::size_t headerEnd = std::string::npos, wanted = 0;
        while (!_stop && std::chrono::steady_clock::now() < until) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            char buffer[4096];
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got <= 0) break;
            data.append(buffer, static_cast<std::size_t>(got));
            if (headerEnd == std::string::npos) {
                headerEnd = data.find("\r\n\r\n");
                if (headerEnd == std::string::npos) continue;
                const std::string head = data.substr(0, headerEnd);
                for (const char* name : {"Content-Length:", "content-length:"}) {
                    const auto at = head.find(name);
                    if (at != std::string::npos) wanted = std::strtoul(head.c_str() + at + 15, nullptr, 10);
                }
                const auto firstSpace = head.find(' '), secondSpace = head.find(' ', firstSpace + 1);
                request.method = head.substr(0, firstSpace);
                request.target = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
            }
            if (data.size() >= headerEnd + 4 + wanted) {
                request.body = data.substr(headerEnd + 4, wanted);
                return true;
            }
        }
        return false;
    }

    bool _answer;
    std::chrono::milliseconds _answerDelay;
    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    std::mutex _mutex;
    std::vector<HttpRequest> _requests;
    std::vector<int> _held;
    std::thread _thread;
};

// Splits an x-www-form-urlencoded body into its decoded fields.
inline std::map<std::string, std::string> parseForm(const std::string& body) {
    auto decode = [](const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
                i += 2;
            } else if (text[i] == '+') {
                out += ' ';
            } else {
                out += text[i];
            }
        }
        return out;
    };
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const auto eq = pair.find('=');
        if (!pair.empty()) fields[decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
        start = end + 1;
    }
    return fields;
}

}  // namespace testsupport
