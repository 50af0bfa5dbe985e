#include "game/game/Random01.h"

#include <random>

namespace game {

namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}
}  // namespace

// The top 53 bits as a fraction: every value is exactly representable and below 1.
double Random01::next() { return static_cast<double>(engine()() >> 11) * 0x1.0p-53; }

void Random01::seed(std::uint64_t value) { engine().seed(value); }

}  // namespace game
