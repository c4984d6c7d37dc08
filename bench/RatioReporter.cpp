// SPDX-License-Identifier: MIT
#include "RatioReporter.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <optional>
#include <unistd.h>

namespace zumetra::bench {
namespace {

// Runs the registered benchmarks and turns their timings into a pass or fail exit code. While the
// library runs, the reporter passes each batch of runs to the console output and stores
// nanoseconds per item under the benchmark's name. Once the run is over, the stored repetitions
// are reduced to one figure per name, and those figures are checked against the ratios first and
// then the budgets.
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

// Keeps every repetition of each benchmark per item (the "items" counter holds the items per
// iteration) and gives the one the statistic picks, so a noisy neighbour does not decide the
// ratio.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal: a custom reporter does not see --benchmark_color.
    explicit RecordingReporter(Statistic statistic)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular), statistic_(statistic) {
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregates such as mean and stddev arrive as runs too; stored here, they would be
            // sorted in among the real repetitions.
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            // Processor time unless the benchmark asks for wall time (waiting for a disk).
            const double time = run.run_name.time_type == "real_time" ? run.GetAdjustedRealTime()
                                                                      : run.GetAdjustedCPUTime();
            // Adjusted times are per iteration in the run's own unit. An iteration of 30000 ns
            // with 20 items gives 1500 ns; without an "items" counter the figure stays per
            // iteration.
            double perItem = time * nanosecondsPer(run.time_unit);
            const auto items = run.counters.find("items");
            if (items != run.counters.end() && items->second.value > 0)
                perItem /= items->second.value;
            const std::string& args = run.run_name.args;
            // The key leaves out suffixes such as "/iterations:1" and "/real_time", so a goal
            // names just "BM_OpenFullLog/fill:0".
            times_[run.run_name.function_name + (args.empty() ? "" : "/" + args)].push_back(
                perItem);
        }
    }

    std::optional<double> find(const std::string& name) const {
        const auto it = times_.find(name);
        if (it == times_.end())
            return std::nullopt;
        // Sorts a copy, as the method is const. The list is never empty, because an entry is
        // created only together with its first time.
        std::vector<double> times = it->second;
        std::sort(times.begin(), times.end());
        if (statistic_ == Statistic::Fastest)
            return times.front();
        const std::size_t middle = times.size() / 2;
        // An even count averages the middle two: 1, 2, 3, 10 gives 2.5.
        return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

private:
    Statistic statistic_;
    std::map<std::string, std::vector<double>> times_;
};

} // namespace

int runAndCompare(int argc, char** argv, const std::vector<Ratio>& ratios,
                  const std::vector<Budget>& budgets, Statistic statistic) {
    // Takes the library's own flags out of argv, so what remains is unknown and ends the program
    // with 2, distinct from 1 for a missed goal.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    RecordingReporter reporter(statistic);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool allHeld = true;
    std::printf("\n");
    for (const Ratio& ratio : ratios) {
        const std::optional<double> measured = reporter.find(ratio.measured);
        const std::optional<double> reference = reporter.find(ratio.reference);
        if (!measured || !reference)
            continue; // filtered out by --benchmark_filter
        const double value = *measured / *reference;
        std::printf("%-24s %8.1f ns/item  %-24s %8.1f ns/item  ratio %5.2f", ratio.measured.c_str(),
                    *measured, ratio.reference.c_str(), *reference, value);
        if (ratio.goal > 0) {
            // Meeting the goal exactly passes here, whereas a budget must be undercut: exactly
            // 2000 ns misses a 2000 ns budget.
            const bool held = value <= ratio.goal;
            allHeld = allHeld && held;
            std::printf(" (goal <= %.2f) %s", ratio.goal, held ? "ok" : "MISSED");
        }
        std::printf("\n");
    }
    for (const Budget& budget : budgets) {
        const std::optional<double> measured = reporter.find(budget.measured);
        if (!measured)
            continue;
        const bool held = *measured < budget.goalNanoseconds;
        allHeld = allHeld && held;
        std::printf("%-24s %8.1f ns/item  (goal < %.0f ns) %s\n", budget.measured.c_str(),
                    *measured, budget.goalNanoseconds, held ? "ok" : "MISSED");
    }
    return allHeld ? 0 : 1;
}

} // namespace zumetra::bench
