// SPDX-License-Identifier: MIT
// How a typed number is read and how a result is written: the point is always the decimal
// separator, results carry at most six decimals.
#pragma once

#include "core/Result.h"

#include <string>
#include <string_view>

namespace zumetra {

enum class ParseError { Syntax, Overflow };

// Reads blanks, an optional sign, digits with an optional point and an optional exponent;
// anything else anywhere is a syntax failure. Never locale-dependent.
Result<double, ParseError> parseNumber(std::string_view text);

// Six decimals rounded half up on a 17-digit string, then trailing zeros and point trimmed;
// magnitudes from 2^120 on in a ten-character exponent form.
std::string formatResult(double x);

} // namespace zumetra
