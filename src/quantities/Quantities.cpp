// SPDX-License-Identifier: MIT
#include "quantities/Quantities.h"

#include <algorithm>
#include <array>

namespace zumetra {
namespace {

// Expands the quantity list into two constant pointer arrays, one per order, and finds a table by
// its suffix. A line added to QuantityList.h reaches both.
constexpr std::array buttonOrder{
#define ZUMETRA_QUANTITY(table) &table,
#include "quantities/QuantityList.h"
#undef ZUMETRA_QUANTITY
};

// Rotating left by one turns length, area, ..., fuels into area, ..., fuels, length.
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

const QuantityTable* findQuantity(std::string_view suffix) {
    for (const QuantityTable* table : allQuantities()) {
        if (table->suffix == suffix)
            return table;
    }
    return nullptr;
}

} // namespace zumetra
