// SPDX-License-Identifier: MIT
#include "ConverterWindow.h"
#include "Quantities.h"
#include "WindowDriver.h"

#include <gtest/gtest.h>

namespace zumetra {
namespace {

// Checks the speed converter, where every unit can be turned into every other one and only the
// unit's own target is blocked. Table rows cover numbers, log lines and three selections through
// shared helpers. The window tests then walk through source units on a single window, so they also
// show that each selection replaces the state left by the one before.
class RychlostCompute : public ::testing::TestWithParam<ComputeCase> {};

TEST_P(RychlostCompute, ShowsResultAndLogsLine) {
    ExpectCompute(Rychlost, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, RychlostCompute,
    ::testing::Values(
        ComputeCase{"1", "CMS", "PalecS", "0.3937", "1  cm/s = 0.3937 palec/s\r\n"},
        ComputeCase{"1", "KMH", "MS", "0.277778", "1  km/h = 0.277778 m/s\r\n"},
        ComputeCase{"1", "KMH", "StopaM", "54.636", "1  km/h = 54.636 stopa/min.\r\n"},
        // the factor is cut to 0.3333, so three feet fall short of a yard
        ComputeCase{"3", "StopaS", "YardS", "0.9999", "3  stopa/s = 0.9999 yard/s\r\n"},
        // 0.9999996 rounds up to a whole 1
        ComputeCase{"12", "PalecS", "StopaS", "1", "12  palec/s = 1 stopa/s\r\n"},
        ComputeCase{"1", "Uzol", "KMH", "1.852", "1  uzol = 1.852 km/h\r\n"},
        ComputeCase{"1", "MilaH", "KMH", "1.609344", "1  míla/h = 1.609344 km/h\r\n"}));

class RychlostSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(RychlostSelection, EnablesPermittedTargetsAndChecksDefault) {
    ExpectSelection(Rychlost, GetParam());
}

// The default depends on the source unit. MS and KMH point at each other, since neither can be its
// own target, and Uzol goes to KMH.
INSTANTIATE_TEST_SUITE_P(
    FromUnits, RychlostSelection,
    ::testing::Values(
        SelectionCase{"MS",
                      {"CMS", "KMH", "PalecS", "StopaS", "StopaM", "YardS", "MilaH", "Uzol"},
                      "KMH",
                      "m/s",
                      "km/h"},
        SelectionCase{"KMH",
                      {"CMS", "MS", "PalecS", "StopaS", "StopaM", "YardS", "MilaH", "Uzol"},
                      "MS",
                      "km/h",
                      "m/s"},
        SelectionCase{"Uzol",
                      {"CMS", "MS", "KMH", "PalecS", "StopaS", "StopaM", "YardS", "MilaH"},
                      "KMH",
                      "uzol",
                      "km/h"}));

TEST(RychlostWindow, CreationDisablesOnlyTheCmPerSecondTarget) {
    const TConverterWindow window = CreatedWindow(Rychlost);
    EXPECT_EQ(EnabledTargets(window),
              (std::vector<std::string>{"MS", "KMH", "PalecS", "StopaS", "StopaM", "YardS", "MilaH",
                                        "Uzol"}));
    // The starting unit cm/s defaults to PalecS, not to one of the metric targets.
    EXPECT_EQ(CheckedTargetKey(window), "PalecS");
    EXPECT_EQ(window.fromLabel(), "cm/s");
    EXPECT_EQ(window.targetLabel(), "palec/s");
}

TEST(RychlostWindow, EveryFromUnitDisablesExactlyItsOwnTarget) {
    TConverterWindow window = CreatedWindow(Rychlost);
    // The loop reads the quantity's own list, so a unit added there is checked without touching
    // this test. It needs a target with the same key, because that key is looked up on both sides.
    for (const TUnitEntry& unit : Rychlost.fromUnits) {
        window.SelectFrom(window.FromIndex(unit.key));
        EXPECT_FALSE(window.targetEnabled(window.TargetIndex(unit.key))) << unit.key;
        // Together with the check above, this count proves that nothing else is disabled: with
        // nine targets, eight must remain enabled.
        EXPECT_EQ(EnabledTargets(window).size(), Rychlost.toUnits.size() - 1) << unit.key;
    }
}

TEST(RychlostWindow, ImperialFromUnitsDefaultToMetresPerSecond) {
    const char* const imperial[] = {"PalecS", "StopaS", "StopaM", "YardS"};
    TConverterWindow window = CreatedWindow(Rychlost);
    // The window starts with PalecS checked, so the first pass has to move the check to MS. Later
    // passes find it there already.
    for (const char* from : imperial) {
        window.SelectFrom(window.FromIndex(from));
        EXPECT_EQ(CheckedTargetKey(window), "MS") << from;
        EXPECT_EQ(window.targetLabel(), "m/s") << from;
    }
    // MilaH defaults to KMH, which shows that the check still moves after four units in a row that
    // share MS.
    window.SelectFrom(window.FromIndex("MilaH"));
    EXPECT_EQ(CheckedTargetKey(window), "KMH");
}

} // namespace
} // namespace zumetra
