// SPDX-License-Identifier: MIT
#include "ConverterWindow.h"
#include "Quantities.h"
#include "WindowDriver.h"

#include <gtest/gtest.h>

namespace zumetra {
namespace {

// Checks the fuels converter, in which the source choice is a medium and the target choice is a
// direction between mass and volume. The windows are constructed directly, and selections precede
// Compute because the medium and direction together pick the factor and the log texts. This list
// is compared as a vector, so its order must match the order of the targets.
const std::vector<std::string> allDirections{"KgL", "LKg", "TMK", "MKT"};

// The fuels window has no InitTargets: its creation handler only places it.
class RozneCompute : public ::testing::TestWithParam<ComputeCase> {};

TEST_P(RozneCompute, LogsThePairsOwnTexts) {
    const ComputeCase& c = GetParam();
    TConverterWindow window(Rozne);
    Choose(window, c.from, c.to);
    const ComputeResult result = window.Compute(c.input);
    // A failed computation stops the test here, before its texts are compared.
    ASSERT_EQ(result.outcome, ComputeOutcome::Ok);
    EXPECT_EQ(window.resultText(), c.result);
    EXPECT_EQ(result.logLine, c.logLine);
}

// The log puts the medium beside the input unit and leaves it out after the result. Each direction
// has its own rounded factor: 3 cubic metres of petrolej give 3 * 0.78 = 2.34 tonnes, while the
// way back uses 1.282.
INSTANTIATE_TEST_SUITE_P(
    StatedResults, RozneCompute,
    ::testing::Values(
        ComputeCase{"100", "BA", "LKg", "72", "100  liter benzín = 72 kg\r\n"},
        ComputeCase{"1", "NM", "KgL", "1.219", "1  kg nafta = 1.219 liter\r\n"},
        ComputeCase{"1", "Lieh", "TMK", "1.266", "1  tona lieh = 1.266 meter kub.\r\n"},
        ComputeCase{"3", "PL", "MKT", "2.34", "3  meter kub. petrolej = 2.34 tona\r\n"},
        ComputeCase{"1", "PL", "TMK", "1.282", "1  tona petrolej = 1.282 meter kub.\r\n"},
        // 1.388 is not 1/0.72, so 72 kg of benzín is not 100 litres.
        ComputeCase{"72", "BA", "KgL", "99.936", "72  kg benzín = 99.936 liter\r\n"}));

TEST(Rozne, CreatedWindowHasEveryDirectionEnabled) {
    const TConverterWindow window(Rozne);
    EXPECT_EQ(EnabledTargets(window), allDirections);
    EXPECT_EQ(CheckedTargetKey(window), "LKg");
    EXPECT_EQ(window.fromLabel(), "petrolej letecký");
    EXPECT_EQ(window.targetLabel(), "liter -> kilogram");
}

TEST(Rozne, ChoosingAMediumReturnsToLitresToKilograms) {
    TConverterWindow window(Rozne);
    window.SelectTarget(window.TargetIndex("TMK"));
    // LKg is also the starting direction, so this confirms that the check really left it;
    // otherwise the expectation after SelectFrom could pass without any reset.
    ASSERT_EQ(CheckedTargetKey(window), "TMK");

    window.SelectFrom(window.FromIndex("NM"));
    EXPECT_EQ(CheckedTargetKey(window), "LKg");
    EXPECT_EQ(window.fromLabel(), "nafta motorová");
    EXPECT_EQ(window.targetLabel(), "liter -> kilogram");
    EXPECT_EQ(EnabledTargets(window), allDirections);
}

TEST(Rozne, DirectionLabelIsTheLongTextButTheLogUsesThePairTexts) {
    TConverterWindow window(Rozne);
    window.SelectTarget(window.TargetIndex("TMK"));
    EXPECT_EQ(window.targetLabel(), "tona -> meter kubický");
    // 2 * 1.282 = 2.564. The log says "meter kub." although the label just checked reads "meter
    // kubický".
    EXPECT_EQ(window.Compute("2").logLine, "2  tona petrolej = 2.564 meter kub.\r\n");
}

TEST(Rozne, MediumWithLongLabelShowsItInTheFromLabel) {
    TConverterWindow window(Rozne);
    window.SelectFrom(window.FromIndex("BA"));
    EXPECT_EQ(window.fromLabel(), "benzín automobilový");
}

} // namespace
} // namespace zumetra
