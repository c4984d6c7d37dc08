// SPDX-License-Identifier: MIT
#include "ConverterWindow.h"
#include "Quantities.h"
#include "WindowDriver.h"

#include <gtest/gtest.h>

namespace zumetra {
namespace {

// Checks the pressure window from three sides: what a computation shows and logs, which targets a
// from-unit offers, and what a newly created window has checked. The two parameterised suites hand
// their rows, together with the Tlak table, to shared expectation helpers, so a new case is one
// more row. The plain tests drive a window themselves, because they look at the state before any
// click and at state carried over from one from-unit to the next.
class TlakCompute : public ::testing::TestWithParam<ComputeCase> {};

TEST_P(TlakCompute, ShowsResultAndLogsLine) {
    ExpectCompute(Tlak, GetParam());
}

// A row reads input, from key, to key, shown result, log line. Results have at most six decimals
// and no trailing zeros, so 1 pascal, about 0.0000001 kp/mm2, comes out as a plain 0.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TlakCompute,
    ::testing::Values(
        // 1.0332227: the seventh decimal rounds the sixth up
        ComputeCase{"1", "Atm", "Kpcm", "1.033223",
                    "1  fyzická atmosféra = 1.033223 technická atmosféra\r\n"},
        ComputeCase{"1", "Bar", "Pascal", "100000", "1  bar = 100000 pascal\r\n"},
        ComputeCase{"1", "Atm", "PalecHg", "29.92126",
                    "1  fyzická atmosféra = 29.92126 palec Hg\r\n"},
        ComputeCase{"-1", "Bar", "Atm", "-0.986923", "-1  bar = -0.986923 fyzická atmosféra\r\n"},
        // 0.99999964 rounds up to a whole 1
        ComputeCase{"760", "MmHg", "Atm", "1", "760  mmHg (torr) = 1 fyzická atmosféra\r\n"},
        ComputeCase{"1", "Pascal", "Kpmm", "0", "1  pascal = 0 kp/mm štvorcový\r\n"},
        // the log names the unit by its label text, not the short caption
        ComputeCase{"1", "FuntPalec", "Pascal", "6894.8",
                    "1  funt/palec štvorcový = 6894.8 pascal\r\n"}));

class TlakSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(TlakSelection, EnablesPermittedTargetsAndChecksDefault) {
    ExpectSelection(Tlak, GetParam());
}

// Kpcm cannot be its own target, so it falls to Atm; FuntStopa takes the usual default, Kpcm.
INSTANTIATE_TEST_SUITE_P(FromUnits, TlakSelection,
                         ::testing::Values(SelectionCase{"Kpcm",
                                                         {"Atm", "Kpmm", "Kpm", "MmHg", "Bar",
                                                          "PalecHg", "FuntPalec", "FuntStopa",
                                                          "Pascal"},
                                                         "Atm",
                                                         "technická atmosféra",
                                                         "fyzická atmosféra"},
                                           SelectionCase{"FuntStopa",
                                                         {"Atm", "Kpmm", "Kpcm", "Kpm", "MmHg",
                                                          "Bar", "PalecHg", "FuntPalec", "Pascal"},
                                                         "Kpcm",
                                                         "funt/stopa štvorcová",
                                                         "technická atmosféra"}));

TEST(TlakWindow, CreationDisablesOnlyTheAtmosphereTarget) {
    const TConverterWindow window = CreatedWindow(Tlak);
    // Comparing vectors also fixes the order of the to group, not just its members.
    EXPECT_EQ(EnabledTargets(window),
              (std::vector<std::string>{"Kpmm", "Kpcm", "Kpm", "MmHg", "Bar", "PalecHg",
                                        "FuntPalec", "FuntStopa", "Pascal"}));
    EXPECT_EQ(CheckedTargetKey(window), "Kpcm");
    EXPECT_EQ(window.fromLabel(), "fyzická atmosféra");
    EXPECT_EQ(window.targetLabel(), "technická atmosféra");
}

TEST(TlakWindow, EveryOtherFromUnitChecksTheTechnicalAtmosphere) {
    // One window serves the whole loop, so each from-unit is chosen on top of the state the
    // previous one left.
    TConverterWindow window = CreatedWindow(Tlak);
    for (const TUnitEntry& unit : Tlak.fromUnits) {
        // The default of Kpcm is Atm, so the checks below do not hold for it.
        if (unit.key == "Kpcm")
            continue;
        window.SelectFrom(window.FromIndex(unit.key));
        EXPECT_FALSE(window.targetEnabled(window.TargetIndex(unit.key))) << unit.key;
        // With the check above, a count one short of the full group proves that no other target is
        // disabled.
        EXPECT_EQ(EnabledTargets(window).size(), Tlak.toUnits.size() - 1) << unit.key;
        EXPECT_EQ(CheckedTargetKey(window), "Kpcm") << unit.key;
        EXPECT_EQ(window.targetLabel(), "technická atmosféra") << unit.key;
    }
}

} // namespace
} // namespace zumetra
