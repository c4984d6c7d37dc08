// SPDX-License-Identifier: MIT
// Units and quantities found by the names people type for them: a unit by its key, its caption,
// its label, the names or a symbol of its hint, a quantity by its suffix or its name; in any
// case and with or without diacritics. The tables are the only source of the names.
#pragma once

#include "core/QuantityTable.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zumetra {

// A name as it is compared: lower case, letters without their diacritics, "²" and "³" as
// digits, without blanks, points, parentheses and degree signs ("Námorná míla" and
// "namornamila" fold alike, "kW.h" and "kwh", "°C" and "c").
std::string foldedName(std::string_view name);

// The symbols a unit is written with: those in the brackets of its hint ("[dm3, l]" gives
// "dm3" and "l"), then its symbol field. Empty for a unit with neither.
std::vector<std::string_view> unitSymbols(const UnitEntry& unit);

struct UnitMatch {
    enum class Kind {
        Found,     // `units` holds the one unit
        Ambiguous, // the units the name fits or, fitting none, has as a word ("galón")
        Unknown    // the one unit that has the name as a word, or none
    };
    Kind kind = Kind::Unknown;
    std::vector<std::size_t> units;
};

// The exact key wins; otherwise a name fits a unit when it folds like one of the unit's names.
// A word of a unit's name is only ever offered, never taken: "palec" is not "palec štvorcový".
UnitMatch lookUpUnit(std::span<const UnitEntry> units, std::string_view name);

// The quantities that `name` names: the one with that exact suffix, else every one whose
// suffix, caption, window name or English name folds like it.
std::vector<const QuantityTable*> lookUpQuantity(std::span<const QuantityTable* const> quantities,
                                                 std::string_view name);

} // namespace zumetra
