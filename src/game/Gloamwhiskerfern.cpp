#include "game/Gloamwhiskerfern.h"

#include "framework/device/screen/ScreenScalePriority.h"
#include "game/AppBase.h"
#include "game/stats/StatsManager.h"
#include "platform/Assets.h"

namespace game {

Gloamwhiskerfern::Gloamwhiskerfern(platform::DisplayObjectContainer* host)
    : qw::QWMain(host, NAME, startStatsAndReadVersion(), FRAME_RATE, DESIGN_WIDTH, DESIGN_HEIGHT, true,
                 qw::ScreenScalePriority::VERTICAL) {
    // QWMain's constructor cannot reach this class's override, so the hook runs here.
    addAppBase();
}

Gloamwhiskerfern::~Gloamwhiskerfern() = default;

std::string Gloamwhiskerfern::startStatsAndReadVersion() {
    StatsManager stats;  // reports the start; later events go through StatsManager::trackEvent
    // Taken as it stands: a trailing line break stays part of the version.
    return platform::Assets::getText(VERSION_FILE);
}

void Gloamwhiskerfern::addAppBase() { _appBase = std::make_unique<AppBase>(); }

}  // namespace game
