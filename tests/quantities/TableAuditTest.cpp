// SPDX-License-Identifier: MIT
// Audits every table the way a reader would check it against its source: counts, unique keys,
// defaults that are offered, a factor or formula for everything that can be checked.
#include "core/ConverterState.h"
#include "quantities/Quantities.h"
#include "support/ConversionFacts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace zumetra {

// Test names and failures show the quantity, not its address.
static void PrintTo(const QuantityTable* table, std::ostream* os) {
    *os << table->windowName;
}

namespace {

class TableAudit : public testing::TestWithParam<const QuantityTable*> {};

TEST_P(TableAudit, HoldsItsPairCount) {
    const QuantityTable& table = *GetParam();
    const auto stated =
        std::find_if(std::begin(pairCounts), std::end(pairCounts),
                     [&](const PairCount& count) { return count.quantity == table.suffix; });
    ASSERT_NE(stated, std::end(pairCounts))
        << "no pair count of " << table.suffix << " in ConversionFacts.h";
    EXPECT_EQ(table.pairs.size(), stated->pairs);
}

// The picture button and the "Okno" entry name the quantity as its window caption does.
TEST_P(TableAudit, MenuCaptionAndHintNameTheQuantity) {
    const QuantityTable& table = *GetParam();
    std::string menuCaption(table.menuCaption);
    ASSERT_EQ(std::count(menuCaption.begin(), menuCaption.end(), '&'), 1) << menuCaption;
    menuCaption.erase(menuCaption.find('&'), 1);
    EXPECT_EQ(" " + menuCaption, table.caption);
    EXPECT_TRUE(table.hint.starts_with(std::string(table.caption) + " | ")) << table.hint;
    EXPECT_FALSE(table.glyph.empty());
}

// Every window but the fuels window, which the descriptions treat on its own, names its
// quantity for the help, the man pages and the metainfo.
TEST_P(TableAudit, NamesItsQuantityForTheDescriptions) {
    const QuantityTable& table = *GetParam();
    const bool fuels = table.windowName == "Rozne";
    EXPECT_EQ(table.englishName.empty(), fuels) << table.englishName;
    EXPECT_EQ(table.genitive.empty(), fuels) << table.genitive;
}

// Keys become control names and command-line arguments; a hint is shown after a blank.
TEST_P(TableAudit, UnitKeysAreAsciiAndHintsStartWithABlank) {
    const QuantityTable& table = *GetParam();
    for (const auto units : {table.fromUnits, table.toUnits}) {
        for (const UnitEntry& unit : units) {
            EXPECT_FALSE(unit.key.empty());
            EXPECT_TRUE(std::all_of(unit.key.begin(), unit.key.end(), [](char c) {
                return std::isalnum(static_cast<unsigned char>(c)) != 0;
            })) << unit.key;
            EXPECT_TRUE(unit.hint.empty() ||
                        (unit.hint.starts_with(" ") && unit.hint.find(" - ") != std::string::npos))
                << unit.hint;
        }
    }
}

// The status bar shows a unit's symbols in its hint's brackets; the command line takes the row's
// symbols, so the two must not drift apart.
TEST_P(TableAudit, SymbolsInAHintAreTheRowsSymbols) {
    const QuantityTable& table = *GetParam();
    for (const auto units : {table.fromUnits, table.toUnits}) {
        for (const UnitEntry& unit : units) {
            const std::size_t open = unit.hint.find('[');
            if (open == std::string_view::npos)
                continue;
            const std::size_t close = unit.hint.find(']', open);
            ASSERT_NE(close, std::string_view::npos) << unit.hint;
            std::string_view shown = unit.hint.substr(open + 1, close - open - 1);
            std::vector<std::string_view> symbols;
            for (std::size_t comma; (comma = shown.find(", ")) != std::string_view::npos;
                 shown.remove_prefix(comma + 2))
                symbols.push_back(shown.substr(0, comma));
            symbols.push_back(shown);
            EXPECT_EQ(symbols,
                      std::vector<std::string_view>(unit.symbols.begin(), unit.symbols.end()))
                << unit.key;
        }
    }
}

TEST_P(TableAudit, KeysAndPairsAreUnique) {
    const QuantityTable& table = *GetParam();
    for (const auto units : {table.fromUnits, table.toUnits}) {
        std::set<std::string_view> keys;
        for (const UnitEntry& unit : units)
            EXPECT_TRUE(keys.insert(unit.key).second) << unit.key;
    }
    std::set<std::pair<std::string_view, std::string_view>> pairs;
    for (const PairFactor& pair : table.pairs) {
        EXPECT_TRUE(pairs.insert({pair.from, pair.to}).second) << pair.from << "->" << pair.to;
        EXPECT_NE(pair.from, pair.to);
    }
}

TEST_P(TableAudit, EveryPairNamesKnownUnitsAndCarriesAFactorOrFormula) {
    const QuantityTable& table = *GetParam();
    const ConverterState window(table);
    for (const PairFactor& pair : table.pairs) {
        EXPECT_NE(window.fromIndex(pair.from), ConverterState::npos) << pair.from;
        EXPECT_NE(window.targetIndex(pair.to), ConverterState::npos) << pair.to;
        if (pair.formula.empty()) {
            EXPECT_TRUE(std::isfinite(pair.factor) && pair.factor > 0)
                << pair.from << "->" << pair.to;
        }
        EXPECT_EQ(pair.fromText.empty(), pair.toText.empty());
    }
}

TEST_P(TableAudit, EveryFromUnitHasOnePermittedDefault) {
    const QuantityTable& table = *GetParam();
    const ConverterState window(table);
    for (std::size_t from = 0; from < table.fromUnits.size(); ++from) {
        int defaults = 0;
        for (const DefaultTarget& entry : table.defaultTargets) {
            if (entry.from != table.fromUnits[from].key)
                continue;
            ++defaults;
            const std::size_t target = window.targetIndex(entry.to);
            ASSERT_NE(target, ConverterState::npos) << entry.to;
            const auto permitted = window.permittedTargets(from);
            EXPECT_NE(std::find(permitted.begin(), permitted.end(), target), permitted.end())
                << entry.from << " defaults to " << entry.to << ", which it does not offer";
        }
        EXPECT_EQ(defaults, 1) << table.fromUnits[from].key;
    }
}

// Whatever the user clicks, the checked target is enabled and has a pair to compute with.
TEST_P(TableAudit, EveryReachableTargetHasAPair) {
    const QuantityTable& table = *GetParam();
    for (std::size_t from = 0; from < table.fromUnits.size(); ++from) {
        ConverterState window(table);
        window.initTargets();
        window.selectFrom(from);
        for (std::size_t target = 0; target < table.toUnits.size(); ++target) {
            window.selectTarget(target);
            EXPECT_TRUE(window.targetEnabled(window.checkedTarget()));
            EXPECT_TRUE(window.compute("1").ok());
            const std::string pairTexts = std::string(table.fromUnits[from].key) + "->" +
                                          std::string(table.toUnits[window.checkedTarget()].key);
            bool found = false;
            for (const PairFactor& pair : table.pairs)
                found = found || (pair.from == table.fromUnits[from].key &&
                                  pair.to == table.toUnits[window.checkedTarget()].key);
            EXPECT_TRUE(found) << pairTexts;
        }
    }
}

// A group's buttons are placed either all by the table's rows or each by its own top, and
// stand top to bottom in table order, which is also their keyboard order.
TEST_P(TableAudit, UnitButtonsArePlacedOneWayInTableOrder) {
    const QuantityTable& table = *GetParam();
    for (const auto units : {table.fromUnits, table.toUnits}) {
        const auto ownTops = std::count_if(
            units.begin(), units.end(), [](const UnitEntry& unit) { return unit.top.has_value(); });
        if (ownTops == 0) {
            EXPECT_GT(table.unitRows.firstTop, 0);
            EXPECT_GT(table.unitRows.step, 0);
        } else {
            EXPECT_EQ(ownTops, std::ssize(units)) << "a group places all its buttons or none";
            EXPECT_EQ(table.unitRows.step, 0) << "rows given beside the units' own tops";
        }
        for (std::size_t i = 1; i < units.size(); ++i)
            EXPECT_LT(unitTop(table, units, i - 1), unitTop(table, units, i)) << units[i].key;
    }
}

TEST_P(TableAudit, DesignedStateNamesTheInitialPair) {
    const QuantityTable& table = *GetParam();
    ConverterState window(table);
    window.initTargets();
    EXPECT_EQ(table.fromUnits[window.checkedFrom()].key, table.initialFrom);
    EXPECT_EQ(window.fromLabel(), table.fromUnits[window.checkedFrom()].labelText);
    EXPECT_EQ(window.targetLabel(), table.toUnits[window.checkedTarget()].labelText);
    EXPECT_TRUE(window.resultText().empty());
}

// The character after '&', whole (a Slovak letter takes two bytes), ASCII in lower case.
std::string accessLetter(std::string_view menuCaption) {
    const std::size_t amp = menuCaption.find('&');
    if (amp == std::string_view::npos || amp + 1 == menuCaption.size())
        return {};
    std::size_t length = 1;
    while (amp + 1 + length < menuCaption.size() &&
           (static_cast<unsigned char>(menuCaption[amp + 1 + length]) & 0xC0) == 0x80)
        ++length;
    std::string letter(menuCaption.substr(amp + 1, length));
    letter[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(letter[0])));
    return letter;
}

TEST(quantityList, SuffixesWindowNamesAndAccessLettersAreUnique) {
    std::set<std::string_view> suffixes;
    std::set<std::string_view> names;
    std::set<std::string> accessLetters;
    for (const QuantityTable* table : quantitiesInButtonOrder()) {
        EXPECT_TRUE(suffixes.insert(table->suffix).second) << table->suffix;
        EXPECT_TRUE(names.insert(table->windowName).second) << table->windowName;
        const std::string letter = accessLetter(table->menuCaption);
        ASSERT_FALSE(letter.empty()) << table->menuCaption;
        EXPECT_TRUE(accessLetters.insert(letter).second) << table->menuCaption;
    }
}

// The windows are created in another order than the buttons show them, but each one once.
TEST(quantityList, CreationOrderHoldsTheSameQuantities) {
    const auto buttons = quantitiesInButtonOrder();
    const auto created = allQuantities();
    EXPECT_TRUE(
        std::is_permutation(buttons.begin(), buttons.end(), created.begin(), created.end()));
    EXPECT_EQ(created.back(), &lengthTable);
}

INSTANTIATE_TEST_SUITE_P(allQuantities, TableAudit, testing::ValuesIn(quantitiesInButtonOrder()),
                         [](const testing::TestParamInfo<const QuantityTable*>& info) {
                             return std::string(info.param->windowName);
                         });

} // namespace
} // namespace zumetra
