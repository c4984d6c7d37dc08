// SPDX-License-Identifier: MIT
#include "core/NumberText.h"

#include "core/ExtendedFloat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace zumetra {
namespace {

// Decimal exponents from here on read as infinity or zero without looking at the digits.
constexpr std::int64_t exponentLimit = 5120;
// Exponent digits beyond this magnitude cannot change the outcome any more.
constexpr std::int64_t exponentSaturation = std::int64_t{1} << 40;

// A plain range test depends on no locale and is defined for negative char values as well, which
// std::isdigit is not.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Negating 0.0 gives -0.0, so a typed "-0" keeps its sign and formatResult writes it as "-0".
double signedValue(bool negative, double magnitude) {
    return negative ? -magnitude : magnitude;
}

} // namespace

// Splits the text by hand, rebuilds it as bare digits with one exponent and leaves the rounding to
// std::from_chars. "0.00120" yields the digits "120" with last-digit exponent -5, is trimmed to
// "12e-4" and read as 0.0012.
Result<double, ParseError> parseNumber(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Empty text, blanks alone and a sign with nothing after it all end here.
    if (i == n)
        return Failure{ParseError::Syntax};

    const std::size_t integerBegin = i;
    while (i < n && isDigit(text[i]))
        ++i;
    const std::string_view integerDigits = text.substr(integerBegin, i - integerBegin);
    std::string_view fractionDigits;
    if (i < n && text[i] == '.') {
        const std::size_t fractionBegin = ++i;
        while (i < n && isDigit(text[i]))
            ++i;
        fractionDigits = text.substr(fractionBegin, i - fractionBegin);
    }
    std::int64_t exponent = 0;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        if (i == n || !isDigit(text[i]))
            return Failure{ParseError::Syntax};
        // Digits past the saturation point are still consumed, or the end check below would reject
        // them. Since the arithmetic stops at 2^40, the value stays under about 1.1e13 and cannot
        // overflow 64 bits.
        for (; i < n && isDigit(text[i]); ++i) {
            if (exponent < exponentSaturation)
                exponent = exponent * 10 + (text[i] - '0');
        }
        if (exponentNegative)
            exponent = -exponent;
    }
    if (i != n)
        return Failure{ParseError::Syntax};

    // The significant digits, without leading zeros, and the exponent of their last digit.
    std::string digits;
    digits.reserve(integerDigits.size() + fractionDigits.size());
    for (const std::string_view run : {integerDigits, fractionDigits}) {
        for (const char c : run) {
            if (!digits.empty() || c != '0')
                digits.push_back(c);
        }
    }
    const std::int64_t lastDigitExponent =
        exponent - static_cast<std::int64_t>(fractionDigits.size());
    // Has to precede the exponent rules: "0e9999" has no significant digit and is zero whatever
    // its exponent.
    if (digits.empty())
        return signedValue(negative, 0.0);
    // Infinity is returned here as a successful value, so "1e5120" succeeds while "1e400" goes on
    // to the Overflow failure below.
    if (lastDigitExponent >= exponentLimit)
        return signedValue(negative, std::numeric_limits<double>::infinity());
    // Zeros closing the fraction make the number no smaller, so the zero rule skips them.
    const auto closingZeros = static_cast<std::int64_t>(fractionDigits.size() -
                                                        (fractionDigits.find_last_not_of('0') + 1));
    if (lastDigitExponent + closingZeros <= -exponentLimit)
        return signedValue(negative, 0.0);

    // Trailing zeros leave the value alone; without them a long zero tail costs nothing.
    const std::size_t significant = digits.find_last_not_of('0') + 1;
    const std::int64_t valueExponent =
        lastDigitExponent + static_cast<std::int64_t>(digits.size() - significant);
    digits.resize(significant);

    // The standard library rounds correctly; we only decide what its range errors mean.
    digits.push_back('e');
    digits += std::to_string(valueExponent);
    double magnitude = 0.0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    (void)end;
    // from_chars reports too large and too small with the same code, so the place of the leading
    // digit decides. "123e400" has 400 + 3 - 1 = 402 and overflows; "1e-400" has -400 and becomes
    // zero.
    if (error == std::errc::result_out_of_range || std::isinf(magnitude)) {
        const std::int64_t leadingDigitExponent =
            valueExponent + static_cast<std::int64_t>(significant) - 1;
        if (leadingDigitExponent > 0)
            return Failure{ParseError::Overflow};
        return signedValue(negative, 0.0);
    }
    return signedValue(negative, magnitude);
}

// Turns the magnitude into 18 decimal digits and a power k, then rounds and writes from those
// digits alone. d[1] carries the weight 10^k, so the units digit is d[k + 1] and the sixth decimal
// d[k + 7].
std::string formatResult(double x) {
    if (std::isnan(x))
        return "NaN";
    if (std::isinf(x))
        return x < 0 ? "-Inf" : "+Inf";
    const bool negative = std::signbit(x);

    // Scale into [1, 16) by powers of ten, as an 80-bit unit would, counting the exponent k.
    ExtendedFloat v = ExtendedFloat::fromDouble(std::fabs(x));
    int k = 0;
    if (std::fabs(x) >= 10.0) {
        for (;;) {
            // 19728 / 65536 is just under log10(2), so q estimates the decimal exponent from the
            // binary one without overshooting. Binary exponents 0 to 3 give q = 0 and end the
            // loop: 1000 has exponent 9, takes q = 2 and stops at v = 10, k = 2.
            const int q = static_cast<int>((std::int64_t{v.exponent} * 19728) >> 16);
            if (q == 0)
                break;
            k += q;
            v = v / ExtendedFloat::powerOfTen(q);
        }
    }

    // d[0] is the carry digit, d[1..18] the digit string; later positions count as zeros.
    std::array<int, 64> d{};
    std::uint64_t scaled = roundToInteger(v * ExtendedFloat::powerOfTen(17));
    constexpr std::uint64_t carryLimit = 1'000'000'000'000'000'000ULL;
    // v below 16 keeps scaled under about 1.6e18, so the carry digit is 0 or 1. 1000 arrives as v
    // = 10, exactly 10^18, and sets d[0] = 1 with zeros after it; 0.5 is never scaled and has d[1]
    // = 0, d[2] = 5.
    if (scaled >= carryLimit) {
        d[0] = 1;
        scaled -= carryLimit;
    }
    for (int position = 18; position >= 1; --position) {
        d[static_cast<std::size_t>(position)] = static_cast<int>(scaled % 10);
        scaled /= 10;
    }
    const auto digit = [&d](int position) { return d[static_cast<std::size_t>(position)]; };

    std::string text;
    if (k > 35) {
        const int first = d[0] == 1 ? 0 : 1;
        int lead = digit(first);
        int second = digit(first + 1);
        int exponent10 = d[0] == 1 ? k + 1 : k;
        // A carry can pass through both digits: 9.97e40 has 9, 9 and a third digit that rounds up,
        // so it is written as " 1.0E+0041".
        if (digit(first + 2) >= 5 && ++second == 10) {
            second = 0;
            if (++lead == 10) {
                lead = 1;
                ++exponent10;
            }
        }
        text += negative ? '-' : ' ';
        text += static_cast<char>('0' + lead);
        text += '.';
        text += static_cast<char>('0' + second);
        text += 'E';
        text += exponent10 < 0 ? '-' : '+';
        const int magnitude = exponent10 < 0 ? -exponent10 : exponent10;
        for (int divisor = 1000; divisor >= 1; divisor /= 10)
            text += static_cast<char>('0' + magnitude / divisor % 10);
        return text;
    }

    const int n = k + 7;
    // Rounds only while the deciding digit is one of the 18 real ones. The carry may reach d[0]:
    // 9.9999999 becomes d[0] = 1 and zeros, so the integer part below starts at d[0] and reads
    // "10".
    if (n < 18 && digit(n + 1) >= 5) {
        for (int position = n; position >= 0; --position) {
            if (++d[static_cast<std::size_t>(position)] < 10)
                break;
            d[static_cast<std::size_t>(position)] = 0;
        }
    }
    for (int position = n + 1; position < static_cast<int>(d.size()); ++position)
        d[static_cast<std::size_t>(position)] = 0;

    if (negative)
        text += '-';
    // From k = 18 on, the integer part runs past the digit string and is filled up with zeros.
    for (int position = d[0] == 1 ? 0 : 1; position <= k + 1; ++position)
        text += static_cast<char>('0' + digit(position));
    text += '.';
    for (int position = k + 2; position <= k + 7; ++position)
        text += static_cast<char>('0' + digit(position));
    // The point is still in the text, so it stops the trimming before the integer digits:
    // "100.000000" becomes "100." and then "100".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace zumetra
