// SPDX-License-Identifier: MIT
#include "Quantities.h"

namespace zumetra {

const std::array<const TQuantityTable*, 10>& AllQuantities() {
    static const std::array<const TQuantityTable*, 10> creationOrder{
        &Plocha, &Objem, &Hmotnost, &Rychlost, &Teplota, &Tlak, &Energia, &Vykon, &Rozne, &Dlzka,
    };
    return creationOrder;
}

const TQuantityTable* FindQuantity(std::string_view suffix) {
    for (const TQuantityTable* table : AllQuantities()) {
        if (table->suffix == suffix)
            return table;
    }
    return nullptr;
}

} // namespace zumetra
