/*
 * Sends page views as HTTP posts from one background thread, so the caller never waits for the
 * network. A tracked view goes into a bounded queue, from which the thread takes one at a time,
 * builds the form body and runs the request to its end or to the exit deadline. Starting again
 * first stops the previous worker, and until a worker exists tracked views are dropped. One mutex
 * guards which worker is current, and inside the worker separate ones guard the queue and the curl
 * multi handle.
 */
#include "game/stats/Stats.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

namespace game {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t MAX_QUEUED = 64;                        // page views waiting; later ones are dropped
constexpr auto DRAIN_TIME = std::chrono::milliseconds(250);   // how long the exit still sends
constexpr int POLL_MS = 20;                                    // how often a request checks the clock
constexpr long CONNECT_TIMEOUT_MS = 3000;
constexpr long REQUEST_TIMEOUT_MS = 5000;

// A random version-4 UUID: the anonymous client id of this run.
std::string makeClientId() {
    std::random_device device;
    // Two 32-bit draws make the 64-bit seed, the first moved into the upper half.
    std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
    unsigned char bytes[16];
    for (auto& b : bytes) b = static_cast<unsigned char>(random());
    // The upper four bits become the version, 4: 0xAB turns into 0x4B. In the next line the top
    // two bits become the variant, binary 10: 0x12 turns into 0x92.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    // Room for 32 hex digits, 4 hyphens and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9],
                  bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

class Worker {
public:
    Worker(std::string account, std::string domain, std::string endpoint)
        : _account(std::move(account)), _domain(std::move(domain)), _endpoint(std::move(endpoint)),
          _clientId(makeClientId()) {
        // Started in the body, when every member is already initialised, since run() uses them at
        // once. If no thread can be created this throws, and Stats::init catches it.
        _thread = std::thread([this] { run(); });
    }

    ~Worker() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // Set under the queue's mutex so that the thread cannot miss the change between
            // testing its wait condition and going to sleep.
            _stopping = true;
            _deadline = Clock::now() + DRAIN_TIME;
        }
        // Raised after the deadline is set, because pastDeadline() reads the deadline as soon as
        // it sees this flag.
        _stopRequested.store(true);
        _wake.notify_all();
        {
            std::lock_guard<std::mutex> lock(_multiMutex);
            if (_multi != nullptr) curl_multi_wakeup(_multi);
        }
        if (_thread.joinable()) _thread.join();
    }

    void post(std::string path, std::string title) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            // With 64 views waiting, the 65th is dropped. The one being sent no longer counts, as
            // it has left the queue.
            if (_stopping || _queue.size() >= MAX_QUEUED) return;
            _queue.emplace_back(std::move(path), std::move(title));
        }
        _wake.notify_one();
    }

private:
    void run() {
        CURL* curl = curl_easy_init();
        {
            std::lock_guard<std::mutex> lock(_multiMutex);
            _multi = curl_multi_init();
        }
        while (true) {
            std::pair<std::string, std::string> item;
            {
                std::unique_lock<std::mutex> lock(_mutex);
                _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
                // While running, the wait ends only with something queued, so this breaks only
                // when stopping: at once if the queue is empty, otherwise once it is drained or
                // the deadline has passed.
                if (_queue.empty() || (_stopping && Clock::now() >= _deadline)) break;
                item = std::move(_queue.front());
                _queue.pop_front();
            }
            // Sent with the mutex released, so post() does not block during a request. Without a
            // curl handle the views are taken off and discarded.
            if (curl != nullptr) send(curl, item.first, item.second);
        }
        if (curl != nullptr) curl_easy_cleanup(curl);
        // Freed and nulled under the lock, so the destructor either wakes a live handle or finds
        // null.
        std::lock_guard<std::mutex> lock(_multiMutex);
        if (_multi != nullptr) curl_multi_cleanup(_multi);
        _multi = nullptr;
    }

    bool pastDeadline() {
        // The atomic spares the polling loop the mutex until a stop is requested.
        if (!_stopRequested.load()) return false;
        std::lock_guard<std::mutex> lock(_mutex);
        return Clock::now() >= _deadline;
    }

    // Percent-encodes a value so that it cannot break the form body: "a&b" becomes "a%26b". If
    // curl fails, the value is sent empty.
    std::string escape(CURL* curl, const std::string& text) {
        char* escaped = curl_easy_escape(curl, text.c_str(), static_cast<int>(text.size()));
        if (escaped == nullptr) return std::string();
        std::string result(escaped);
        curl_free(escaped);
        return result;
    }

    void send(CURL* curl, const std::string& path, const std::string& title) {
        const std::string body = "v=1&tid=" + escape(curl, _account) + "&cid=" + _clientId + "&t=pageview&dh=" +
                                 escape(curl, _domain) + "&dp=" + escape(curl, path) + "&dt=" + escape(curl, title);
        // Clears the options left from the previous request, as one handle serves them all.
        curl_easy_reset(curl);
        curl_easy_setopt(curl, CURLOPT_URL, _endpoint.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        // curl takes its own copy of the body, and setting it makes the request a POST.
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "Murkwiggle");
        // Keeps curl from using signals for timeouts, which is unsuitable off the main thread.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, REQUEST_TIMEOUT_MS);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Worker::discard);
        // The outcome is not looked at: without a network the game plays the same. The request
        // runs in short polls so that the exit's grace time cuts it off on time, whatever the
        // network does; the destructor wakes the poll at once.
        if (_multi == nullptr || curl_multi_add_handle(_multi, curl) != CURLM_OK) return;
        // Starts at 1 to enter the loop; curl_multi_perform then sets it to 0 once the transfer
        // has ended.
        int running = 1;
        while (running > 0 && !pastDeadline()) {
            if (curl_multi_perform(_multi, &running) != CURLM_OK) break;
            if (running > 0) curl_multi_poll(_multi, nullptr, 0, POLL_MS, nullptr);
        }
        // Also reached when the deadline cuts the request short; the handle must be detached
        // before it is reused or freed.
        curl_multi_remove_handle(_multi, curl);
    }

    // Claims every byte as handled, since a smaller number would make curl abort the transfer.
    // Without this callback the reply would go to standard output.
    static size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

    const std::string _account, _domain, _endpoint, _clientId;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::pair<std::string, std::string>> _queue;
    bool _stopping = false;
    // Meaningful only once _stopping is set.
    Clock::time_point _deadline;
    std::atomic<bool> _stopRequested{false};
    std::mutex _multiMutex;  // guards the handle's life against the destructor's wake-up
    CURLM* _multi = nullptr;
    std::thread _thread;
};

// Owns the worker; stopping it at process exit at the latest.
struct Client {
    std::mutex mutex;
    std::unique_ptr<Worker> worker;
};

Client& client() {
    // Built on first use; its destruction at process exit destroys any remaining worker, which
    // joins the thread.
    static Client instance;
    return instance;
}

void startCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

void Stats::init(const std::string& account, const std::string& domain, const std::string& endpoint) {
    // Called before the lock is taken, because shutdown() locks the same non-recursive mutex. An
    // empty account therefore also turns off an earlier worker.
    shutdown();
    if (account.empty()) return;
    startCurl();
    Client& c = client();
    std::lock_guard<std::mutex> lock(c.mutex);
    try {
        c.worker = std::make_unique<Worker>(account, domain, endpoint.empty() ? DEFAULT_ENDPOINT : endpoint);
    } catch (const std::exception&) {
        c.worker.reset();  // no thread to send from: the game plays the same
    }
}

void Stats::trackPageview(const std::string& path, const std::string& title) {
    Client& c = client();
    std::lock_guard<std::mutex> lock(c.mutex);
    // Posting under the lock keeps the worker from being taken away meanwhile; it is brief, as
    // post() only queues.
    if (c.worker) c.worker->post(path, title);
}

void Stats::shutdown() {
    std::unique_ptr<Worker> worker;
    {
        Client& c = client();
        std::lock_guard<std::mutex> lock(c.mutex);
        // Moved out so that the join happens after the lock is released: other callers see no
        // worker at once instead of waiting through the drain time.
        worker = std::move(c.worker);
    }
    worker.reset();
}

bool Stats::sending() {
    Client& c = client();
    std::lock_guard<std::mutex> lock(c.mutex);
    // Tells that a worker exists, not that a request is under way or has succeeded.
    return c.worker != nullptr;
}

}  // namespace game
