// SPDX-License-Identifier: MIT
// The quantity tables, one per source file, and the one list of them (QuantityList.h).
#pragma once

#include "core/QuantityTable.h"

#include <span>
#include <string>
#include <string_view>

namespace zumetra {

#define ZUMETRA_QUANTITY(table) extern const QuantityTable table;
#include "quantities/QuantityList.h"
#undef ZUMETRA_QUANTITY

// Left to right on the picture-button row, top to bottom in the "Okno" menu.
std::span<const QuantityTable* const> quantitiesInButtonOrder();

// Creation order of the converter windows: the button order with the first quantity last, as
// each new window opens in front of the others and length must start in front.
std::span<const QuantityTable* const> allQuantities();

// The quantities as the sentences that describe the program list them, in button order: each by
// `name` (englishName or genitive; the fuels window, which has neither, is left out), then
// `last` where given, joined by commas and the last two by `lastSeparator`:
// "length, area, ... and power", "dĺžky, plochy, ..., výkonu a palív a kvapalín".
std::string quantitiesInASentence(std::string_view QuantityTable::*name,
                                  std::string_view lastSeparator, std::string_view last = {});

// The table whose suffix is `suffix` ("D", "TL" ...), or nullptr.
const QuantityTable* findQuantity(std::string_view suffix);

} // namespace zumetra
