/*
 * Gives a monster a random picture, heading and starting place and squashes it as it roams; its
 * owner applies the velocity.
 */
#include "game/game/background/BGMonster.h"

#include <cmath>
#include <numbers>

#include "framework/device/screen/QWScreenInfo.h"
#include "game/game/Random01.h"

namespace game {

const char* BGMonster::pickImage() {
    // Two separate draws: bgmonster_2 comes up in about 34% of cases, bgmonster_3 in 0.66 × 0.67,
    // about 44%, and bgmonster_1 in the remaining 22%.
    if (Random01::next() > 0.66) return "bgmonster_2";
    return Random01::next() > 0.33 ? "bgmonster_3" : "bgmonster_1";
}

BGMonster::BGMonster(qw::IDisplayLayer& layer) : qw::QWSprite(pickImage(), layer) {
    // Half a turn only, so `velY` is never negative.
    const double heading = Random01::next() * std::numbers::pi;
    velX = std::cos(heading) * SPEED;
    velY = std::sin(heading) * SPEED;
    local().rotation = heading + std::numbers::pi;  // drawn facing left
    const qw::QWScreenInfo* screen = qw::QWScreenInfo::access();
    const double w = screen ? screen->localScreenRect.width : 2048, h = screen ? screen->localScreenRect.height : 1536;
    local().x = Random01::next() * w;
    local().y = Random01::next() * h;
}

void BGMonster::update() {
    // The scales move in opposition: at a sine of 1 they are 1.125 and 0.875.
    const double s = std::sin((local().x + local().y) / 200);
    local().scaleX = 1 + SQUASH * s;
    local().scaleY = 1 - SQUASH * s;
    updatePosition();
}

}  // namespace game
