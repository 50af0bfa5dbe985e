#pragma once
// The pointer layer: decides when the mouse counts as the last device used (any mouse event on
// the root container, or more than 10 pixels of travel between two frames).
#include "platform/Signal.h"

namespace platform {
struct Event;
class Sprite;
}  // namespace platform

namespace qw {

class QWPointerInput {
public:
    static constexpr double TRAVEL_THRESHOLD = 10;  // pixels between two frames, exclusive

    QWPointerInput();
    virtual ~QWPointerInput();
    QWPointerInput(const QWPointerInput&) = delete;
    QWPointerInput& operator=(const QWPointerInput&) = delete;

    virtual void addEventHandling();
    virtual void onMouseMove(platform::Event& event);
    virtual void onMouseDown(platform::Event& event);
    virtual void onMouseUp(platform::Event& event);
    virtual void update();

private:
    double _oldX = 0;
    double _oldY = 0;
    platform::Sprite* _root = nullptr;
    platform::ListenerId _listeners[3] = {0, 0, 0};
};

}  // namespace qw
