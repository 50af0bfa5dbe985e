/*
 * Moves a bitmap to the mouse position on every frame, with its scale set by screen resizes and
 * its visibility by changes of input device. The constructor subscribes to both signals with this
 * as the key, and the destructor removes the listeners by the same key. access returns the
 * instance built last, or null once that one is gone.
 */
#include "game/general/MousePointer.h"

#include <stdexcept>

#include "framework/device/screen/QWScreenInfo.h"
#include "framework/display/RootLayers.h"
#include "framework/input/QWUserInput.h"
#include "platform/Stage.h"

namespace game {

MousePointer* MousePointer::_access = nullptr;

namespace {
platform::Stage& theStage() {
    platform::Stage* s = platform::Stage::current();
    if (s == nullptr) throw std::logic_error("MousePointer: no stage");
    return *s;
}
}  // namespace

MousePointer::MousePointer() {
    _access = this;
    mouseEnabled = false;  // never the target of its own clicks
    _bitmap = std::make_unique<platform::Bitmap>(platform::BitmapData::fromAsset(IMAGE), true);
    addChild(_bitmap.get());
    // On top for now, but not yet in the pointer's slot: the splash covers it until the first
    // screen raises it.
    theStage().root().addChild(this);
    _enterFrameListener =
        addEventListener(platform::EventType::ENTER_FRAME, [this](platform::Event& e) { onEnterFrame(e); });
    qw::QWScreenInfo::access()->screenResized.add([this] { onResize(); }, this);
    qw::QWUserInput::getLastInputTypeChangedSignal().add([this](int type) { onInputChange(type); }, this);
    // The signal reports only later resizes, so the current ratio is applied once by hand.
    onResize();
}

MousePointer::~MousePointer() {
    // The listeners capture this, and a signal sent after destruction would call into a dead
    // object.
    if (qw::QWScreenInfo* screen = qw::QWScreenInfo::access()) screen->screenResized.remove(this);
    qw::QWUserInput::getLastInputTypeChangedSignal().remove(this);
    qw::RootLayers::remove(*this);
    // If a newer pointer has registered itself in the meantime, its entry is left alone.
    if (_access == this) _access = nullptr;
}

void MousePointer::onEnterFrame(platform::Event&) {
    const platform::Stage& s = theStage();
    x = s.mouseX();
    y = s.mouseY();
}

void MousePointer::onResize() {
    scaleX = qw::QWScreenInfo::access()->scaleRatio;
    scaleY = scaleX;
}

// Every input type other than MOUSE hides the pointer.
void MousePointer::onInputChange(int inputType) { visible = inputType == qw::QWUserInput::MOUSE; }

void MousePointer::bringToFront() { qw::RootLayers::add(*this, qw::RootSlot::Pointer); }

}  // namespace game
