#pragma once

namespace qw {

// Whether one event has fired in the current pass of its animation.
class CurrentEventData {
public:
    bool dispatched = false;
};

}  // namespace qw
