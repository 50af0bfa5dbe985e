#include "game/general/Transition.h"

#include <algorithm>
#include <stdexcept>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/RootLayers.h"
#include "framework/time/UpdateTime.h"
#include "game/ViewMask.h"
#include "platform/Stage.h"

namespace game {

namespace {
constexpr std::uint32_t CURTAIN_COLOUR = 0x51D1E9;
}  // namespace

Transition::Transition() { _viewMask = std::make_unique<ViewMask>(); }

Transition::~Transition() {
    if (_renderSprite) qw::RootLayers::remove(*_renderSprite);
}

void Transition::setTileSheet(qw::QWTilesheet& tileSheet) {
    if (_tileSheet != nullptr) return;
    _tileSheet = &tileSheet;
    _renderSprite = std::make_unique<platform::Sprite>();
    _renderSprite->mouseEnabled = false;
    qw::RootLayers::add(*_renderSprite, qw::RootSlot::Curtain);
}

void Transition::startIn() {
    if (!_renderSprite) throw std::logic_error("Transition: startIn before setTileSheet, the curtain has nothing to show");
    bringToFront();
    _playing = Play::IN;
    _time = 0;
}

void Transition::startOut() {
    if (!_renderSprite) return;
    _isIn = false;
    _playing = Play::OUT;
    _time = 0;
}

bool Transition::isShown() const { return _renderSprite && _renderSprite->parent() != nullptr; }

void Transition::update() {
    if (!isShown()) return;
    _time += qw::UpdateTime::seconds();
    render();
    if (_playing == Play::IN && _time >= FADE_SECONDS) {
        _playing = Play::NONE;
        _isIn = true;
        inComplete.dispatch();
    } else if (_playing == Play::OUT && _time >= FADE_SECONDS) {
        _playing = Play::NONE;
        hide();
    }
}

void Transition::render() {
    const qw::QWScreenInfo& screen = *qw::QWScreenInfo::access();
    const double t = std::clamp(_time / FADE_SECONDS, 0.0, 1.0);
    double cover = 1;
    if (_playing == Play::IN) cover = t;
    else if (_playing == Play::OUT) cover = 1 - t;
    platform::Graphics& g = _renderSprite->graphics();
    g.clear();
    g.beginFill(CURTAIN_COLOUR, 1);
    g.drawRect(0, 0, screen.actualScreenRect.width, screen.actualScreenRect.height * cover);
    g.endFill();
}

void Transition::bringToFront() {
    if (_renderSprite) qw::RootLayers::add(*_renderSprite, qw::RootSlot::Curtain);
    _viewMask->bringToFront();
}

void Transition::hide() {
    if (_renderSprite) qw::RootLayers::remove(*_renderSprite);
}

}  // namespace game
