// SPDX-License-Identifier: MIT
// The quantity tables, one per source file, and the one list of them.
#pragma once

#include "QuantityTable.h"

#include <span>

namespace zumetra {

extern const QuantityTable Dlzka;
extern const QuantityTable Plocha;
extern const QuantityTable Objem;
extern const QuantityTable Hmotnost;
extern const QuantityTable Rychlost;
extern const QuantityTable Teplota;
extern const QuantityTable Tlak;
extern const QuantityTable Energia;
extern const QuantityTable Vykon;
extern const QuantityTable Rozne;

// Left to right on the picture-button row, top to bottom in the "Okno" menu.
std::span<const QuantityTable* const> QuantitiesInButtonOrder();

// Creation order of the converter windows: the button order with the first quantity last, as
// each new window opens in front of the others and length must start in front.
std::span<const QuantityTable* const> AllQuantities();

// The table whose suffix is `suffix` ("D", "TL" ...), or nullptr.
const QuantityTable* FindQuantity(std::string_view suffix);

} // namespace zumetra
