// SPDX-License-Identifier: MIT
#include "RatioReporter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <unistd.h>

namespace zumetra::bench {
namespace {

constexpr double nanosecondsPer(benchmark::TimeUnit unit) {
    switch (unit) {
    case benchmark::kNanosecond:
        return 1.0;
    case benchmark::kMicrosecond:
        return 1e3;
    case benchmark::kMillisecond:
        return 1e6;
    case benchmark::kSecond:
        return 1e9;
    }
    return 1.0;
}

// Keeps the fastest repetition of each benchmark per item (the "items" counter holds the
// items per iteration): the least disturbed measurement, so a noisy neighbour does not
// decide the ratio.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal: a custom reporter does not see --benchmark_color.
    RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            double perItem = run.GetAdjustedCPUTime() * nanosecondsPer(run.time_unit);
            const auto items = run.counters.find("items");
            if (items != run.counters.end() && items->second.value > 0)
                perItem /= items->second.value;
            const std::string name = run.run_name.function_name;
            const auto it = fastest_.find(name);
            fastest_[name] = it == fastest_.end() ? perItem : std::min(it->second, perItem);
        }
    }

    const double* find(const std::string& name) const {
        const auto it = fastest_.find(name);
        return it == fastest_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, double> fastest_;
};

} // namespace

int runAndCompare(int argc, char** argv, const std::vector<Ratio>& ratios,
                  const std::vector<Budget>& budgets) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool allHeld = true;
    std::printf("\n");
    for (const Ratio& ratio : ratios) {
        const double* measured = reporter.find(ratio.measured);
        const double* reference = reporter.find(ratio.reference);
        if (measured == nullptr || reference == nullptr)
            continue; // filtered out by --benchmark_filter
        const double value = *measured / *reference;
        std::printf("%-24s %8.1f ns/item  %-24s %8.1f ns/item  ratio %5.2f", ratio.measured.c_str(),
                    *measured, ratio.reference.c_str(), *reference, value);
        if (ratio.goal > 0) {
            const bool held = value <= ratio.goal;
            allHeld = allHeld && held;
            std::printf(" (goal <= %.1f) %s", ratio.goal, held ? "ok" : "MISSED");
        }
        std::printf("\n");
    }
    for (const Budget& budget : budgets) {
        const double* measured = reporter.find(budget.measured);
        if (measured == nullptr)
            continue;
        const bool held = *measured < budget.goalNanoseconds;
        allHeld = allHeld && held;
        std::printf("%-24s %8.1f ns/item  (goal < %.0f ns) %s\n", budget.measured.c_str(),
                    *measured, budget.goalNanoseconds, held ? "ok" : "MISSED");
    }
    return allHeld ? 0 : 1;
}

} // namespace zumetra::bench
