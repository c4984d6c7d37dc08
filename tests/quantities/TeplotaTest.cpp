// SPDX-License-Identifier: MIT
#include "ConverterWindow.h"
#include "Quantities.h"
#include "WindowDriver.h"

#include <gtest/gtest.h>

namespace zumetra {
namespace {

// Checks the temperature converter, whose scales need an offset as well as a factor, together with
// the way failed computations are handled. Table rows go through a shared helper, and the plain
// tests drive a window step by step. A successful Compute sets the result text and returns a log
// line, while a failed one returns an outcome other than Ok and an empty log line.
class TeplotaCompute : public ::testing::TestWithParam<ComputeCase> {};

// The expected values follow from an offset of 273 and the rounded constants. For 212 Fahrenheit,
// (212 - 32) * 0.555555 = 99.9999 Celzius, adding 273 gives 372.9999 Kelvin, and 180 * 0.444444 =
// 79.99992 Réaumur. Putting a more exact constant in the table would change these texts.
TEST_P(TeplotaCompute, ShowsAndLogsTheResult) {
    ExpectCompute(Teplota, GetParam());
}

// The last group relies on the rounded constants 0.555555 and 0.444444: each step is rounded
// to a 64-bit significand, so these never come out as the round numbers of the exact scales.
INSTANTIATE_TEST_SUITE_P(
    StatedResults, TeplotaCompute,
    ::testing::Values(
        ComputeCase{"100", "Celzius", "Kelvin", "373", "100  Celzius = 373 Kelvin\r\n"},
        ComputeCase{"37", "Celzius", "Fahrenheit", "98.6", "37  Celzius = 98.6 Fahrenheit\r\n"},
        ComputeCase{"25", "Celzius", "Reaumur", "20", "25  Celzius = 20 Réaumur\r\n"},
        ComputeCase{"-273", "Celzius", "Kelvin", "0", "-273  Celzius = 0 Kelvin\r\n"},
        ComputeCase{"300", "Kelvin", "Celzius", "27", "300  Kelvin = 27 Celzius\r\n"},
        ComputeCase{"373", "Kelvin", "Reaumur", "80", "373  Kelvin = 80 Réaumur\r\n"},
        ComputeCase{"32", "Fahrenheit", "Kelvin", "273", "32  Fahrenheit = 273 Kelvin\r\n"},
        ComputeCase{"80", "Reaumur", "Celzius", "100", "80  Réaumur = 100 Celzius\r\n"},
        ComputeCase{"80", "Reaumur", "Kelvin", "373", "80  Réaumur = 373 Kelvin\r\n"},
        ComputeCase{"80", "Reaumur", "Fahrenheit", "212", "80  Réaumur = 212 Fahrenheit\r\n"},
        ComputeCase{"1", "Reaumur", "Celzius", "1.25", "1  Réaumur = 1.25 Celzius\r\n"},
        ComputeCase{"0", "Fahrenheit", "Celzius", "-17.77776",
                    "0  Fahrenheit = -17.77776 Celzius\r\n"},
        ComputeCase{"-40", "Fahrenheit", "Celzius", "-39.99996",
                    "-40  Fahrenheit = -39.99996 Celzius\r\n"},
        ComputeCase{"212", "Fahrenheit", "Celzius", "99.9999",
                    "212  Fahrenheit = 99.9999 Celzius\r\n"},
        ComputeCase{"212", "Fahrenheit", "Kelvin", "372.9999",
                    "212  Fahrenheit = 372.9999 Kelvin\r\n"},
        ComputeCase{"212", "Fahrenheit", "Reaumur", "79.99992",
                    "212  Fahrenheit = 79.99992 Réaumur\r\n"}));

TEST(Teplota, ResultBeyondDoubleRangeIsAnOverflowAndLogsNothing) {
    // 2.25e308 + 32 still fits the extended range; only the final rounding to a double fails.
    TConverterWindow window = CreatedWindow(Teplota);
    Choose(window, "Reaumur", "Fahrenheit");
    // The input itself fits a double; it is the product with 2.25 that passes the limit of about
    // 1.8e308.
    const ComputeResult result = window.Compute("1e308");
    EXPECT_EQ(result.outcome, ComputeOutcome::Overflow);
    EXPECT_TRUE(result.logLine.empty());
    // This window has computed nothing before, so the empty text means that the overflow wrote no
    // result.
    EXPECT_EQ(window.resultText(), "");
}

TEST(Teplota, RejectedInputKeepsThePreviousResult) {
    TConverterWindow window = CreatedWindow(Teplota);
    // The first computation uses the starting pair, Celzius to Kelvin: 100 + 273 = 373. It gives
    // the rejected input a result that it could wrongly replace.
    ASSERT_EQ(window.Compute("100").outcome, ComputeOutcome::Ok);
    const ComputeResult result = window.Compute("abc");
    EXPECT_EQ(result.outcome, ComputeOutcome::Syntax);
    EXPECT_TRUE(result.logLine.empty());
    EXPECT_EQ(window.resultText(), "373");
}

TEST(Teplota, CreatedWindowOffersTheOtherScalesOfCelzius) {
    const TConverterWindow window = CreatedWindow(Teplota);
    EXPECT_EQ(EnabledTargets(window),
              (std::vector<std::string>{"Kelvin", "Fahrenheit", "Reaumur"}));
    EXPECT_EQ(CheckedTargetKey(window), "Kelvin");
    EXPECT_EQ(window.fromLabel(), "Celzius");
    EXPECT_EQ(window.targetLabel(), "Kelvin");
    EXPECT_EQ(window.resultText(), "");
}

TEST(Teplota, ChoosingKelvinThenCelziusMovesTheDisabledTarget) {
    TConverterWindow window = CreatedWindow(Teplota);
    // Kelvin is the checked target at this point and becomes the source. Its target must be
    // disabled, so the check has to move to Celzius.
    window.SelectFrom(window.FromIndex("Kelvin"));
    EXPECT_EQ(EnabledTargets(window),
              (std::vector<std::string>{"Celzius", "Fahrenheit", "Reaumur"}));
    EXPECT_EQ(CheckedTargetKey(window), "Celzius");
    EXPECT_EQ(window.fromLabel(), "Kelvin");
    EXPECT_EQ(window.targetLabel(), "Celzius");

    // Going back must enable Kelvin again and disable Celzius. The expected targets and labels
    // equal those of a newly created window, so nothing from the Kelvin selection may linger.
    window.SelectFrom(window.FromIndex("Celzius"));
    EXPECT_EQ(EnabledTargets(window),
              (std::vector<std::string>{"Kelvin", "Fahrenheit", "Reaumur"}));
    EXPECT_EQ(CheckedTargetKey(window), "Kelvin");
    EXPECT_EQ(window.fromLabel(), "Celzius");
    EXPECT_EQ(window.targetLabel(), "Kelvin");
}

} // namespace
} // namespace zumetra
