// SPDX-License-Identifier: MIT
// Runs the registered benchmarks with the console reporter and then prints, for each pair,
// how many times slower our function is than its reference measured in the same run.
#pragma once

#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zumetra::bench {

struct Ratio {
    std::string measured;  // benchmark name and arguments, e.g. "BM_ParseNumber", "BM_Open/fill:0"
    std::string reference; // e.g. "BM_Strtod"
    double goal;           // the ratio we must stay at or below; 0 only shows the ratio
};

// A time per item goal without a reference, e.g. a batch line under 2000 ns.
struct Budget {
    std::string measured;
    double goalNanoseconds;
};

// Times are compared per item, so a benchmark that handles a whole input set per iteration
// must say how many items that is.
inline void countItems(benchmark::State& state, std::size_t itemsPerIteration) {
    state.counters["items"] = static_cast<double>(itemsPerIteration);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(itemsPerIteration));
}

// Which repetition of a benchmark stands for it: the least disturbed one, or the median, which
// a slow and noisy measurement (milliseconds on a shared machine) needs to be neither lucky nor
// flaky.
enum class Statistic { Fastest, Median };

// Returns the process exit code: 0 if every goal held, 1 otherwise.
int runAndCompare(int argc, char** argv, const std::vector<Ratio>& ratios,
                  const std::vector<Budget>& budgets = {},
                  Statistic statistic = Statistic::Fastest);

} // namespace zumetra::bench
