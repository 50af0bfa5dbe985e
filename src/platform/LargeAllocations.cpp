/*
 * Supplies SDL's four memory functions on top of malloc, advising the kernel to back big fresh
 * blocks with huge pages. The advice is given between obtaining a block and its first write,
 * because pages already faulted in gain little from it.
 */
#include "platform/LargeAllocations.h"

#include <SDL.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {
constexpr std::uintptr_t HUGE_PAGE = std::uintptr_t(2) << 20;

// Marks the whole huge pages inside a fresh block; a refusal (no transparent huge pages) only
// means ordinary pages.
void preferHugePages(void* block, std::size_t size) {
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    // Start rounds up and end rounds down, so neighbouring memory is left alone: a 4 MB block at 3
    // MB ends at 7 MB and gets only 4 to 6 MB marked.
    const std::uintptr_t first = (start + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    const std::uintptr_t last = (start + size) & ~(HUGE_PAGE - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void* sdlMalloc(size_t size) { return LargeAllocations::allocate(size); }
void* sdlCalloc(size_t count, size_t size) { return LargeAllocations::allocateZeroed(count, size); }
void* sdlRealloc(void* block, size_t size) { return LargeAllocations::reallocate(block, size); }
void sdlFree(void* block) { LargeAllocations::release(block); }
}  // namespace

void LargeAllocations::install() { SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree); }

void* LargeAllocations::allocate(std::size_t size) {
    void* block = std::malloc(size);
    if (block != nullptr && size >= HUGE_FROM) preferHugePages(block, size);
    return block;
}

void* LargeAllocations::allocateZeroed(std::size_t count, std::size_t size) {
    // Rejects a product that would wrap round to a small size; testing size first avoids dividing
    // by zero.
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    const std::size_t total = count * size;
    if (total < HUGE_FROM) return std::calloc(count, size);
    // Goes through allocate so that the advice comes before memset touches the pages.
    void* block = allocate(total);
    if (block != nullptr) std::memset(block, 0, total);
    return block;
}

void* LargeAllocations::reallocate(void* block, std::size_t size) { return std::realloc(block, size); }

void LargeAllocations::release(void* block) { std::free(block); }

}  // namespace platform
