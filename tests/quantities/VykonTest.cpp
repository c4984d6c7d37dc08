// SPDX-License-Identifier: MIT
#include "ConverterWindow.h"
#include "Quantities.h"
#include "WindowDriver.h"

#include <gtest/gtest.h>

namespace zumetra {
namespace {

// Checks the power window: computed results with their log lines, the targets offered after a
// from-unit is chosen, and the state right after creation. The parameterised suites pass each row
// and the Vykon table to shared helpers, while the last test reads a created window directly.
class VykonCompute : public ::testing::TestWithParam<ComputeCase> {};

TEST_P(VykonCompute, ShowsAndLogsTheResult) {
    ExpectCompute(Vykon, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    StatedResults, VykonCompute,
    ::testing::Values(
        // 75 x 0.00980665 = 0.73549875: the seventh decimal rounds the sixth up.
        ComputeCase{"75", "Kpms", "KW", "0.735499", "75  kp.m/s = 0.735499 kW\r\n"},
        ComputeCase{"1", "KW", "Kon", "1.35962", "1  kW = 1.35962 kôň\r\n"},
        ComputeCase{"1", "Kon", "KW", "0.735499", "1  kôň = 0.735499 kW\r\n"},
        // 0.01333 is not 1/75, so 75 kp.m/s is not one kôň.
        ComputeCase{"75", "Kpms", "Kon", "0.99975", "75  kp.m/s = 0.99975 kôň\r\n"},
        ComputeCase{"1", "HP", "KW", "0.7457", "1  HP = 0.7457 kW\r\n"},
        ComputeCase{"1", "Kcals", "KW", "4.1868", "1  kcal/s = 4.1868 kW\r\n"},
        ComputeCase{"1", "KW", "Kpms", "101.9716", "1  kW = 101.9716 kp.m/s\r\n"}));

class VykonSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(VykonSelection, LeavesOnlyTheOwnTargetDisabled) {
    ExpectSelection(Vykon, GetParam());
}

// KW is the default target for HP but cannot be its own, so choosing KW as the from-unit moves the
// default to Kon.
INSTANTIATE_TEST_SUITE_P(
    StatedExamples, VykonSelection,
    ::testing::Values(SelectionCase{"HP", {"Kpms", "KW", "Kon", "Kcals", "BTUS"}, "KW", "HP", "kW"},
                      SelectionCase{
                          "KW", {"Kpms", "Kon", "Kcals", "BTUS", "HP"}, "Kon", "kW", "kôň"}));

TEST(Vykon, CreatedWindowShowsKilopondmeterPerSecondToKilowatt) {
    const TConverterWindow window = CreatedWindow(Vykon);
    EXPECT_EQ(EnabledTargets(window),
              (std::vector<std::string>{"KW", "Kon", "Kcals", "BTUS", "HP"}));
    EXPECT_EQ(CheckedTargetKey(window), "KW");
    EXPECT_EQ(window.fromLabel(), "kp.m/s");
    EXPECT_EQ(window.targetLabel(), "kW");
}

} // namespace
} // namespace zumetra
