// SPDX-License-Identifier: MIT
#include "ConverterWindow.h"
#include "Quantities.h"
#include "WindowDriver.h"

#include <gtest/gtest.h>

namespace zumetra {
namespace {

// Checks the mass converter: computed texts, the targets each source unit permits, and the
// starting state. The parameterized tests pass their rows to shared helpers, while the plain tests
// drive a window themselves. Unlike a converter that blocks only the unit's own target, this one
// offers a restricted set per source unit, so the expected lists matter as much as the numbers.
class HmotnostCompute : public ::testing::TestWithParam<ComputeCase> {};

TEST_P(HmotnostCompute, ShowsResultAndLogsLine) {
    ExpectCompute(Hmotnost, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, HmotnostCompute,
    ::testing::Values(
        ComputeCase{"1", "Gram", "Grain", "15.4324", "1  gram = 15.4324 grain\r\n"},
        ComputeCase{"1", "KG", "Funt", "2.20462", "1  kilogram = 2.20462 funt\r\n"},
        ComputeCase{"1", "Unca", "Gram", "28.34952", "1  unca = 28.34952 gram\r\n"},
        ComputeCase{"1", "AngTona", "Funt", "2240.4", "1  anglická tona = 2240.4 funt\r\n"},
        ComputeCase{"1", "AmTona", "Unca", "32024", "1  americká tona = 32024 unca\r\n"},
        ComputeCase{"1", "Unca", "AngTona", "0.000028", "1  unca = 0.000028 anglická tona\r\n"},
        // 1.0270449: the seventh decimal rounds the sixth up
        ComputeCase{"1", "AngKarat", "MKarat", "1.027045",
                    "1  anglický karát = 1.027045 metrický karát\r\n"}));

class HmotnostSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(HmotnostSelection, EnablesPermittedTargetsAndChecksDefault) {
    ExpectSelection(Hmotnost, GetParam());
}

// Permission is not symmetric. Gram offers Funt in the creation test below, yet the list for Funt
// has no Gram. Tona is narrower still and leaves out Unca.
INSTANTIATE_TEST_SUITE_P(
    FromUnits, HmotnostSelection,
    ::testing::Values(
        SelectionCase{
            "Funt", {"KG", "Tona", "Unca", "AngTona", "AmTona"}, "KG", "funt", "kilogram"},
        SelectionCase{"Tona", {"Funt", "AngTona", "AmTona"}, "AngTona", "tona", "anglická tona"}));

TEST(HmotnostWindow, CreationEnablesTheGramTargets) {
    const TConverterWindow window = CreatedWindow(Hmotnost);
    EXPECT_EQ(EnabledTargets(window),
              (std::vector<std::string>{"Funt", "Unca", "Grain", "AngKarat", "MKarat"}));
    EXPECT_EQ(CheckedTargetKey(window), "Grain");
    EXPECT_EQ(window.fromLabel(), "gram");
    EXPECT_EQ(window.targetLabel(), "grain");
}

// gram, kilogram and tona are never converted among themselves
TEST(HmotnostWindow, MetricUnitsNeverOfferEachOther) {
    const char* const metric[] = {"Gram", "KG", "Tona"};
    TConverterWindow window = CreatedWindow(Hmotnost);
    // One window serves all three source units, so each selection has to put its own set of
    // enabled targets in place before the inner loop reads it.
    for (const char* from : metric) {
        window.SelectFrom(window.FromIndex(from));
        // The inner loop also meets the source unit itself, so the nine checks cover the disabled
        // own target as well as the six metric pairs.
        for (const char* to : metric)
            EXPECT_FALSE(window.targetEnabled(window.TargetIndex(to))) << from << " -> " << to;
    }
}

} // namespace
} // namespace zumetra
