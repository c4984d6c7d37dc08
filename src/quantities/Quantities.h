// SPDX-License-Identifier: MIT
// The quantity tables, one per source file, and the one list of them.
#pragma once

#include "QuantityTable.h"

#include <span>

namespace zumetra {

extern const TQuantityTable Dlzka;
extern const TQuantityTable Plocha;
extern const TQuantityTable Objem;
extern const TQuantityTable Hmotnost;
extern const TQuantityTable Rychlost;
extern const TQuantityTable Teplota;
extern const TQuantityTable Tlak;
extern const TQuantityTable Energia;
extern const TQuantityTable Vykon;
extern const TQuantityTable Rozne;

// Left to right on the picture-button row, top to bottom in the "Okno" menu.
std::span<const TQuantityTable* const> QuantitiesInButtonOrder();

// Creation order of the converter windows: the button order with the first quantity last, as
// each new window opens in front of the others and length must start in front.
std::span<const TQuantityTable* const> AllQuantities();

// The table whose suffix is `suffix` ("D", "TL" ...), or nullptr.
const TQuantityTable* FindQuantity(std::string_view suffix);

} // namespace zumetra
