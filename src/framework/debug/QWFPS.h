#pragma once
// Frame counter: the number of frames whose clock reading lies within the last second.
#include <deque>

#include "platform/EventDispatcher.h"

namespace platform {
class DisplayObject;
}

namespace qw {

class QWFPS {
public:
    // Counts the "enterFrame" events of the given display object (the root container by default).
    QWFPS();
    explicit QWFPS(platform::DisplayObject& host);
    virtual ~QWFPS();
    QWFPS(const QWFPS&) = delete;
    QWFPS& operator=(const QWFPS&) = delete;

    virtual void init();
    virtual void onEnterFrame(platform::Event& event);

    // Frames of the last second on the newest counter, the current frame included.
    static int count();

private:
    // Whole-millisecond clock readings, oldest first; kept in milliseconds so that a reading
    // exactly one second old compares exactly.
    std::deque<int> _times;
    platform::DisplayObject* _host;
    platform::ListenerId _listener = 0;
    static QWFPS* _instance;
};

}  // namespace qw
