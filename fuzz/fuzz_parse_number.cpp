// SPDX-License-Identifier: MIT
// parseNumber on arbitrary bytes: it accepts exactly the number grammar, and wherever the
// value is not fixed by the exponent rules it is what a correctly rounding strtod reads.
#include "FuzzCheck.h"
#include "core/NumberText.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace {

using zumetra::ParseError;
using zumetra::fuzz::require;

// What the grammar says about a text, found without looking at how parseNumber does it.
struct Reading {
    bool accepted = false;
    bool negative = false;
    bool allZero = true;
    std::int64_t lastDigitExponent = 0;   // the exponent minus the digits after the point
    std::int64_t lastNonzeroExponent = 0; // the same without the zeros closing the fraction
    std::size_t numberBegin = 0;          // first character after the leading blanks
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

Reading recognise(std::string_view text) {
    Reading r;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    r.numberBegin = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        r.negative = text[i++] == '-';
    if (i == text.size())
        return r;
    std::int64_t fractionDigits = 0;
    std::int64_t fractionUpToNonzero = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        r.allZero = r.allZero && text[i] == '0';
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) {
            r.allZero = r.allZero && text[i] == '0';
            ++fractionDigits;
            if (text[i] != '0')
                fractionUpToNonzero = fractionDigits;
        }
    }
    std::int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            exponentNegative = text[i++] == '-';
        if (i == text.size() || !isDigit(text[i]))
            return r;
        // Far beyond any digit count an input can have, so the comparisons below stay right.
        constexpr std::int64_t cap = std::int64_t{1} << 50;
        for (; i < text.size() && isDigit(text[i]); ++i)
            exponent = std::min(cap, exponent * 10 + (text[i] - '0'));
        if (exponentNegative)
            exponent = -exponent;
    }
    r.accepted = i == text.size();
    r.lastDigitExponent = exponent - fractionDigits;
    r.lastNonzeroExponent = exponent - fractionUpToNonzero;
    return r;
}

std::uint64_t bits(double x) {
    return std::bit_cast<std::uint64_t>(x);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "C");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = zumetra::parseNumber(text);
    const Reading reading = recognise(text);

    require((parsed.ok() || parsed.error() != ParseError::Syntax) == reading.accepted,
            "accepted exactly when the grammar accepts", text);
    if (!reading.accepted)
        return 0;

    const double signedZero = reading.negative ? -0.0 : 0.0;
    const double signedInfinity =
        (reading.negative ? -1 : 1) * std::numeric_limits<double>::infinity();
    if (reading.allZero) {
        require(parsed.ok() && bits(parsed.value()) == bits(signedZero),
                "all zero digits read as zero with the text's sign", text);
        return 0;
    }
    if (reading.lastDigitExponent >= 5120) {
        require(parsed.ok() && bits(parsed.value()) == bits(signedInfinity),
                "exponent from 5120 on reads as infinity", text);
        return 0;
    }
    if (reading.lastNonzeroExponent <= -5120) {
        require(parsed.ok() && bits(parsed.value()) == bits(signedZero),
                "exponent from -5120 down, closing zeros left out, reads as zero", text);
        return 0;
    }

    // The grammar holds here, and within it strtod reads the same language (it would also take
    // hex, "inf" or a tab, which never get this far).
    const char* number = text.c_str() + reading.numberBegin;
    char* end = nullptr;
    errno = 0;
    const double expected = std::strtod(number, &end);
    require(end == text.c_str() + text.size(), "strtod reads the whole accepted text", text);
    if (std::isinf(expected)) {
        require(!parsed.ok() && parsed.error() == ParseError::Overflow,
                "beyond the double range overflows", text);
        return 0;
    }
    require(parsed.ok() && bits(parsed.value()) == bits(expected),
            "the nearest double, bit for bit as strtod", text);
    return 0;
}
