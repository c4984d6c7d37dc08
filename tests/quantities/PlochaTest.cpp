// SPDX-License-Identifier: MIT
#include "ConverterWindow.h"
#include "Quantities.h"
#include "WindowDriver.h"

#include <gtest/gtest.h>

namespace zumetra {
namespace {

// Checks the area converter on results, log lines, permitted targets and the starting state. Rows
// run through shared helpers, one test per row, and the last test inspects a new window. The rows
// pick out number formatting in particular: small values, trailing zeros and a negative input.
class PlochaCompute : public ::testing::TestWithParam<ComputeCase> {};

TEST_P(PlochaCompute, ShowsResultAndLogsLine) {
    ExpectCompute(Plocha, GetParam());
}

// The two directions of a pair are stated separately and need not be exact reciprocals: 0.00155 *
// 645.1626 is about 1.000002. The negative row shows that the sign survives into both the result
// and the log line.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PlochaCompute,
    ::testing::Values(
        ComputeCase{"1", "MMs", "Palecs", "0.00155",
                    "1  milimeter štvorcový = 0.00155 palec štvorcový\r\n"},
        ComputeCase{"1", "Ms", "Yards", "1.196", "1  meter štvorcový = 1.196 yard štvorcový\r\n"},
        // 3.861e-07 has no nonzero digit among six decimals
        ComputeCase{"1", "Ms", "Milas", "0", "1  meter štvorcový = 0 míla štvorcová\r\n"},
        // trimming stops at the point, the integer zeros stay
        ComputeCase{"1", "KMs", "Yards", "1196000",
                    "1  kilometer štvorcový = 1196000 yard štvorcový\r\n"},
        ComputeCase{"1", "Palecs", "MMs", "645.1626",
                    "1  palec štvorcový = 645.1626 milimeter štvorcový\r\n"},
        ComputeCase{"-1", "DMs", "Stopas", "-0.1076",
                    "-1  decimeter štvorcový = -0.1076 stopa štvorcová\r\n"},
        ComputeCase{"1", "Aker", "Ar", "40.4686", "1  aker = 40.4686 ár\r\n"}));

class PlochaSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(PlochaSelection, EnablesPermittedTargetsAndChecksDefault) {
    ExpectSelection(Plocha, GetParam());
}

// Ms offers no metric target, not even Ar or Hektar, whereas Aker offers metric and imperial ones
// together. MMs has a single target, which is therefore its default too.
INSTANTIATE_TEST_SUITE_P(
    FromUnits, PlochaSelection,
    ::testing::Values(
        SelectionCase{"MMs", {"Palecs"}, "Palecs", "milimeter štvorcový", "palec štvorcový"},
        SelectionCase{"Ms",
                      {"Palecs", "Stopas", "Yards", "Milas", "Aker"},
                      "Yards",
                      "meter štvorcový",
                      "yard štvorcový"},
        SelectionCase{"Aker",
                      {"Ms", "KMs", "Stopas", "Yards", "Milas", "Ar", "Hektar"},
                      "Ar",
                      "aker",
                      "ár"}));

TEST(PlochaWindow, CreationLeavesOnlyTheDesignedTargetEnabled) {
    const TConverterWindow window = CreatedWindow(Plocha);
    EXPECT_EQ(EnabledTargets(window), std::vector<std::string>{"Palecs"});
    EXPECT_EQ(CheckedTargetKey(window), "Palecs");
    EXPECT_EQ(window.fromLabel(), "milimeter štvorcový");
    EXPECT_EQ(window.targetLabel(), "palec štvorcový");
    // Creation selects a pair but computes nothing, so the result stays empty until the first
    // Compute.
    EXPECT_EQ(window.resultText(), "");
}

} // namespace
} // namespace zumetra
