// Cost of one gameplay step (input, timers, character) on a 13 x 9 level whose character
// loops forever round a corridor past a cage held by a timer and over a floor switch,
// while four timers flip cages and tentacles inside.
#include <benchmark/benchmark.h>

#include "game/support/LevelRunner.h"
#include "game/support/LevelText.h"
// Each benchmark is one source file; the test-side runner is compiled in with it.
#include "game/support/LevelRunner.cpp"
#include "game/support/LevelText.cpp"

namespace {

const std::vector<std::string> kLoop = {
    "BBBBBBBBBBBBB",
    "BEEEEEIEEEEEB",
    "BEBBBBT1BBBBEB",
    "BEBKT2JBGKBBEB",
    "BEBBIBBBBBBEB",
    "BEBT3KBT1JBBBEB",
    "BEBIBBBBBBBEB",
    "BEEMEEEEEEEEB",
    "BBBBBBBBBBBBB",
};

constexpr int kSteps = 10000;

void CoreStep(benchmark::State& state) {
    game_test::LevelRunner runner(game_test::levelElement(kLoop, 1, 1, "RIGHT"), 0, 1.0 / 60);
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i) runner.step();
        benchmark::DoNotOptimize(runner.character().gridX);
    }
    if (runner.outcome().result != game_test::RunOutcome::Running || runner.outcome().visited.size() < 100)
        state.SkipWithError("the character does not walk its loop");
    // Shown in seconds with an SI prefix: "120n" is 120 ns per step.
    state.counters["time_per_step"] = benchmark::Counter(
        kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(CoreStep)->Unit(benchmark::kMicrosecond);
