#pragma once
// The web-analytics client: page views sent as HTTP(S) form posts from one worker thread of its
// own, so no call here ever waits on the network. Without an account nothing is sent.
#include <string>

namespace game {

class Stats {
public:
    // The service's public page-view address, used when no endpoint is given.
    static constexpr const char* DEFAULT_ENDPOINT = "https://www.google-analytics.com/collect";

    // Starts the worker for this account; a second call replaces the first. An empty account
    // turns sending off. Never throws: a client that cannot start sends nothing.
    static void init(const std::string& account, const std::string& domain,
                     const std::string& endpoint = DEFAULT_ENDPOINT);

    // Queues one page view and returns at once; dropped when sending is off or the queue is full.
    static void trackPageview(const std::string& path, const std::string& title);

    // Stops the worker: what is queued is still sent for at most a quarter of a second, then the
    // rest is dropped and a request in flight is cut off.
    static void shutdown();

    static bool sending();
};

}  // namespace game
