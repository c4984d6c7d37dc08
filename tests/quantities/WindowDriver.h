// SPDX-License-Identifier: MIT
// Drives a converter window through the clicks the view forwards, so the quantity tests check
// what a user would see rather than the table rows themselves.
#pragma once

#include "core/ConverterState.h"
#include "quantities/Quantities.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace zumetra {

// A window as its creation handler leaves it.
inline ConverterState createdWindow(const QuantityTable& table) {
    ConverterState window(table);
    window.initTargets();
    return window;
}

inline const QuantityTable& tableOf(std::string_view suffix) {
    const QuantityTable* table = findQuantity(suffix);
    EXPECT_NE(table, nullptr) << suffix;
    return table != nullptr ? *table : lengthTable;
}

// Clicks the from-unit, then the target unless the from-unit's default already checked it.
inline void choose(ConverterState& window, std::string_view from, std::string_view to) {
    const std::size_t fromIndex = window.fromIndex(from);
    const std::size_t targetIndex = window.targetIndex(to);
    ASSERT_NE(fromIndex, ConverterState::npos) << from;
    ASSERT_NE(targetIndex, ConverterState::npos) << to;
    window.selectFrom(fromIndex);
    if (window.checkedTarget() != targetIndex)
        window.selectTarget(targetIndex);
    ASSERT_EQ(window.checkedTarget(), targetIndex) << to << " is not offered from " << from;
}

// One click on a radio button of the from group or of the to group.
struct Click {
    enum Group { From, To } group;
    const char* key;
};

inline void apply(ConverterState& window, const Click& click) {
    const std::size_t index =
        click.group == Click::From ? window.fromIndex(click.key) : window.targetIndex(click.key);
    ASSERT_NE(index, ConverterState::npos) << click.key;
    if (click.group == Click::From)
        window.selectFrom(index);
    else
        window.selectTarget(index);
}

// "FromAmGalon_ToMk": a test-name part for a click sequence.
inline std::string clicksName(const std::vector<Click>& clicks) {
    std::string name;
    for (const Click& click : clicks) {
        if (!name.empty())
            name += "_";
        name.append(click.group == Click::From ? "From" : "To").append(click.key);
    }
    return name;
}

inline std::vector<std::string> enabledTargets(const ConverterState& window) {
    std::vector<std::string> keys;
    const auto& units = window.table().toUnits;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (window.targetEnabled(i))
            keys.emplace_back(units[i].key);
    }
    return keys;
}

inline std::string checkedTargetKey(const ConverterState& window) {
    return std::string(window.table().toUnits[window.checkedTarget()].key);
}

} // namespace zumetra
