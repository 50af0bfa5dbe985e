/*
 * Counts frames with a sliding window: each enterFrame of the host appends a clock reading and
 * drops the expired ones, so the length of the queue is the answer.
 */
#include "framework/debug/QWFPS.h"

#include <stdexcept>

#include "platform/Clock.h"
#include "platform/Stage.h"

namespace qw {

QWFPS* QWFPS::_instance = nullptr;

namespace {
platform::DisplayObject& rootContainer() {
    platform::Stage* stage = platform::Stage::current();
    if (stage == nullptr) throw std::logic_error("QWFPS: no stage");
    return stage->root();
}
constexpr int WINDOW_MS = 1000;
}  // namespace

QWFPS::QWFPS() : QWFPS(rootContainer()) {}

QWFPS::QWFPS(platform::DisplayObject& host) : _host(&host) { init(); }

QWFPS::~QWFPS() {
    _host->removeEventListener(platform::EventType::ENTER_FRAME, _listener);
    // An older counter does not take over again: count() returns 0 until another init().
    if (_instance == this) _instance = nullptr;
}

void QWFPS::init() {
    _instance = this;
    _times.clear();
    // Makes a repeated init() harmless, as two listeners would count each frame twice.
    _host->removeEventListener(platform::EventType::ENTER_FRAME, _listener);
    _listener =
        _host->addEventListener(platform::EventType::ENTER_FRAME, [this](platform::Event& e) { onEnterFrame(e); });
}

void QWFPS::onEnterFrame(platform::Event&) {
    const int now = platform::getTimer();
    // Added first, so the loop below stops at this reading at the latest and never meets an empty
    // queue. At 5000, a reading of 4000 goes and 4001 stays.
    _times.push_back(now);
    // The frames of the last second: a reading exactly one second old belongs to the second before.
    while (_times.front() <= now - WINDOW_MS) _times.pop_front();
}

int QWFPS::count() { return _instance != nullptr ? static_cast<int>(_instance->_times.size()) : 0; }

}  // namespace qw
