/*
 * Keeps appIsActive in step with the stage's ACTIVATE and DEACTIVATE events. The constructor
 * registers two listeners and the destructor removes them by their stored ids, so the stage must
 * outlive this object.
 */
#include "framework/application/QWAppActiveHandler.h"

#include <stdexcept>

#include "platform/Stage.h"

namespace qw {

namespace {
platform::Stage& currentStage() {
    platform::Stage* stage = platform::Stage::current();
    if (stage == nullptr) throw std::logic_error("QWAppActiveHandler: no stage");
    return *stage;
}
}  // namespace

QWAppActiveHandler::QWAppActiveHandler() : QWAppActiveHandler(currentStage()) {}

// The virtual call made here runs this class's addEventHandling, even when a subclass overrides
// it.
QWAppActiveHandler::QWAppActiveHandler(platform::Stage& stage) : _stage(&stage) { addEventHandling(); }

QWAppActiveHandler::~QWAppActiveHandler() {
    // Both listeners capture this, so leaving either on the stage would let a later event write to
    // a destroyed object.
    _stage->removeEventListener(platform::EventType::DEACTIVATE, _deactivateListener);
    _stage->removeEventListener(platform::EventType::ACTIVATE, _activateListener);
}

void QWAppActiveHandler::addEventHandling() {
    _deactivateListener =
        _stage->addEventListener(platform::EventType::DEACTIVATE, [this](platform::Event& e) { onDeactivate(e); });
    _activateListener =
        _stage->addEventListener(platform::EventType::ACTIVATE, [this](platform::Event& e) { onActivate(e); });
}

void QWAppActiveHandler::onActivate(platform::Event&) { appIsActive = true; }

void QWAppActiveHandler::onDeactivate(platform::Event&) { appIsActive = false; }

}  // namespace qw
