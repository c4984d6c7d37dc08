// SPDX-License-Identifier: MIT
#include "core/FactorText.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace zumetra {
namespace {

// "+ 32" or "- 273": an offset as a term after what comes before it.
std::string term(std::string_view offset) {
    // The sign becomes the operator: "-32" gives " - 32", while "273" and "+273" both give " +
    // 273".
    if (offset.starts_with('-'))
        return " - " + std::string(offset.substr(1));
    return " + " + std::string(offset.starts_with('+') ? offset.substr(1) : offset);
}

} // namespace

std::string shortestDecimal(double value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const std::string text(buffer.data(), error == std::errc{} ? end : buffer.data());
    const std::size_t e = text.find('e');
    // Without an e the text is in fixed notation, or is "inf" or "nan", and needs no rewriting.
    if (e == std::string::npos)
        return text;
    // "2.77778e-07" as the program's own exponent: a capital E, no plus, no leading zeros.
    std::string exponent = text.substr(e + 1);
    const bool negative = exponent.starts_with('-');
    if (negative || exponent.starts_with('+'))
        exponent.erase(0, 1);
    // Erasing at most size - 1 characters keeps the last digit: "07" becomes "7", and a run of
    // zeros, where the search returns npos, would still leave "0".
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return text.substr(0, e) + 'E' + (negative ? "-" : "") + exponent;
}

std::string factorText(const PairFactor& pair) {
    const Formula& formula = pair.formula;
    if (formula.empty())
        return shortestDecimal(pair.factor);
    std::string text = "x";
    if (!formula.offsetBefore.empty())
        text += term(formula.offsetBefore);
    if (!formula.multiplier.empty()) {
        // Multiplication binds tighter than the offset, so "x - 32" needs brackets before it is
        // multiplied; without offsetBefore the bare x is enough, as in "x * 1.8".
        if (!formula.offsetBefore.empty())
            text = '(' + text + ')';
        text += " * " + std::string(formula.multiplier);
    }
    if (!formula.offsetAfter.empty())
        text += term(formula.offsetAfter);
    return text;
}

// The first match wins if a pair is listed twice. The pointer refers to the table's own array and
// is valid only as long as that array.
const PairFactor* findPair(const QuantityTable& table, std::string_view from, std::string_view to) {
    const auto pair =
        std::find_if(table.pairs.begin(), table.pairs.end(),
                     [&](const PairFactor& p) { return p.from == from && p.to == to; });
    return pair == table.pairs.end() ? nullptr : &*pair;
}

} // namespace zumetra
