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
// run yet are skipped (their owner may be gone). A signal destroyed by one of its own
// listeners stops dispatching at once.
//
// Keys: a key names exactly one listener of a signal, so that remove(key) finds it again.
// Adding a second listener under a key already present throws std::logic_error naming the
// key: an owner with two handlers on one signal gives each its own key (or holds
// Connections, which need no key at all).
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {

using ListenerId = std::uint64_t;

namespace detail {

struct SignalSlotBase {
    ListenerId id = 0;
    bool once = false;
    int priority = 0;
    const void* key = nullptr;
    bool removed = false;
    virtual ~SignalSlotBase() = default;
};

// The listener list lives apart from the signal so that a dispatch in progress and the
// connections handed out can outlive the signal safely.
struct SignalState {
    std::vector<std::shared_ptr<SignalSlotBase>> slots;
    ListenerId nextId = 0;
    bool priorityBased = false;
    bool destroyed = false;

    bool remove(ListenerId id) {
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                slots.erase(it);
                return true;
            }
        }
        return false;
    }
};

}  // namespace detail

// Removes its listener when destroyed or disconnected: the owner of a handler holds the
// Connection, so the handler can never run after its owner is gone. Safe to outlive the signal.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SignalState> state, ListenerId id) : _state(std::move(state)), _id(id) {}
    Connection(Connection&& other) noexcept : _state(std::move(other._state)), _id(std::exchange(other._id, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            _state = std::move(other._state);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect() {
        if (auto state = _state.lock()) state->remove(_id);
        _state.reset();
        _id = 0;
    }
    bool connected() const {
        auto state = _state.lock();
        if (!state) return false;
        for (auto& s : state->slots)
            if (s->id == _id) return true;
        return false;
    }

private:
    std::weak_ptr<detail::SignalState> _state;
    ListenerId _id = 0;
};

template <typename... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() {
        _state->destroyed = true;
        for (auto& s : _state->slots) s->removed = true;
        _state->slots.clear();
    }

    // `key` optionally names the listener so that remove(key) can find it again.
    ListenerId add(Listener fn, const void* key = nullptr) { return registerListener(std::move(fn), false, 0, key); }
    ListenerId addOnce(Listener fn, const void* key = nullptr) { return registerListener(std::move(fn), true, 0, key); }
    ListenerId addWithPriority(Listener fn, int priority, const void* key = nullptr) {
        return registerListener(std::move(fn), false, priority, key);
    }
    ListenerId addOnceWithPriority(Listener fn, int priority, const void* key = nullptr) {
        return registerListener(std::move(fn), true, priority, key);
    }

    // Like add, but the listener lives exactly as long as the returned connection.
    [[nodiscard]] Connection connect(Listener fn, int priority = 0) {
        return Connection(_state, registerListener(std::move(fn), false, priority, nullptr));
    }

    bool remove(ListenerId id) { return _state->remove(id); }

    // Removes the listener added under `key`; nothing happens for a null or unknown key.
    bool remove(const void* key) {
        if (key == nullptr) return false;
        for (auto& s : _state->slots)
            if (s->key == key) return _state->remove(s->id);
        return false;
    }

    void removeAll() {
        for (auto& s : _state->slots) s->removed = true;
        _state->slots.clear();
        _state->priorityBased = false;
    }

    std::size_t numListeners() const { return _state->slots.size(); }
    bool has(const void* key) const {
        if (key == nullptr) return false;
        for (auto& s : _state->slots)
            if (s->key == key) return true;
        return false;
    }

    void dispatch(Args... args) {
        if (_state->slots.empty()) return;
        // Both copies keep what a listener may destroy (its own slot, or this signal) alive
        // until the loop is done with it.
        std::shared_ptr<detail::SignalState> state = _state;
        std::vector<std::shared_ptr<detail::SignalSlotBase>> snapshot = state->slots;
        for (auto& base : snapshot) {
            if (state->destroyed) return;
            if (base->removed) continue;
            if (base->once) state->remove(base->id);
            static_cast<Slot&>(*base).fn(args...);
        }
    }

private:
    struct Slot : detail::SignalSlotBase {
        Listener fn;
    };

    ListenerId registerListener(Listener fn, bool once, int priority, const void* key) {
        if (has(key)) {
            char text[32];
            std::snprintf(text, sizeof text, "%p", key);
            throw std::logic_error(std::string("Signal: a listener is already added under key ") + text);
        }
        auto slot = std::make_shared<Slot>();
        slot->id = ++_state->nextId;
        slot->fn = std::move(fn);
        slot->once = once;
        slot->priority = priority;
        slot->key = key;
        auto& slots = _state->slots;
        if (!_state->priorityBased && priority != 0) _state->priorityBased = true;
        if (!_state->priorityBased) {
            slots.insert(slots.begin(), slot);
        } else {
            auto it = slots.begin();
            while (it != slots.end() && (*it)->priority >= priority) ++it;
            slots.insert(it, slot);
        }
        return slot->id;
    }

    std::shared_ptr<detail::SignalState> _state = std::make_shared<detail::SignalState>();
};

using Signal0 = Signal<>;
template <typename A>
using Signal1 = Signal<A>;
template <typename A, typename B>
using Signal2 = Signal<A, B>;

}  // namespace platform
