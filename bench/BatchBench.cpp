// SPDX-License-Identifier: MIT
// What one "--batch" line costs, beside the number reading and writing every answer needs.
#include "RatioReporter.h"
#include "cli/CliConversion.h"
#include "core/NumberText.h"
#include "quantities/Quantities.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

// Two lines per quantity: one to the target its from-unit checks by default, one to another.
constexpr std::array<std::string_view, 20> lines = {
    "D\tM\tYard\t1",      "D\tStopa\tNMila\t12500",   "P\tMs\tYards\t1500",
    "P\tHektar\tAr\t2.5", "O\tDMk\tAngGalon\t20",     "O\tPaleck\tBPetrol\t350",
    "H\tKG\tFunt\t75.5",  "H\tUnca\tMKarat\t0.25",    "R\tKMH\tMS\t130",
    "R\tUzol\tMilaH\t18", "T\tCelzius\tKelvin\t-40",  "T\tFahrenheit\tReaumur\t98.6",
    "TL\tBar\tKpcm\t2.2", "TL\tPascal\tMmHg\t101325", "E\tKcal\tKWh\t250",
    "E\tBTU\tJoule\t1e3", "V\tKW\tKon\t100",          "V\tHP\tBTUS\t7.5",
    "RO\tBA\tLKg\t45",    "RO\tLieh\tTMK\t0.8",
};

void BM_AnswerBatchLine(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string_view line : lines) {
            std::string answer = zumetra::answerBatchLine(line);
            benchmark::DoNotOptimize(answer.data());
            benchmark::ClobberMemory();
        }
    }
    zumetra::bench::countItems(state, lines.size());
}
BENCHMARK(BM_AnswerBatchLine);

// Both lines of one quantity, to show how the cost grows with the size of its table.
void BM_AnswerBatchLineOf(benchmark::State& state) {
    const auto quantity = static_cast<std::size_t>(state.range(0));
    const std::array<std::string_view, 2> own = {lines[2 * quantity], lines[2 * quantity + 1]};
    for (auto _ : state) {
        for (const std::string_view line : own) {
            std::string answer = zumetra::answerBatchLine(line);
            benchmark::DoNotOptimize(answer.data());
            benchmark::ClobberMemory();
        }
    }
    const std::string_view suffix = own[0].substr(0, own[0].find('\t'));
    const zumetra::QuantityTable* table = zumetra::findQuantity(suffix);
    state.SetLabel(std::string(suffix));
    state.counters["targets"] = static_cast<double>(table->toUnits.size());
    state.counters["pairs"] = static_cast<double>(table->pairs.size());
    zumetra::bench::countItems(state, own.size());
}
BENCHMARK(BM_AnswerBatchLineOf)->DenseRange(0, lines.size() / 2 - 1);

// The floor: reading the same values and writing one result each, with no table work.
void BM_NumberTextOnly(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string_view line : lines) {
            const std::string_view value = line.substr(line.rfind('\t') + 1);
            const auto parsed = zumetra::parseNumber(value);
            std::string answer = zumetra::formatResult(parsed.ok() ? parsed.value() * 0.9144 : 0.0);
            benchmark::DoNotOptimize(answer.data());
            benchmark::ClobberMemory();
        }
    }
    zumetra::bench::countItems(state, lines.size());
}
BENCHMARK(BM_NumberTextOnly);

} // namespace

int main(int argc, char** argv) {
    return zumetra::bench::runAndCompare(argc, argv,
                                         {{"BM_AnswerBatchLine", "BM_NumberTextOnly", 0.0}},
                                         {{"BM_AnswerBatchLine", 2000.0}});
}
