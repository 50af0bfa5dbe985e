#pragma once
// Reports how the game is used: one page view per usage event, under "/game-stats/".
#include <string>

namespace game {

class StatsManager {
public:
    // Environment settings of the analytics client; without an account nothing is sent.
    static constexpr const char* ACCOUNT_VARIABLE = "MURKWIGGLE_STATS_ACCOUNT";
    static constexpr const char* DOMAIN_VARIABLE = "MURKWIGGLE_STATS_DOMAIN";
    static constexpr const char* ENDPOINT_VARIABLE = "MURKWIGGLE_STATS_ENDPOINT";

    // Starts the analytics client and reports the application start.
    StatsManager();
    virtual ~StatsManager() = default;

    virtual void trackAppStart();
    virtual void destroy();

    // Sends "/game-stats/<category>/<action>" titled label; returns at once.
    static void trackEvent(const std::string& category, const std::string& action, const std::string& label);
};

}  // namespace game
