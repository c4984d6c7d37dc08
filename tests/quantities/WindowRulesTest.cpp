// SPDX-License-Identifier: MIT
// What the to group and the two labels show after a user's clicks, and the rules of single
// quantities that are more than one stated conversion.
#include "WindowDriver.h"
#include "core/ConverterState.h"
#include "quantities/Quantities.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace zumetra {
namespace {

// Tables of click sequences run against converter windows that each test builds itself, then check
// which targets are enabled, which one is checked, what the labels read and what a computation
// logs or refuses. A case names its quantity by a suffix; tableOf finds the table, createdWindow
// builds the window, and apply or choose replays the clicks on it. The enabled targets are worked
// out from the table's pairs, while the checked target, labels and results are mostly stated
// outright, so a changed default or text shows up here. The parameterised suites take their test
// names from the case data, so that data has to stay unique and usable in a name.
Click pickFrom(const char* key) {
    return {Click::From, key};
}

Click pickTo(const char* key) {
    return {Click::To, key};
}

// Serves both as the printed form of a case and as its test-name suffix. GoogleTest accepts only
// letters, digits and underscores there and rejects duplicates, so two rows of one suite cannot
// share both quantity and clicks. A click on KM adds "_FromKM" to the window name.
std::string rowName(const char* quantity, const std::vector<Click>& clicks) {
    return std::string(tableOf(quantity).windowName) + "_" +
           (clicks.empty() ? std::string("Created") : clicksName(clicks));
}

// The targets a unit's pairs name, in group order; the fuels window offers every one.
std::vector<std::string> pairTargets(const QuantityTable& table, std::string_view from) {
    // Walking the to group rather than the pairs gives the same order as enabledTargets, so the
    // two vectors can be compared directly. It also lists a target once, however many pairs lead
    // to it.
    std::vector<std::string> targets;
    for (const UnitEntry& target : table.toUnits) {
        const bool paired =
            std::any_of(table.pairs.begin(), table.pairs.end(), [&](const PairFactor& pair) {
                return pair.from == from && pair.to == target.key;
            });
        // Without an enabling rule the pairs do not matter and each target is expected.
        if (paired || !table.enablingRule)
            targets.emplace_back(target.key);
    }
    return targets;
}

// Returns a reference into the table's own entries. A helper that returns a value cannot use
// ASSERT, so a missing key is recorded as a failure and the first entry stands in to let the test
// finish; the span must therefore not be empty.
const UnitEntry& unitOf(std::span<const UnitEntry> units, std::string_view key) {
    const auto unit = std::find_if(units.begin(), units.end(),
                                   [&](const UnitEntry& entry) { return entry.key == key; });
    EXPECT_NE(unit, units.end()) << key;
    return unit != units.end() ? *unit : units.front();
}

// The from-unit the window shows after `clicks`.
std::string_view lastFrom(const QuantityTable& table, const std::vector<Click>& clicks) {
    // Searching backwards lets the latest from click win, and clicks on targets are passed over.
    // After From AmGalon, To Mk, From AngGalon the answer is AngGalon; with no from click it is
    // the unit the table starts with.
    const auto last = std::find_if(clicks.rbegin(), clicks.rend(),
                                   [](const Click& click) { return click.group == Click::From; });
    return last == clicks.rend() ? table.initialFrom : std::string_view(last->key);
}

// The window after its creation handler and then `clicks`: the targets of the from-unit's pairs
// enabled, the target and labels as stated.
struct ClicksCase {
    // The suffix that findQuantity looks up, not the window name used in test names.
    const char* quantity;
    // Replayed in order, since a later click can undo what an earlier one checked.
    std::vector<Click> clicks;
    // A unit key such as "Mila", whereas the two labels below hold the displayed text, such as
    // "míla".
    const char* checkedTarget;
    const char* fromLabel;
    const char* targetLabel;
};

// GoogleTest finds this through the namespace of ClicksCase, so it has to stay beside the type;
// failures then show the row name instead of raw bytes.
void PrintTo(const ClicksCase& c, std::ostream* os) {
    *os << rowName(c.quantity, c.clicks);
}

class WindowAfterClicks : public testing::TestWithParam<ClicksCase> {};

TEST_P(WindowAfterClicks, ShowsTargetsLabelsAndNoResult) {
    const ClicksCase& c = GetParam();
    ConverterState window = createdWindow(tableOf(c.quantity));
    // An ASSERT inside apply ends only apply. An unknown key fails the test, but the remaining
    // clicks and the checks below still run.
    for (const Click& click : c.clicks)
        apply(window, click);
    // The expectation depends only on the last from-unit, so targets left enabled by an earlier
    // one would fail here.
    EXPECT_EQ(enabledTargets(window),
              pairTargets(window.table(), lastFrom(window.table(), c.clicks)));
    EXPECT_EQ(checkedTargetKey(window), c.checkedTarget);
    EXPECT_EQ(window.fromLabel(), c.fromLabel);
    EXPECT_EQ(window.targetLabel(), c.targetLabel);
    // Nothing has been computed, so clicks alone must not put text into the result label.
    EXPECT_EQ(window.resultText(), "");
}

// The same unit can read differently by group and by how it was checked: DMk is "decimeter kubický
// (liter)" as a from-unit, but "decimeter kubický" as the default target of AmGalon. Change one of
// these texts only with the other in mind.
INSTANTIATE_TEST_SUITE_P(
    Quantities, WindowAfterClicks,
    testing::Values(
        ClicksCase{"D", {pickFrom("KM")}, "Mila", "kilometer", "míla"},
        ClicksCase{"D", {pickFrom("CM")}, "Palec", "centimeter", "palec"},
        ClicksCase{"D", {pickFrom("M")}, "Yard", "meter", "yard"},
        ClicksCase{"D", {pickFrom("Palec")}, "MM", "palec", "milimeter"},
        ClicksCase{"D", {pickFrom("Mila")}, "KM", "míla", "kilometer"},
        ClicksCase{"P", {pickFrom("Ms")}, "Yards", "meter štvorcový", "yard štvorcový"},
        ClicksCase{"P", {pickFrom("Aker")}, "Ar", "aker", "ár"},
        ClicksCase{
            "O", {pickFrom("DMk")}, "AngGalon", "decimeter kubický (liter)", "anglický galón"},
        ClicksCase{"O", {pickFrom("AmGalon")}, "DMk", "americký galón", "decimeter kubický"},
        ClicksCase{"O", {pickFrom("Yardk")}, "Mk", "yard kubický", "meter kubický"},
        ClicksCase{"O", {pickFrom("KMk")}, "Milak", "kilometer kubický", "míla kubická"},
        ClicksCase{"O", {pickFrom("Milak")}, "KMk", "míla kubická", "kilometer kubický"},
        // Checking the default from code first writes the long text; the short one must win.
        ClicksCase{"O",
                   {pickFrom("AmGalon"), pickTo("Mk"), pickFrom("AngGalon")},
                   "DMk",
                   "anglický galón",
                   "decimeter kubický"},
        // A click on the litre names it in full.
        ClicksCase{"O",
                   {pickFrom("AmGalon"), pickTo("Mk"), pickTo("DMk")},
                   "DMk",
                   "americký galón",
                   "decimeter kubický (liter)"},
        ClicksCase{"H", {pickFrom("Funt")}, "KG", "funt", "kilogram"},
        ClicksCase{"H", {pickFrom("Tona")}, "AngTona", "tona", "anglická tona"},
        ClicksCase{"R", {pickFrom("MS")}, "KMH", "m/s", "km/h"},
        ClicksCase{"R", {pickFrom("KMH")}, "MS", "km/h", "m/s"},
        ClicksCase{"R", {pickFrom("Uzol")}, "KMH", "uzol", "km/h"},
        ClicksCase{"T", {pickFrom("Kelvin")}, "Celzius", "Kelvin", "Celzius"},
        ClicksCase{"T", {pickFrom("Kelvin"), pickFrom("Celzius")}, "Kelvin", "Celzius", "Kelvin"},
        ClicksCase{"TL", {pickFrom("Kpcm")}, "Atm", "technická atmosféra", "fyzická atmosféra"},
        ClicksCase{
            "TL", {pickFrom("FuntStopa")}, "Kpcm", "funt/stopa štvorcová", "technická atmosféra"},
        ClicksCase{"E", {pickFrom("BTU")}, "KWh", "BTU", "kW.h"},
        ClicksCase{"E", {pickFrom("KWh")}, "Kpme", "kW.h", "kp.m"},
        ClicksCase{"V", {pickFrom("HP")}, "KW", "HP", "kW"},
        ClicksCase{"V", {pickFrom("KW")}, "Kon", "kW", "kôň"},
        // Choosing a medium returns to litres to kilograms.
        ClicksCase{
            "RO", {pickTo("TMK"), pickFrom("NM")}, "LKg", "nafta motorová", "liter -> kilogram"},
        ClicksCase{"RO", {pickFrom("BA")}, "LKg", "benzín automobilový", "liter -> kilogram"},
        // A direction's label is its long text; the log uses the pair's own texts.
        ClicksCase{"RO", {pickTo("TMK")}, "TMK", "petrolej letecký", "tona -> meter kubický"}),
    [](const testing::TestParamInfo<ClicksCase>& info) {
        // Uses the same name as PrintTo, so a failure message and the test filter agree.
        return rowName(info.param.quantity, info.param.clicks);
    });

// The log names the units by what the labels show at the moment of computing, unless the pair
// has texts of its own.
struct LogCase {
    const char* quantity;
    std::vector<Click> clicks;
    // Handed to compute as the text a user would type, not as a number.
    const char* input;
    const char* result;
    // The whole line, including the two spaces after the input.
    const char* logLine;
};

void PrintTo(const LogCase& c, std::ostream* os) {
    *os << rowName(c.quantity, c.clicks);
}

class LogAfterClicks : public testing::TestWithParam<LogCase> {};

TEST_P(LogAfterClicks, NamesTheUnitsAsTheWindowDoes) {
    const LogCase& c = GetParam();
    ConverterState window = createdWindow(tableOf(c.quantity));
    for (const Click& click : c.clicks)
        apply(window, click);
    // Computing comes after all clicks because the line is built from the state they leave behind.
    const auto logLine = window.compute(c.input);
    // Has to be fatal: value() below is meaningful only when the computation succeeded.
    ASSERT_TRUE(logLine.ok());
    EXPECT_EQ(window.resultText(), c.result);
    EXPECT_EQ(logLine.value(), c.logLine);
}

// The first row ends with a click on the litre, so its long label must reach the log. In the
// second, 2 becomes 2.564 at 1.282 per unit, and the line says "tona petrolej" and "meter kub."
// although the labels read differently.
INSTANTIATE_TEST_SUITE_P(
    Quantities, LogAfterClicks,
    testing::Values(
        LogCase{"O",
                {pickFrom("AmGalon"), pickTo("Mk"), pickTo("DMk")},
                "1",
                "3.78542",
                "1  americký galón = 3.78542 decimeter kubický (liter)"},
        LogCase{"RO", {pickTo("TMK")}, "2", "2.564", "2  tona petrolej = 2.564 meter kub."}),
    [](const testing::TestParamInfo<LogCase>& info) {
        return rowName(info.param.quantity, info.param.clicks);
    });

// An input that cannot be computed logs nothing and leaves the result label as it was.
struct RefusedCase {
    // Becomes the test name as it stands, so it must be unique in the suite and free of spaces and
    // punctuation.
    const char* name;
    const char* quantity;
    const char* from;
    const char* to;
    const char* before; // computed first, or nullptr
    const char* input;
    ComputeError error;
    // The result label after the refusal: the result of `before`, or empty when nothing was
    // computed first.
    const char* shown;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedInput : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedInput, LogsNothingAndKeepsTheResult) {
    const RefusedCase& c = GetParam();
    ConverterState window = createdWindow(tableOf(c.quantity));
    choose(window, c.from, c.to);
    // A successful computation first gives the label something to lose; without it, a label
    // wrongly cleared by the refusal would go unnoticed.
    if (c.before != nullptr) {
        ASSERT_TRUE(window.compute(c.before).ok());
    }
    const auto logLine = window.compute(c.input);
    // Fatal, so that error() is read only from a result that holds one.
    ASSERT_FALSE(logLine.ok());
    EXPECT_EQ(logLine.error(), c.error);
    EXPECT_EQ(window.resultText(), c.shown);
}

// In the first row 1 gives 3280.84, while 1e305 times that factor is about 3.28e308, above the
// largest double of about 1.8e308. In the last row 100 gives 373, which must still be shown after
// "abc" is refused.
INSTANTIATE_TEST_SUITE_P(
    Quantities, RefusedInput,
    testing::Values(
        // The product of two doubles that no double can hold.
        RefusedCase{"Dlzka_ProductOverflow", "D", "KM", "Stopa", "1", "1e305",
                    ComputeError::Overflow, "3280.84"},
        // 2.25e308 + 32 still fits the extended range; only the final rounding to a double fails.
        RefusedCase{"Teplota_FormulaOverflow", "T", "Reaumur", "Fahrenheit", nullptr, "1e308",
                    ComputeError::Overflow, ""},
        RefusedCase{"Teplota_Syntax", "T", "Celzius", "Kelvin", "100", "abc", ComputeError::Syntax,
                    "373"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The parameter is a pointer to a table, so the tests work on the real tables and a quantity added
// to the button order is covered without a new row.
class EveryWindow : public testing::TestWithParam<const QuantityTable*> {};

// As designed: the initial from-unit checked with its default target and both labels.
TEST_P(EveryWindow, StartsInItsDesignedState) {
    const QuantityTable& table = *GetParam();
    const ConverterState window = createdWindow(table);
    const auto defaultTarget =
        std::find_if(table.defaultTargets.begin(), table.defaultTargets.end(),
                     [&](const DefaultTarget& entry) { return entry.from == table.initialFrom; });
    // Must be fatal, because the iterator is dereferenced below. It also requires each table to
    // list a default target for its initial from-unit.
    ASSERT_NE(defaultTarget, table.defaultTargets.end());
    EXPECT_EQ(enabledTargets(window), pairTargets(table, table.initialFrom));
    EXPECT_EQ(checkedTargetKey(window), defaultTarget->to);
    EXPECT_EQ(window.fromLabel(), unitOf(table.fromUnits, table.initialFrom).labelText);
    // A default target may carry its own label text; when that is empty the unit's ordinary text
    // applies.
    EXPECT_EQ(window.targetLabel(), defaultTarget->labelText.empty()
                                        ? unitOf(table.toUnits, defaultTarget->to).labelText
                                        : defaultTarget->labelText);
    EXPECT_EQ(window.resultText(), "");
}

// Whatever was checked before, a from-unit offers exactly the targets of its pairs.
TEST_P(EveryWindow, OffersThePairsOfEachFromUnit) {
    const QuantityTable& table = *GetParam();
    // One window serves the whole loop on purpose: each from-unit is selected on top of the state
    // the previous one left, so a target that is not disabled again shows up.
    ConverterState window = createdWindow(table);
    for (const UnitEntry& unit : table.fromUnits) {
        window.selectFrom(window.fromIndex(unit.key));
        EXPECT_EQ(enabledTargets(window), pairTargets(table, unit.key)) << unit.key;
    }
}

INSTANTIATE_TEST_SUITE_P(Quantities, EveryWindow, testing::ValuesIn(quantitiesInButtonOrder()),
                         [](const testing::TestParamInfo<const QuantityTable*>& info) {
                             // Window names must therefore differ between quantities and be valid
                             // in a test name.
                             return std::string(info.param->windowName);
                         });

// From-units that share one default target.
struct DefaultCase {
    const char* name;
    const char* quantity;
    // The loop checks only what is listed here, so an empty list would pass without testing
    // anything.
    std::vector<const char*> fromUnits;
    const char* checkedTarget;
    const char* targetLabel;
};

void PrintTo(const DefaultCase& c, std::ostream* os) {
    *os << c.name;
}

class SharedDefault : public testing::TestWithParam<DefaultCase> {};

TEST_P(SharedDefault, IsCheckedAndLabelledForEachFromUnit) {
    const DefaultCase& c = GetParam();
    for (const char* from : c.fromUnits) {
        // A new window for each unit, so that a target checked by the previous unit cannot pass
        // for this one's default.
        ConverterState window = createdWindow(tableOf(c.quantity));
        apply(window, pickFrom(from));
        EXPECT_EQ(checkedTargetKey(window), c.checkedTarget) << from;
        EXPECT_EQ(window.targetLabel(), c.targetLabel) << from;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Quantities, SharedDefault,
    testing::Values(
        DefaultCase{
            "Tlak_TechnicalAtmosphere",
            "TL",
            {"Atm", "Kpmm", "Kpm", "MmHg", "Bar", "PalecHg", "FuntPalec", "FuntStopa", "Pascal"},
            "Kpcm",
            "technická atmosféra"},
        DefaultCase{
            "Rychlost_MetresPerSecond", "R", {"PalecS", "StopaS", "StopaM", "YardS"}, "MS", "m/s"},
        DefaultCase{"Rychlost_KilometresPerHour", "R", {"MilaH"}, "KMH", "km/h"}),
    [](const testing::TestParamInfo<DefaultCase>& info) { return std::string(info.param.name); });

// Units of one system that are never converted among themselves.
struct ApartCase {
    const char* name;
    const char* quantity;
    // Each key is looked up in both groups, so it has to exist as a from-unit and as a target.
    std::vector<const char*> units;
};

void PrintTo(const ApartCase& c, std::ostream* os) {
    *os << c.name;
}

class NeverOfferEachOther : public testing::TestWithParam<ApartCase> {};

TEST_P(NeverOfferEachOther, WhicheverIsTheFromUnit) {
    const ApartCase& c = GetParam();
    for (const char* from : c.units) {
        ConverterState window = createdWindow(tableOf(c.quantity));
        apply(window, pickFrom(from));
        // The inner loop includes the unit itself, so converting a unit to itself must be disabled
        // too: four metric lengths give sixteen checks.
        for (const char* to : c.units)
            EXPECT_FALSE(window.targetEnabled(window.targetIndex(to))) << from << " -> " << to;
    }
}

INSTANTIATE_TEST_SUITE_P(Quantities, NeverOfferEachOther,
                         testing::Values(ApartCase{"Dlzka_Metric", "D", {"MM", "CM", "M", "KM"}},
                                         ApartCase{"Hmotnost_Metric", "H", {"Gram", "KG", "Tona"}}),
                         [](const testing::TestParamInfo<ApartCase>& info) {
                             return std::string(info.param.name);
                         });

// The cubic yard to English pint factor has to agree with eight pints to the gallon.
TEST(volumeTable, CubicYardGivesEightTimesAsManyPintsAsGallons) {
    ConverterState window = createdWindow(volumeTable);
    choose(window, "Yardk", "AngPinta");
    ASSERT_TRUE(window.compute("1").ok());
    // Copied before the next computation overwrites the label.
    const std::string pints = window.resultText();

    choose(window, "Yardk", "AngGalon");
    // With eight pints to the gallon, the pints in 1 cubic yard equal in number the gallons in 8.
    // Comparing the displayed texts asks for agreement to the digits a user sees, not to the last
    // bit.
    ASSERT_TRUE(window.compute("8").ok());
    EXPECT_EQ(window.resultText(), pints);
}

} // namespace
} // namespace zumetra
