// SPDX-License-Identifier: MIT
// The quantity tables, one per source file, and the one list of them (QuantityList.h).
#pragma once

#include "core/QuantityTable.h"

#include <span>

namespace zumetra {

#define ZUMETRA_QUANTITY(table) extern const QuantityTable table;
#include "quantities/QuantityList.h"
#undef ZUMETRA_QUANTITY

// Left to right on the picture-button row, top to bottom in the "Okno" menu.
std::span<const QuantityTable* const> quantitiesInButtonOrder();

// Creation order of the converter windows: the button order with the first quantity last, as
// each new window opens in front of the others and length must start in front.
std::span<const QuantityTable* const> allQuantities();

// The table whose suffix is `suffix` ("D", "TL" ...), or nullptr.
const QuantityTable* findQuantity(std::string_view suffix);

} // namespace zumetra
