// SPDX-License-Identifier: MIT
#include "ConverterWindow.h"
#include "Quantities.h"
#include "WindowDriver.h"

#include <gtest/gtest.h>

namespace zumetra {
namespace {

// Checks the energy converter against fixed expected texts, both in the result and in the log
// line. Each table row becomes one run of a parameterized test, which hands the quantity and the
// row to a shared helper. The last test reads a newly created window directly, so the starting
// state is pinned apart from any selection.
class EnergiaCompute : public ::testing::TestWithParam<ComputeCase> {};

TEST_P(EnergiaCompute, ShowsAndLogsTheResult) {
    ExpectCompute(Energia, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    StatedResults, EnergiaCompute,
    ::testing::Values(
        // 2.77778e-07 has no digit within six decimals until the input reaches the thousands.
        ComputeCase{"1", "Joule", "KWh", "0", "1  joule = 0 kW.h\r\n"},
        ComputeCase{"1000", "Joule", "KWh", "0.000278", "1000  joule = 0.000278 kW.h\r\n"},
        ComputeCase{"1", "KWh", "Joule", "3600000", "1  kW.h = 3600000 joule\r\n"},
        ComputeCase{"1", "KWh", "Kpme", "367097.8", "1  kW.h = 367097.8 kp.m\r\n"},
        ComputeCase{"1", "Kcal", "Joule", "4186.6", "1  kcal = 4186.6 joule\r\n"},
        // Back again with 0.000238844 (reciprocal 4186.8) does not return to 1.
        ComputeCase{"4186.6", "Joule", "Kcal", "0.999944", "4186.6  joule = 0.999944 kcal\r\n"},
        ComputeCase{"1", "KonHod", "KWh", "0.735499", "1  kôňhodina = 0.735499 kW.h\r\n"},
        ComputeCase{"1", "BTU", "Joule", "1055.056", "1  BTU = 1055.056 joule\r\n"},
        ComputeCase{"1", "Kpme", "Joule", "9.80665", "1  kp.m = 9.80665 joule\r\n"},
        ComputeCase{"1", "HPH", "Kcal", "641.39", "1  HPH = 641.39 kcal\r\n"}));

class EnergiaSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(EnergiaSelection, LeavesOnlyTheOwnTargetDisabled) {
    ExpectSelection(Energia, GetParam());
}

// The enabled list names every unit except the one converted from. The default is KWh for BTU, but
// KWh cannot target itself and falls to Kpme instead. Labels are display texts and differ from the
// keys, as with KWh and "kW.h".
INSTANTIATE_TEST_SUITE_P(
    StatedExamples, EnergiaSelection,
    ::testing::Values(
        SelectionCase{
            "BTU", {"Joule", "Kpme", "KonHod", "Kcal", "KWh", "HPH"}, "KWh", "BTU", "kW.h"},
        SelectionCase{
            "KWh", {"Joule", "Kpme", "KonHod", "Kcal", "BTU", "HPH"}, "Kpme", "kW.h", "kp.m"}));

TEST(Energia, CreatedWindowShowsJouleToKilowattHour) {
    const TConverterWindow window = CreatedWindow(Energia);
    // Vector equality also compares order, so a reordered target list fails here even when the
    // same units are enabled.
    EXPECT_EQ(EnabledTargets(window),
              (std::vector<std::string>{"Kpme", "KonHod", "Kcal", "KWh", "BTU", "HPH"}));
    EXPECT_EQ(CheckedTargetKey(window), "KWh");
    EXPECT_EQ(window.fromLabel(), "joule");
    EXPECT_EQ(window.targetLabel(), "kW.h");
}

} // namespace
} // namespace zumetra
