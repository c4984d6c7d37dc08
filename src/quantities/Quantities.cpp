// SPDX-License-Identifier: MIT
#include "Quantities.h"

#include <algorithm>
#include <array>

namespace zumetra {
namespace {

constexpr std::array buttonOrder{
    &Dlzka, &Plocha, &Objem, &Hmotnost, &Rychlost, &Teplota, &Tlak, &Energia, &Vykon, &Rozne,
};

constexpr auto creationOrder = [] {
    auto order = buttonOrder;
    std::rotate(order.begin(), order.begin() + 1, order.end());
    return order;
}();

} // namespace

std::span<const QuantityTable* const> QuantitiesInButtonOrder() {
    return buttonOrder;
}

std::span<const QuantityTable* const> AllQuantities() {
    return creationOrder;
}

const QuantityTable* FindQuantity(std::string_view suffix) {
    for (const QuantityTable* table : AllQuantities()) {
        if (table->suffix == suffix)
            return table;
    }
    return nullptr;
}

} // namespace zumetra
