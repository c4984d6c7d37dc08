// SPDX-License-Identifier: MIT
// Units and quantities found by the names people type for them: a unit by its key, its caption,
// its label, its other names or a symbol, a quantity by its suffix or its name; in any case,
// with or without diacritics, composed or decomposed. The tables' rows are the only source of
// the names.
#pragma once

#include "core/QuantityTable.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zumetra {

// `text` with the Slovak, Czech and German letters that arrive as a letter and a combining mark
// written as the one character the tables use; everything else as it was.
std::string composedLetters(std::string_view text);

// A name as it is compared, composed first: lower case, letters without their diacritics, "²" and
// "³" as digits, without blanks, points, parentheses and degree signs ("Námorná míla" and
// "namornamila" fold alike, "kW.h" and "kwh", "°C" and "c").
std::string foldedName(std::string_view name);

struct UnitMatch {
    enum class Kind {
        Found,     // `units` holds the one unit
        Ambiguous, // the units the name fits or, fitting none, has as a word ("galón")
        Unknown    // the one unit that has the name as a word, or none
    };
    Kind kind = Kind::Unknown;
    std::vector<std::size_t> units;
};

// The exact key wins; otherwise a name fits a unit when it folds like one of the unit's names
// or symbols, and a name that folds to nothing ("°") when it is one of them exactly.
// A word of a unit's name is only ever offered, never taken: "palec" is not "palec štvorcový".
UnitMatch lookUpUnit(std::span<const UnitEntry> units, std::string_view name);

// The quantities that `name` names: the one with that exact suffix, else every one whose
// suffix, caption, window name or English name folds like it.
std::vector<const QuantityTable*> lookUpQuantity(std::span<const QuantityTable* const> quantities,
                                                 std::string_view name);

} // namespace zumetra
