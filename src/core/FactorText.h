// SPDX-License-Identifier: MIT
// What a pair multiplies by, written as its table holds it: a result of six decimals can hide
// the factor behind it ("0" for joule to kilowatt-hour), this text does not.
#pragma once

#include "core/QuantityTable.h"

#include <string>
#include <string_view>

namespace zumetra {

// The shortest decimal that reads back as the very double, with an exponent where that is
// shorter, written as the program reads numbers: 0.03937, 2.77778E-7, 1E6.
std::string shortestDecimal(double value);

// The pair's factor as shortestDecimal writes it, or its formula in x with the table's own
// constants: "(x - 32) * 0.555555 + 273".
std::string factorText(const PairFactor& pair);

// The table's pair from `from` to `to` (unit keys), or nullptr.
const PairFactor* findPair(const QuantityTable& table, std::string_view from, std::string_view to);

} // namespace zumetra
