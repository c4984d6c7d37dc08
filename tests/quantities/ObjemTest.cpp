// SPDX-License-Identifier: MIT
#include "ConverterWindow.h"
#include "Quantities.h"
#include "WindowDriver.h"

#include <gtest/gtest.h>

namespace zumetra {
namespace {

// Checks the volume converter, where the permitted targets vary by source unit and the litre has
// two display texts. Table rows cover the numbers, log lines and selections through shared
// helpers. The window tests then replay sequences of selections, because the text shown for the
// litre depends on how that target came to be checked. The last test compares two factors with
// each other instead of with a stated number.
class ObjemCompute : public ::testing::TestWithParam<ComputeCase> {};

TEST_P(ObjemCompute, ShowsResultAndLogsLine) {
    ExpectCompute(Objem, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ObjemCompute,
    ::testing::Values(
        ComputeCase{"1", "MMk", "Paleck", "0.000061",
                    "1  milimeter kubický = 0.000061 palec kubický\r\n"},
        ComputeCase{"1", "DMk", "AngGalon", "0.219969",
                    "1  decimeter kubický (liter) = 0.219969 anglický galón\r\n"},
        // the default target writes the litre without "(liter)"
        ComputeCase{"1", "AmGalon", "DMk", "3.78542",
                    "1  americký galón = 3.78542 decimeter kubický\r\n"},
        // 0.76455456: the seventh decimal rounds the sixth up
        ComputeCase{"1", "Yardk", "Mk", "0.764555", "1  yard kubický = 0.764555 meter kubický\r\n"},
        ComputeCase{"1", "KMk", "Milak", "0.24", "1  kilometer kubický = 0.24 míla kubická\r\n"},
        ComputeCase{"1", "Milak", "KMk", "4.1655",
                    "1  míla kubická = 4.1655 kilometer kubický\r\n"},
        ComputeCase{"1", "BPetrol", "AmGalon", "42", "1  barel petrol = 42 americký galón\r\n"},
        ComputeCase{"5", "AngPinta", "AngKvarta", "2.5",
                    "5  anglická pinta = 2.5 anglická kvarta\r\n"},
        ComputeCase{"1", "Stopak", "Paleck", "1728", "1  stopa kubická = 1728 palec kubický\r\n"}));

class ObjemSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(ObjemSelection, EnablesPermittedTargetsAndChecksDefault) {
    ExpectSelection(Objem, GetParam());
}

// DMk does not offer Mk, while AmGalon and Yardk offer both. KMk and Milak offer only each other,
// so their default is also their sole target. The litre appears here in both forms: long as the
// source label of DMk, short as the default target of AmGalon.
INSTANTIATE_TEST_SUITE_P(
    FromUnits, ObjemSelection,
    ::testing::Values(SelectionCase{"DMk",
                                    {"Paleck", "Stopak", "Yardk", "AngGalon", "AmGalon", "AngPinta",
                                     "AmPinta", "AngKvarta", "AmKvarta", "BPetrol"},
                                    "AngGalon",
                                    "decimeter kubický (liter)",
                                    "anglický galón"},
                      SelectionCase{"AmGalon",
                                    {"DMk", "Mk", "Paleck", "Stopak", "Yardk", "AngGalon",
                                     "AngPinta", "AmPinta", "AngKvarta", "AmKvarta", "BPetrol"},
                                    "DMk",
                                    "americký galón",
                                    "decimeter kubický"},
                      SelectionCase{"Yardk",
                                    {"DMk", "Mk", "Paleck", "Stopak", "AngGalon", "AmGalon",
                                     "AngPinta", "AmPinta", "AngKvarta", "AmKvarta", "BPetrol"},
                                    "Mk",
                                    "yard kubický",
                                    "meter kubický"},
                      SelectionCase{"KMk", {"Milak"}, "Milak", "kilometer kubický", "míla kubická"},
                      SelectionCase{"Milak", {"KMk"}, "KMk", "míla kubická", "kilometer kubický"}));

// The milimeter has one permitted target at creation, so the enabled list holds a single key and
// the checked target must be that one.
TEST(ObjemWindow, CreationLeavesOnlyTheDesignedTargetEnabled) {
    const TConverterWindow window = CreatedWindow(Objem);
    EXPECT_EQ(EnabledTargets(window), std::vector<std::string>{"Paleck"});
    EXPECT_EQ(CheckedTargetKey(window), "Paleck");
    EXPECT_EQ(window.fromLabel(), "milimeter kubický");
    EXPECT_EQ(window.targetLabel(), "palec kubický");
}

TEST(ObjemWindow, ClickedLitreTargetNamesTheLitre) {
    TConverterWindow window = CreatedWindow(Objem);
    window.SelectFrom(window.FromIndex("AmGalon"));
    // DMk is already checked as the default of AmGalon. Moving to Mk first makes the next call a
    // real change of target, which is what brings up the long text.
    window.SelectTarget(window.TargetIndex("Mk"));
    window.SelectTarget(window.TargetIndex("DMk"));
    EXPECT_EQ(window.targetLabel(), "decimeter kubický (liter)");

    const ComputeResult result = window.Compute("1");
    ASSERT_EQ(result.outcome, ComputeOutcome::Ok);
    // The value is the same 3.78542 as in the table row for this pair; only the target text
    // differs. The row reaches DMk as the default and logs it without "(liter)", while the
    // explicit selection carries the long text into the log.
    EXPECT_EQ(result.logLine, "1  americký galón = 3.78542 decimeter kubický (liter)\r\n");
}

// Checking the default from code first writes the long text; the short one must win.
TEST(ObjemWindow, DefaultLitreTargetKeepsShortTextAfterAnotherTarget) {
    TConverterWindow window = CreatedWindow(Objem);
    window.SelectFrom(window.FromIndex("AmGalon"));
    // Leaving DMk here means that the next source unit has to move the check back to it, instead
    // of finding it already checked.
    window.SelectTarget(window.TargetIndex("Mk"));
    window.SelectFrom(window.FromIndex("AngGalon"));
    EXPECT_EQ(CheckedTargetKey(window), "DMk");
    EXPECT_EQ(window.fromLabel(), "anglický galón");
    EXPECT_EQ(window.targetLabel(), "decimeter kubický");
}

// The cubic yard to English pint factor has to agree with eight pints to the gallon.
TEST(ObjemWindow, CubicYardGivesEightTimesAsManyPintsAsGallons) {
    TConverterWindow window = CreatedWindow(Objem);
    Choose(window, "Yardk", "AngPinta");
    ASSERT_EQ(window.Compute("1").outcome, ComputeOutcome::Ok);
    // The text is kept in a separate string because the second computation replaces the window's
    // result.
    const std::string pints = window.resultText();

    Choose(window, "Yardk", "AngGalon");
    // With p pints and g gallons to the cubic yard, the first run shows 1 * p and this one 8 * g.
    // Equal texts therefore mean p = 8 * g within the displayed decimals, and changing one factor
    // without the other fails the test.
    ASSERT_EQ(window.Compute("8").outcome, ComputeOutcome::Ok);
    EXPECT_EQ(window.resultText(), pints);
}

} // namespace
} // namespace zumetra
