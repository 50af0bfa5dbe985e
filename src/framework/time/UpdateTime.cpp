/*
 * Turns the platform timer's milliseconds into a step in seconds that callers read through the
 * static seconds(). start hooks update to the stage's frame event, and each update measures the
 * time since the previous check. resume moves that check to the present, so the time before it
 * does not enter the next step.
 */
#include "framework/time/UpdateTime.h"

#include "platform/Clock.h"
#include "platform/Stage.h"

namespace qw {

UpdateTime* UpdateTime::_instance = nullptr;
double UpdateTime::_fixedStep = 0;

UpdateTime::UpdateTime() {
    if (_instance == nullptr) _instance = this;
    _previousCheckTime = now();
}

UpdateTime::~UpdateTime() {
    // The listener captures this, so it must come off the stage before the object is gone.
    if (_stage != nullptr) _stage->removeEventListener(platform::EventType::ENTER_FRAME, _listener);
    if (_instance == this) _instance = nullptr;
}

double UpdateTime::now() { return platform::getTimer() / 1000.0; }

void UpdateTime::start(platform::Stage& stage) {
    _stage = &stage;
    _listener = stage.addEventListener(platform::EventType::ENTER_FRAME, [this](platform::Event& e) { onEnterFrame(e); });
}

void UpdateTime::onEnterFrame(platform::Event&) { update(); }

void UpdateTime::update() {
    const double elapsed = now() - _previousCheckTime;
    _previousCheckTime = now();
    // A frame of 0.016 s is kept, while a stall of 2 s counts as 0.1. A fixed step overrides
    // either one, but the check time has still moved on above, so going back to measuring causes
    // no jump.
    _seconds = elapsed <= MAX_STEP ? elapsed : MAX_STEP;
    if (_fixedStep > 0) _seconds = _fixedStep;
}

void UpdateTime::resume() { _previousCheckTime = now(); }

void UpdateTime::pause() {}

double UpdateTime::seconds() { return _instance != nullptr ? _instance->_seconds : 0.0; }

void UpdateTime::resetForTests() { _instance = nullptr; }

void UpdateTime::setFixedStep(double seconds) { _fixedStep = seconds > 0 ? seconds : 0; }

}  // namespace qw
