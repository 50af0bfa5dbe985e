/*
 * Reports the mouse as the last input type, either from events on the stage's root or from
 * movement measured in update. update is meant to run once per frame, since it compares the
 * pointer with its position at the previous call.
 */
#include "framework/input/pointer/QWPointerInput.h"

#include <cmath>

#include "framework/input/QWUserInput.h"
#include "platform/Event.h"
#include "platform/Stage.h"

namespace qw {

QWPointerInput::QWPointerInput() { addEventHandling(); }

QWPointerInput::~QWPointerInput() {
    platform::Stage* stage = platform::Stage::current();
    // _root is used only if it is still the current stage's root.
    if (_root == nullptr || stage == nullptr || &stage->root() != _root) return;
    _root->removeEventListener(platform::EventType::MOUSE_MOVE, _listeners[0]);
    _root->removeEventListener(platform::EventType::MOUSE_DOWN, _listeners[1]);
    _root->removeEventListener(platform::EventType::MOUSE_UP, _listeners[2]);
}

void QWPointerInput::addEventHandling() {
    platform::Stage* stage = platform::Stage::current();
    if (stage == nullptr) return;
    _root = &stage->root();
    _listeners[0] = _root->addEventListener(platform::EventType::MOUSE_MOVE, [this](platform::Event& e) { onMouseMove(e); });
    _listeners[1] = _root->addEventListener(platform::EventType::MOUSE_DOWN, [this](platform::Event& e) { onMouseDown(e); });
    _listeners[2] = _root->addEventListener(platform::EventType::MOUSE_UP, [this](platform::Event& e) { onMouseUp(e); });
}

void QWPointerInput::onMouseMove(platform::Event&) { QWUserInput::setLastInputType(QWUserInput::MOUSE); }
void QWPointerInput::onMouseDown(platform::Event&) { QWUserInput::setLastInputType(QWUserInput::MOUSE); }
void QWPointerInput::onMouseUp(platform::Event&) { QWUserInput::setLastInputType(QWUserInput::MOUSE); }

void QWPointerInput::update() {
    platform::Stage* stage = platform::Stage::current();
    if (stage == nullptr) return;
    const double x = stage->mouseX(), y = stage->mouseY();
    // From (0, 0), a move to (6, 8) is exactly 10 and does not count; (9, 9), about 12.7, does.
    if (std::hypot(x - _oldX, y - _oldY) > TRAVEL_THRESHOLD) QWUserInput::setLastInputType(QWUserInput::MOUSE);
    // Stored even below the threshold, so slow drift does not add up over several frames.
    _oldX = x;
    _oldY = y;
}

}  // namespace qw
