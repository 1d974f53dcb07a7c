#include "core/Puzzle.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using core::Puzzle;
using core::SearchState;

struct SearchTotals {
    std::int64_t steps = 0;
    std::int64_t coverings = 0;
};

// The whole search for one target, the way the window drives it with no player in between:
// slice after slice, going on after every covering, until it is Exhausted.
void searchToTheEnd(Puzzle& puzzle, std::uint8_t target, SearchTotals& totals) {
    puzzle.clearBoard(target);
    while (puzzle.searchState() != SearchState::Exhausted) {
        totals.steps += puzzle.searchSlice();
        if (puzzle.searchState() == SearchState::Solved)
            ++totals.coverings;
    }
}

void wholeSearch(benchmark::State& state, std::uint8_t target) {
    Puzzle puzzle;
    SearchTotals totals;
    for (auto _ : state)
        searchToTheEnd(puzzle, target, totals);
    benchmark::DoNotOptimize(totals);
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(totals.steps), benchmark::Counter::kAvgIterations);
    state.counters["coverings"] = benchmark::Counter(static_cast<double>(totals.coverings),
                                                     benchmark::Counter::kAvgIterations);
}

BENCHMARK_CAPTURE(wholeSearch, Target4, std::uint8_t{4})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(wholeSearch, Target5, std::uint8_t{5})->Unit(benchmark::kMillisecond);

// One slice at a time through the target-8 search, starting over when it ends; `step` is the
// time per step.
void slice(benchmark::State& state) {
    Puzzle puzzle;
    puzzle.clearBoard(8);
    std::int64_t steps = 0;
    for (auto _ : state) {
        if (puzzle.searchState() == SearchState::Exhausted)
            puzzle.clearBoard(8);
        steps += puzzle.searchSlice();
    }
    state.counters["step"] = benchmark::Counter(
        static_cast<double>(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(slice);

} // namespace
