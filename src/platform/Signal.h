#pragma once
// Synchronous signals with typed arguments.
//
// Ordering: listeners added without a priority run newest first. Once any listener
// has been added with a non-zero priority the signal switches to priority order for
// every later addition: a new listener goes after every listener of equal or higher
// priority, so higher priorities run first and equal ones in the order of adding.
//
// Dispatch works on a snapshot of the listener list: listeners added during a
// dispatch wait for the next one; listeners removed during a dispatch that have not
// run yet are skipped (their owner may be gone).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

using ListenerId = std::uint64_t;

template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // `key` optionally tags the listener so that remove(key) can find it again
    // (the owning object's address is the usual key). Adding a second listener
    // under a key that is already present does nothing and returns the first id.
    ListenerId add(Listener fn, const void* key = nullptr) { return registerListener(std::move(fn), false, 0, key); }
    ListenerId addOnce(Listener fn, const void* key = nullptr) { return registerListener(std::move(fn), true, 0, key); }
    ListenerId addWithPriority(Listener fn, int priority, const void* key = nullptr) {
        return registerListener(std::move(fn), false, priority, key);
    }
    ListenerId addOnceWithPriority(Listener fn, int priority, const void* key = nullptr) {
        return registerListener(std::move(fn), true, priority, key);
    }

    bool remove(ListenerId id) {
        for (auto it = _slots.begin(); it != _slots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                _slots.erase(it);
                return true;
            }
        }
        return false;
    }

    // Removes the listener added under `key`; nothing happens for a null or unknown key.
    bool remove(const void* key) {
        if (key == nullptr) return false;
        for (auto it = _slots.begin(); it != _slots.end(); ++it) {
            if ((*it)->key == key) {
                (*it)->removed = true;
                _slots.erase(it);
                return true;
            }
        }
        return false;
    }

    void removeAll() {
        for (auto& s : _slots) s->removed = true;
        _slots.clear();
        _priorityBased = false;
    }

    std::size_t numListeners() const { return _slots.size(); }

    void dispatch(Args... args) {
        if (_slots.empty()) return;
        std::vector<std::shared_ptr<Slot>> snapshot = _slots;
        for (auto& slot : snapshot) {
            if (slot->removed) continue;
            if (slot->once) remove(slot->id);
            // The snapshot keeps the function alive even if the listener removes itself while running.
            slot->fn(args...);
        }
    }

private:
    struct Slot {
        ListenerId id;
        Listener fn;
        bool once;
        int priority;
        const void* key;
        bool removed = false;
    };

    ListenerId registerListener(Listener fn, bool once, int priority, const void* key) {
        if (key != nullptr) {
            for (auto& s : _slots)
                if (s->key == key) return s->id;
        }
        auto slot = std::make_shared<Slot>(Slot{++_nextId, std::move(fn), once, priority, key});
        if (!_priorityBased && priority != 0) _priorityBased = true;
        if (!_priorityBased) {
            _slots.insert(_slots.begin(), slot);
        } else {
            auto it = _slots.begin();
            while (it != _slots.end() && (*it)->priority >= priority) ++it;
            _slots.insert(it, slot);
        }
        return slot->id;
    }

    std::vector<std::shared_ptr<Slot>> _slots;
    ListenerId _nextId = 0;
    bool _priorityBased = false;
};

using Signal0 = Signal<>;
template <typename A>
using Signal1 = Signal<A>;
template <typename A, typename B>
using Signal2 = Signal<A, B>;

}  // namespace platform
