#pragma once
#include <cstddef>

namespace platform {

// SDL's own allocations (images, textures of the software renderer) go through here. Large blocks
// ask the kernel for huge pages before they are first written: a sheet's texture is tens of
// megabytes that SDL zero-fills at once, and faulting that in 4 KB pages costs a visible hitch in
// the frame that makes it. Everything is still plain malloc/free underneath, so memory SDL took
// before this was installed frees the same way.
class LargeAllocations {
public:
    static constexpr std::size_t HUGE_FROM = std::size_t(4) << 20;  // bytes

    // Routes SDL's allocator through here. Safe to call more than once.
    static void install();

    static void* allocate(std::size_t size);
    static void* allocateZeroed(std::size_t count, std::size_t size);
    static void* reallocate(void* block, std::size_t size);
    static void release(void* block);
};

}  // namespace platform
