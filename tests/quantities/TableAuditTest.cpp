// SPDX-License-Identifier: MIT
// Audits every table the way a reader would check it against its source: counts, unique keys,
// defaults that are offered, a factor or formula for everything that can be checked.
#include "ConverterWindow.h"
#include "Quantities.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace zumetra {
namespace {

struct AuditCase {
    const TQuantityTable* table;
    std::size_t pairCount;
};

void PrintTo(const AuditCase& c, std::ostream* os) {
    *os << c.table->windowName;
}

class TableAudit : public testing::TestWithParam<AuditCase> {};

TEST_P(TableAudit, HoldsItsPairCount) {
    EXPECT_EQ(GetParam().table->pairs.size(), GetParam().pairCount);
}

TEST_P(TableAudit, KeysAndPairsAreUnique) {
    const TQuantityTable& table = *GetParam().table;
    for (const auto units : {table.fromUnits, table.toUnits}) {
        std::set<std::string_view> keys;
        for (const TUnitEntry& unit : units)
            EXPECT_TRUE(keys.insert(unit.key).second) << unit.key;
    }
    std::set<std::pair<std::string_view, std::string_view>> pairs;
    for (const TPairFactor& pair : table.pairs) {
        EXPECT_TRUE(pairs.insert({pair.from, pair.to}).second) << pair.from << "->" << pair.to;
        EXPECT_NE(pair.from, pair.to);
    }
}

TEST_P(TableAudit, EveryPairNamesKnownUnitsAndCarriesAFactorOrFormula) {
    const TQuantityTable& table = *GetParam().table;
    const TConverterWindow window(table);
    for (const TPairFactor& pair : table.pairs) {
        EXPECT_NE(window.FromIndex(pair.from), TConverterWindow::npos) << pair.from;
        EXPECT_NE(window.TargetIndex(pair.to), TConverterWindow::npos) << pair.to;
        if (pair.formula.empty()) {
            EXPECT_TRUE(std::isfinite(pair.factor) && pair.factor > 0)
                << pair.from << "->" << pair.to;
        }
        EXPECT_EQ(pair.fromText.empty(), pair.toText.empty());
    }
}

TEST_P(TableAudit, EveryFromUnitHasOnePermittedDefault) {
    const TQuantityTable& table = *GetParam().table;
    const TConverterWindow window(table);
    for (std::size_t from = 0; from < table.fromUnits.size(); ++from) {
        int defaults = 0;
        for (const TDefaultTarget& entry : table.defaultTargets) {
            if (entry.from != table.fromUnits[from].key)
                continue;
            ++defaults;
            const std::size_t target = window.TargetIndex(entry.to);
            ASSERT_NE(target, TConverterWindow::npos) << entry.to;
            const auto permitted = window.PermittedTargets(from);
            EXPECT_NE(std::find(permitted.begin(), permitted.end(), target), permitted.end())
                << entry.from << " defaults to " << entry.to << ", which it does not offer";
        }
        EXPECT_EQ(defaults, 1) << table.fromUnits[from].key;
    }
}

// Whatever the user clicks, the checked target is enabled and has a pair to compute with.
TEST_P(TableAudit, EveryReachableTargetHasAPair) {
    const TQuantityTable& table = *GetParam().table;
    for (std::size_t from = 0; from < table.fromUnits.size(); ++from) {
        TConverterWindow window(table);
        window.InitTargets();
        window.SelectFrom(from);
        for (std::size_t target = 0; target < table.toUnits.size(); ++target) {
            window.SelectTarget(target);
            EXPECT_TRUE(window.targetEnabled(window.checkedTarget()));
            const ComputeResult result = window.Compute("1");
            EXPECT_EQ(result.outcome, ComputeOutcome::Ok);
            const std::string pairTexts = std::string(table.fromUnits[from].key) + "->" +
                                          std::string(table.toUnits[window.checkedTarget()].key);
            bool found = false;
            for (const TPairFactor& pair : table.pairs)
                found = found || (pair.from == table.fromUnits[from].key &&
                                  pair.to == table.toUnits[window.checkedTarget()].key);
            EXPECT_TRUE(found) << pairTexts;
        }
    }
}

TEST_P(TableAudit, DesignedStateNamesTheInitialPair) {
    const TQuantityTable& table = *GetParam().table;
    TConverterWindow window(table);
    window.InitTargets();
    EXPECT_EQ(table.fromUnits[window.checkedFrom()].key, table.initialFrom);
    EXPECT_EQ(table.toUnits[window.checkedTarget()].key, table.initialTarget);
    EXPECT_EQ(window.fromLabel(), table.fromUnits[window.checkedFrom()].labelText);
    EXPECT_EQ(window.targetLabel(), table.toUnits[window.checkedTarget()].labelText);
    EXPECT_TRUE(window.resultText().empty());
}

INSTANTIATE_TEST_SUITE_P(AllQuantities, TableAudit,
                         testing::Values(AuditCase{&Dlzka, 43}, AuditCase{&Plocha, 61},
                                         AuditCase{&Objem, 138}, AuditCase{&Hmotnost, 47},
                                         AuditCase{&Rychlost, 72}, AuditCase{&Teplota, 12},
                                         AuditCase{&Tlak, 90}, AuditCase{&Energia, 42},
                                         AuditCase{&Vykon, 30}, AuditCase{&Rozne, 16}),
                         [](const testing::TestParamInfo<AuditCase>& info) {
                             return std::string(info.param.table->windowName);
                         });

} // namespace
} // namespace zumetra
