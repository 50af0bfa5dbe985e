#include "framework/utils/SafeRelease.h"

namespace qw {

std::vector<SafeRelease::Held>& SafeRelease::queue() {
    static std::vector<Held> held;
    return held;
}

void SafeRelease::drain() {
    while (!queue().empty()) {
        std::vector<Held> batch;
        batch.swap(queue());
        for (Held& object : batch) object.reset();
    }
}

std::size_t SafeRelease::pending() { return queue().size(); }

}  // namespace qw
