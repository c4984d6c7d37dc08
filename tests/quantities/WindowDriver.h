// SPDX-License-Identifier: MIT
// Drives a converter window through the clicks the view forwards, so the quantity tests check
// what a user would see rather than the table rows themselves.
#pragma once

#include "ConverterWindow.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zumetra {

// One stated conversion: what is typed, the pair chosen, the result label and the log line.
struct ComputeCase {
    const char* input;
    const char* from;
    const char* to;
    const char* result;
    const char* logLine;
};

inline void PrintTo(const ComputeCase& c, std::ostream* os) {
    *os << '"' << c.input << "\" " << c.from << " -> " << c.to;
}

// What choosing a from-unit leaves in the to group.
struct SelectionCase {
    const char* from;
    std::vector<std::string> enabledTargets; // group order
    const char* checkedTarget;
    const char* fromLabel;
    const char* targetLabel;
};

inline void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.from;
}

// A window as its creation handler leaves it.
inline TConverterWindow CreatedWindow(const TQuantityTable& table) {
    TConverterWindow window(table);
    window.InitTargets();
    return window;
}

// Clicks the from-unit, then the target unless the from-unit's default already checked it.
inline void Choose(TConverterWindow& window, std::string_view from, std::string_view to) {
    const std::size_t fromIndex = window.FromIndex(from);
    const std::size_t targetIndex = window.TargetIndex(to);
    ASSERT_NE(fromIndex, TConverterWindow::npos) << from;
    ASSERT_NE(targetIndex, TConverterWindow::npos) << to;
    window.SelectFrom(fromIndex);
    if (window.checkedTarget() != targetIndex)
        window.SelectTarget(targetIndex);
    ASSERT_EQ(window.checkedTarget(), targetIndex) << to << " is not offered from " << from;
}

inline std::vector<std::string> EnabledTargets(const TConverterWindow& window) {
    std::vector<std::string> keys;
    const auto& units = window.table().toUnits;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (window.targetEnabled(i))
            keys.emplace_back(units[i].key);
    }
    return keys;
}

inline std::string CheckedTargetKey(const TConverterWindow& window) {
    return std::string(window.table().toUnits[window.checkedTarget()].key);
}

inline void ExpectCompute(const TQuantityTable& table, const ComputeCase& c) {
    TConverterWindow window = CreatedWindow(table);
    Choose(window, c.from, c.to);
    const ComputeResult result = window.Compute(c.input);
    ASSERT_EQ(result.outcome, ComputeOutcome::Ok);
    EXPECT_EQ(window.resultText(), c.result);
    EXPECT_EQ(result.logLine, c.logLine);
}

inline void ExpectSelection(const TQuantityTable& table, const SelectionCase& c) {
    TConverterWindow window = CreatedWindow(table);
    const std::size_t fromIndex = window.FromIndex(c.from);
    ASSERT_NE(fromIndex, TConverterWindow::npos) << c.from;
    window.SelectFrom(fromIndex);
    EXPECT_EQ(EnabledTargets(window), c.enabledTargets);
    EXPECT_EQ(CheckedTargetKey(window), c.checkedTarget);
    EXPECT_EQ(window.fromLabel(), c.fromLabel);
    EXPECT_EQ(window.targetLabel(), c.targetLabel);
}

} // namespace zumetra
