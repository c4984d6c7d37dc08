// SPDX-License-Identifier: MIT
// The shared window rules, on a small table of its own so each rule shows on its own.
#include "core/ConverterState.h"

#include <gtest/gtest.h>

namespace zumetra {
namespace {

constexpr UnitEntry units[] = {
    {"A", "a", "label a", "", 16},
    {"B", "b", "label b", "", 36},
    {"C", "c", "label c", "", 56},
};
constexpr PairFactor pairs[] = {
    {"A", "B", 2.0}, {"A", "C", 3.0}, {"B", "A", 0.5}, {"C", "A", 1.0 / 3.0}, {"C", "B", 0.1},
};
constexpr DefaultTarget defaults[] = {{"A", "C"}, {"B", "A"}, {"C", "B", "short b"}};
const QuantityTable table{
    .suffix = "X",
    .windowName = "Test",
    .caption = " Test",
    .menuCaption = "&Test",
    .hint = " Test | Skúšobná veličina",
    .glyph = "test",
    .fromGroupCaption = " Z: ",
    .toGroupCaption = " Na: ",
    .fromUnits = units,
    .toUnits = units,
    .pairs = pairs,
    .defaultTargets = defaults,
    .initialFrom = "A",
};

TEST(ConverterState, SelectFromEnablesChecksDefaultAndWritesBothLabels) {
    ConverterState window(table);
    window.initTargets();
    EXPECT_FALSE(window.targetEnabled(0));
    window.selectFrom(2);
    EXPECT_TRUE(window.targetEnabled(0));
    EXPECT_TRUE(window.targetEnabled(1));
    EXPECT_FALSE(window.targetEnabled(2));
    EXPECT_EQ(window.checkedTarget(), 1U);
    EXPECT_EQ(window.fromLabel(), "label c");
    EXPECT_EQ(window.targetLabel(), "short b"); // the default's own text wins
    window.selectTarget(0);
    window.selectTarget(1);
    EXPECT_EQ(window.targetLabel(), "label b"); // a click writes the unit's label text
}

TEST(ConverterState, ClickingCheckedFromUnitKeepsTheChosenTarget) {
    ConverterState window(table);
    window.initTargets();
    window.selectTarget(1);
    window.selectFrom(0);
    EXPECT_EQ(window.checkedTarget(), 1U);
    EXPECT_EQ(window.targetLabel(), "label b");
}

TEST(ConverterState, DisabledTargetCannotBeChecked) {
    ConverterState window(table);
    window.initTargets();
    window.selectTarget(0);
    EXPECT_EQ(window.checkedTarget(), 2U);
}

// The result stays until the next compute, which then uses the newly chosen pair.
TEST(ConverterState, SelectFromLeavesResultUntilTheNextCompute) {
    ConverterState window(table);
    window.initTargets();
    ASSERT_TRUE(window.compute("2").ok());
    window.selectFrom(1);
    EXPECT_EQ(window.resultText(), "6");
    ASSERT_TRUE(window.compute("2").ok());
    EXPECT_EQ(window.resultText(), "1");
}

TEST(ConverterState, InputErrorsChangeNothing) {
    ConverterState window(table);
    window.initTargets();
    ASSERT_TRUE(window.compute("1").ok());
    window.selectTarget(1);
    for (const char* input : {"2 ", "1,5", "abc", "", "-"}) {
        const auto logLine = window.compute(input);
        ASSERT_FALSE(logLine.ok()) << input;
        EXPECT_EQ(logLine.error(), ComputeError::Syntax) << input;
        EXPECT_EQ(window.resultText(), "3");
    }
    const auto overflow = window.compute("1e400");
    ASSERT_FALSE(overflow.ok());
    EXPECT_EQ(overflow.error(), ComputeError::Overflow);
    EXPECT_EQ(window.resultText(), "3");
    // A refused input leaves nothing behind that the next compute would use.
    const auto logLine = window.compute("1");
    ASSERT_TRUE(logLine.ok());
    EXPECT_EQ(logLine.value(), "1  label a = 2 label b");
}

TEST(ConverterState, LogLineJoinsInputLabelsAndResultExactly) {
    ConverterState window(table);
    window.initTargets();
    const auto logLine = window.compute("  +1.");
    ASSERT_TRUE(logLine.ok());
    EXPECT_EQ(logLine.value(), "  +1.  label a = 3 label c");
}

TEST(ConverterState, ProductIsRoundedOnceTo64BitsThenToDouble) {
    ConverterState window(table);
    window.initTargets();
    window.selectFrom(2);
    window.selectTarget(0);
    // 3 x fl(1/3) is exactly 1 - 2^-54: in 64 bits it is kept, and only then rounds to 1.0.
    ASSERT_TRUE(window.compute("3").ok());
    EXPECT_EQ(window.resultText(), "1");
}

// Where a pair names its from side itself, that name (medium and unit) is what the typed number
// is, and it follows the chosen pair; elsewhere the from label is.
TEST(ConverterState, InputIsNamedByThePairsOwnFromTextOrTheFromLabel) {
    constexpr PairFactor namedPairs[] = {
        {"A", "B", 2.0, {}, "a into b", "b"},
        {"A", "C", 3.0, {}, "a into c", "c"},
        {"B", "A", 0.5},
    };
    constexpr DefaultTarget namedDefaults[] = {{"A", "B"}, {"B", "A"}};
    QuantityTable named = table;
    named.pairs = namedPairs;
    named.defaultTargets = namedDefaults;
    ConverterState window(named);
    window.initTargets();
    EXPECT_EQ(window.inputName(), "a into b");
    window.selectTarget(2);
    EXPECT_EQ(window.inputName(), "a into c");
    window.selectFrom(1);
    EXPECT_EQ(window.inputName(), "label b");
}

} // namespace
} // namespace zumetra
