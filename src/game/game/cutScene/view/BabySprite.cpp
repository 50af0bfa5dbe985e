/*
 * Gives a sprite a random look, size, heading and speed, then moves it in a straight line by the
 * frame time. A sprite set to respawn draws all of these again once it has left the screen.
 */
#include "game/game/cutScene/view/BabySprite.h"

#include <cmath>
#include <numbers>

#include "framework/device/screen/QWScreenInfo.h"
#include "game/game/Random01.h"

namespace game {

namespace {
platform::Rectangle logicalScreen() {
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    return screen != nullptr ? screen->localScreenRect : platform::Rectangle(0, 0, 2048, 1536);
}
}  // namespace

BabySprite::BabySprite(qw::IDisplayLayer& layer, int centreOffsetY, bool respawnOnScreenExit)
    : qw::QWSprite("cs_babyBoy", layer, DEPTH), _centreOffsetY(centreOffsetY), _respawnOnScreenExit(respawnOnScreenExit) {
    reset();
}

void BabySprite::reset() {
    const double heading = Random01::next() * 2 * std::numbers::pi;
    // A draw of 0.5 gives 550 units per second; the same draw gives a scale of 0.75 below.
    const double speed = Random01::next() * SPEED_RANGE + MIN_SPEED;
    _velX = std::cos(heading) * speed;
    _velY = std::sin(heading) * speed;
    setImageName(Random01::next() > 0.5 ? "cs_babyBoy" : "cs_babyGirl");
    local().rotation = heading + std::numbers::pi / 2;  // drawn head up: it flies head first
    const platform::Rectangle screen = logicalScreen();
    local().x = screen.width * 0.5;
    local().y = screen.height * 0.5 + _centreOffsetY;
    local().scaleX = local().scaleY = Random01::next() * 0.5 + 0.5;
}

void BabySprite::move(double seconds) {
    if (_respawnOnScreenExit) {
        const platform::Rectangle screen = logicalScreen();
        const qw::PositionInfo& p = local();
        // The test sees the position of the previous step, so a baby is first moved out and then
        // respawned on the next call, which also moves it from its new start.
        if (p.x > screen.width || p.x < 0 || p.y > screen.height || p.y < 0) reset();
    }
    local().x += _velX * seconds;
    local().y += _velY * seconds;
    updatePosition();
}

}  // namespace game
