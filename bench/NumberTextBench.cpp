// SPDX-License-Identifier: MIT
// parseNumber against strtod and formatResult against snprintf("%.6f"), on the same inputs.
#include "RatioReporter.h"
#include "core/NumberText.h"

#include <array>
#include <benchmark/benchmark.h>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// What people type into a converter window.
const std::array<std::string, 16> typedNumbers = {
    "1",   " 2.5",     "-0.000001", "1e40", "12345.678", "100", "0.5",   "-273.15",
    "+42", "1.609344", "75",        "1E-3", "  7",       ".25", "65535", "3.14159265358979",
};

// Results as conversions produce them: long fractions, integers, tiny, negative, one large
// enough for the exponent form.
const std::array<double, 16> results = {
    1.0936132983377078, 0.0254,     1609.344, 12345.678, 1e-7, -40.0,     273.15,
    3.2808398950131235, 0.45359237, 1e15,     100.0,     0.5,  2.0 / 3.0, 1.5e40,
    -0.000001,          88.51,
};

void BM_ParseNumber(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : typedNumbers) {
            auto parsed = zumetra::parseNumber(text);
            benchmark::DoNotOptimize(parsed);
        }
    }
    zumetra::bench::countItems(state, typedNumbers.size());
}
BENCHMARK(BM_ParseNumber);

void BM_Strtod(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& text : typedNumbers) {
            char* end = nullptr;
            double value = std::strtod(text.c_str(), &end);
            benchmark::DoNotOptimize(value);
            benchmark::DoNotOptimize(end);
        }
    }
    zumetra::bench::countItems(state, typedNumbers.size());
}
BENCHMARK(BM_Strtod);

void BM_FormatResult(benchmark::State& state) {
    for (auto _ : state) {
        for (const double x : results) {
            std::string text = zumetra::formatResult(x);
            benchmark::DoNotOptimize(text.data());
            benchmark::ClobberMemory();
        }
    }
    zumetra::bench::countItems(state, results.size());
}
BENCHMARK(BM_FormatResult);

void BM_Snprintf(benchmark::State& state) {
    // 1.5e40 needs 48 characters in fixed notation.
    char buffer[352];
    for (auto _ : state) {
        for (const double x : results) {
            int length = std::snprintf(buffer, sizeof buffer, "%.6f", x);
            benchmark::DoNotOptimize(length);
            benchmark::DoNotOptimize(buffer);
            benchmark::ClobberMemory();
        }
    }
    zumetra::bench::countItems(state, results.size());
}
BENCHMARK(BM_Snprintf);

} // namespace

int main(int argc, char** argv) {
    // strtod and snprintf read the locale; ours never does.
    std::setlocale(LC_ALL, "C");
    return zumetra::bench::runAndCompare(
        argc, argv,
        {{"BM_ParseNumber", "BM_Strtod", 2.0}, {"BM_FormatResult", "BM_Snprintf", 2.0}});
}
