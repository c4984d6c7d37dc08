// SPDX-License-Identifier: MIT
#include "quantities/Quantities.h"

#include <algorithm>
#include <array>

namespace zumetra {
namespace {

constexpr std::array buttonOrder{
    &lengthTable,      &areaTable,     &volumeTable, &massTable,  &speedTable,
    &temperatureTable, &pressureTable, &energyTable, &powerTable, &fuelsTable,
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

const QuantityTable* findQuantity(std::string_view suffix) {
    for (const QuantityTable* table : allQuantities()) {
        if (table->suffix == suffix)
            return table;
    }
    return nullptr;
}

} // namespace zumetra
