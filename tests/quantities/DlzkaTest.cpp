// SPDX-License-Identifier: MIT
#include "ConverterWindow.h"
#include "Quantities.h"
#include "WindowDriver.h"

#include <gtest/gtest.h>

namespace zumetra {
namespace {

// Checks the length converter through its window, using shared helpers that take the Dlzka table
// and one row. Compute rows give an input, a unit pair, the shown result and the log line;
// selection rows give a source unit, the targets it enables and the one checked by default. Two
// further tests look at a newly created window and at a product too large for a double.
class DlzkaCompute : public testing::TestWithParam<ComputeCase> {};

TEST_P(DlzkaCompute, ShowsResultAndLogsLine) {
    ExpectCompute(Dlzka, GetParam());
}

// The log line repeats the input as typed, so a leading blank or plus sign shows up in it. Results
// follow the six-decimal text: -0.000001 x 0.03937 rounds to zero but keeps its minus. In the
// exponent form the result starts with a blank, hence the two blanks after the equals sign in the
// last row.
INSTANTIATE_TEST_SUITE_P(
    Pairs, DlzkaCompute,
    testing::Values(
        ComputeCase{"1", "MM", "Palec", "0.03937", "1  milimeter = 0.03937 palec\r\n"},
        ComputeCase{" 1", "M", "Yard", "1.09361", " 1  meter = 1.09361 yard\r\n"},
        ComputeCase{"+1", "M", "Yard", "1.09361", "+1  meter = 1.09361 yard\r\n"},
        ComputeCase{"1", "Palec", "MM", "25.4", "1  palec = 25.4 milimeter\r\n"},
        ComputeCase{"1", "Mila", "KM", "1.609344", "1  míla = 1.609344 kilometer\r\n"},
        // 0.0109361 has seven decimals: the seventh rounds the sixth
        ComputeCase{"10", "MM", "Yard", "0.010936", "10  milimeter = 0.010936 yard\r\n"},
        ComputeCase{"2.5", "Stopa", "Palec", "30", "2.5  stopa = 30 palec\r\n"},
        ComputeCase{"1", "KM", "Stopa", "3280.84", "1  kilometer = 3280.84 stopa\r\n"},
        ComputeCase{"-1", "NMila", "M", "-1852", "-1  námorná míla = -1852 meter\r\n"},
        // 36 x 0.0277777 stays short of 1, 12 x 0.0833333 rounds to it
        ComputeCase{"36", "Palec", "Yard", "0.999997", "36  palec = 0.999997 yard\r\n"},
        ComputeCase{"12", "Palec", "Stopa", "1", "12  palec = 1 stopa\r\n"},
        ComputeCase{"0.000001", "MM", "Palec", "0", "0.000001  milimeter = 0 palec\r\n"},
        ComputeCase{"-0.000001", "MM", "Palec", "-0", "-0.000001  milimeter = -0 palec\r\n"},
        ComputeCase{"1e40", "Yard", "M", " 9.1E+0039", "1e40  yard =  9.1E+0039 meter\r\n"}));

class DlzkaSelection : public testing::TestWithParam<SelectionCase> {};

TEST_P(DlzkaSelection, EnablesPermittedTargetsAndChecksDefault) {
    ExpectSelection(Dlzka, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    FromUnits, DlzkaSelection,
    testing::Values(
        SelectionCase{"KM", {"Stopa", "Yard", "Mila", "NMila"}, "Mila", "kilometer", "míla"},
        SelectionCase{"MM", {"Palec", "Stopa", "Yard"}, "Palec", "milimeter", "palec"},
        SelectionCase{"CM", {"Palec", "Stopa", "Yard"}, "Palec", "centimeter", "palec"},
        SelectionCase{"M", {"Palec", "Stopa", "Yard", "Mila", "NMila"}, "Yard", "meter", "yard"},
        SelectionCase{"Palec", {"MM", "CM", "M", "Stopa", "Yard"}, "MM", "palec", "milimeter"},
        SelectionCase{"Mila", {"M", "KM", "Stopa", "Yard", "NMila"}, "KM", "míla", "kilometer"}));

TEST(DlzkaWindow, CreationNarrowsTargetsToMilimeter) {
    const TConverterWindow window = CreatedWindow(Dlzka);
    EXPECT_EQ(EnabledTargets(window), (std::vector<std::string>{"Palec", "Stopa", "Yard"}));
    EXPECT_EQ(CheckedTargetKey(window), "Palec");
    EXPECT_EQ(window.fromLabel(), "milimeter");
    EXPECT_EQ(window.targetLabel(), "palec");
    EXPECT_EQ(window.resultText(), "");
    // A new window already has a unit pair checked, but its factor is still zero and its result
    // empty.
    EXPECT_EQ(window.currentFactor(), 0.0);
}

TEST(DlzkaWindow, ProductThatCannotBeADoubleIsAnOverflow) {
    TConverterWindow window = CreatedWindow(Dlzka);
    Choose(window, "KM", "Stopa");
    // This first computation puts a result on show, so that the last check can tell whether the
    // failing one changed it.
    ASSERT_EQ(window.Compute("1").outcome, ComputeOutcome::Ok);
    // 1e305 is itself a valid double, but 1e305 x 3280.84 is about 3.28e308, above the largest
    // double of about 1.8e308.
    const ComputeResult overflow = window.Compute("1e305");
    EXPECT_EQ(overflow.outcome, ComputeOutcome::Overflow);
    EXPECT_TRUE(overflow.logLine.empty());
    EXPECT_EQ(window.resultText(), "3280.84");
}

} // namespace
} // namespace zumetra
