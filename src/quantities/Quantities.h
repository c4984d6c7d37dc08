// SPDX-License-Identifier: MIT
// The ten quantity tables, one per source file, and the order the program creates their
// windows in (length last, so it starts in front).
#pragma once

#include "QuantityTable.h"

#include <array>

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

// Creation order of the converter windows.
const std::array<const TQuantityTable*, 10>& AllQuantities();

// The table whose suffix is `suffix` ("D", "TL" ...), or nullptr.
const TQuantityTable* FindQuantity(std::string_view suffix);

} // namespace zumetra
