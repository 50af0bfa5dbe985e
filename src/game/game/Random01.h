#pragma once
// The pseudo-random numbers of the level views: uniform in [0, 1), never 1. Tests seed it.
#include <cstdint>

namespace game {

class Random01 {
public:
    static double next();
    static void seed(std::uint64_t value);
};

}  // namespace game
