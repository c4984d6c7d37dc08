// SPDX-License-Identifier: MIT
#include "quantities/Quantities.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zumetra {
namespace {

// Turns the one list of tables into an array of their addresses at compile time and derives the
// creation order from it by rotation. Both arrays last for the whole run, so the spans handed out
// stay valid. Sentences follow the button order, while findQuantity searches the creation order.
constexpr std::array buttonOrder{
#define ZUMETRA_QUANTITY(table) &table,
#include "quantities/QuantityList.h"
#undef ZUMETRA_QUANTITY
};

constexpr auto creationOrder = [] {
    auto order = buttonOrder;
    std::rotate(order.begin(), order.begin() + 1, order.end());
    return order;
}();

} // namespace

std::span<const QuantityTable* const> quantitiesInButtonOrder() {
    return buttonOrder;
}

std::span<const QuantityTable* const> allQuantities() {
    return creationOrder;
}

std::string quantitiesInASentence(std::string_view QuantityTable::*name,
                                  std::string_view lastSeparator, std::string_view last) {
    std::vector<std::string_view> items;
    for (const QuantityTable* table : quantitiesInButtonOrder()) {
        if (!(table->*name).empty())
            items.push_back(table->*name);
    }
    if (!last.empty())
        items.push_back(last);
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Of three items the second gets ", " before it and the third `lastSeparator`; a single
        // item gets neither.
        if (i > 0)
            text += i + 1 < items.size() ? ", " : lastSeparator;
        text += items[i];
    }
    return text;
}

const QuantityTable* findQuantity(std::string_view suffix) {
    for (const QuantityTable* table : allQuantities()) {
        if (table->suffix == suffix)
            return table;
    }
    return nullptr;
}

} // namespace zumetra
