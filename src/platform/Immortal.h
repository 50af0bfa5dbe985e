#pragma once
// Storage for a process-wide object that static destruction never touches. The object is built
// on first use and never destroyed by the runtime: whoever fills it empties it in order (the
// application at its close). A process ended by exit() from anywhere (a library, a lost
// display) then runs no static destructor that reaches into another static's freed storage.
#include <new>
#include <utility>

namespace platform {

template <typename T>
class Immortal {
public:
    template <typename... Args>
    explicit Immortal(Args&&... args) {
        ::new (static_cast<void*>(_storage)) T(std::forward<Args>(args)...);
    }
    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;

    T& operator*() { return *std::launder(reinterpret_cast<T*>(_storage)); }
    T* operator->() { return &**this; }

private:
    alignas(T) unsigned char _storage[sizeof(T)];
};

}  // namespace platform
