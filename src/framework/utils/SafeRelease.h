#pragma once
// Deferred deletion for objects destroyed from inside their own update or a signal dispatch:
// the owner hands the object over and it is really deleted by drain(), which the frame loop
// runs once per frame after the update and render, and once at shutdown. Until then the object
// stays valid, so the call that released it can still return through it.
#include <cstddef>
#include <memory>
#include <vector>

namespace qw {

class SafeRelease {
public:
    template <class T>
    static void release(std::unique_ptr<T> p) {
        if (!p) return;
        queue().push_back(Held(p.release(), [](void* object) { delete static_cast<T*>(object); }));
    }

    // Deletes everything released so far, oldest first; objects released by those destructors
    // are deleted in the same call.
    static void drain();
    static std::size_t pending();

private:
    using Held = std::unique_ptr<void, void (*)(void*)>;
    static std::vector<Held>& queue();
};

}  // namespace qw
