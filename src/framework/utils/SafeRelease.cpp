#include "framework/utils/SafeRelease.h"

#include "platform/Immortal.h"

namespace qw {

std::vector<SafeRelease::Held>& SafeRelease::queue() {
    // Drained at shutdown; a process ended by exit() before that leaves the objects alone
    // rather than destroying them after the statics they use.
    static platform::Immortal<std::vector<Held>> held;
    return *held;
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
