/*
 * Turns usage events into page-view paths and hands them to Stats, after starting that client from
 * environment settings.
 */
#include "game/stats/StatsManager.h"

#include <cstdlib>

#include "game/stats/Stats.h"

namespace game {

namespace {
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}
}  // namespace

StatsManager::StatsManager() {
    // init() comes first, since a view queued while sending is off is dropped.
    Stats::init(environment(ACCOUNT_VARIABLE), environment(DOMAIN_VARIABLE), environment(ENDPOINT_VARIABLE));
    trackAppStart();
}

// Queues "/game-stats/app-started/": the empty action leaves the closing slash.
void StatsManager::trackAppStart() { trackEvent("app-started", "", "App Started"); }

void StatsManager::destroy() {}

void StatsManager::trackEvent(const std::string& category, const std::string& action, const std::string& label) {
    Stats::trackPageview("/game-stats/" + category + "/" + action, label);
}

}  // namespace game
