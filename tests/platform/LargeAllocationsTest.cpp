/*
 * Exercises LargeAllocations on both sides of HUGE_FROM, first directly through allocate,
 * reallocate and release, then indirectly by letting SDL create and free a surface after
 * install().
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>

#include "platform/LargeAllocations.h"

using platform::LargeAllocations;

TEST(LargeAllocations, BlocksOfEverySizeAreUsableAndZeroedWhenAsked) {
    for (const std::size_t size : {std::size_t(16), LargeAllocations::HUGE_FROM - 1, LargeAllocations::HUGE_FROM,
                                   std::size_t(23) << 20}) {
        auto* zeroed = static_cast<unsigned char*>(LargeAllocations::allocateZeroed(size, 1));
        ASSERT_NE(zeroed, nullptr) << size;
        EXPECT_EQ(zeroed[0], 0) << size;
        EXPECT_EQ(zeroed[size / 2], 0) << size;
        EXPECT_EQ(zeroed[size - 1], 0) << size;
        auto* plain = static_cast<unsigned char*>(LargeAllocations::allocate(size));
        ASSERT_NE(plain, nullptr) << size;
        std::memset(plain, 0xAB, size);
        // For HUGE_FROM - 1 the doubling crosses the threshold, and the contents must survive
        // that. The old pointer is overwritten because the block may move.
        plain = static_cast<unsigned char*>(LargeAllocations::reallocate(plain, size * 2));
        ASSERT_NE(plain, nullptr) << size;
        EXPECT_EQ(plain[size - 1], 0xAB) << size;
        LargeAllocations::release(plain);
        LargeAllocations::release(zeroed);
    }
}

TEST(LargeAllocations, AZeroedBlockWhoseSizeOverflowsIsRefused) {
    // With a 64-bit size_t the product is 2^65 - 4, which does not fit.
    EXPECT_EQ(LargeAllocations::allocateZeroed(SIZE_MAX / 2, 4), nullptr);
}

TEST(LargeAllocations, SdlImagesAreMadeAndFreedThroughIt) {
    LargeAllocations::install();
    // A sheet-sized surface: large enough to take the huge-page path, zero-filled by SDL.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(sheet, nullptr) << SDL_GetError();
    // An unpadded row takes 4 * 2048 = 8192 bytes, so this is the first byte of the last row.
    EXPECT_EQ(static_cast<const unsigned char*>(sheet->pixels)[4 * 2048 * 2047], 0);
    SDL_FreeSurface(sheet);
}
