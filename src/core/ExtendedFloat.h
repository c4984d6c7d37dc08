// SPDX-License-Identifier: MIT
// Binary floating point with a 64-bit significand, rounding to nearest, ties to even: the
// precision every conversion is computed in. Done in software so that results do not depend
// on whether the CPU or compiler offers an 80-bit long double.
#pragma once

#include <cstdint>
#include <string_view>

namespace zumetra {

struct ExtendedFloat {
    enum class Kind : std::uint8_t { Zero, Finite, Infinite, NaN };

    Kind kind = Kind::Zero;
    bool negative = false;
    // Finite values are significand / 2^63 * 2^exponent, with the significand's top bit set.
    std::int32_t exponent = 0;
    std::uint64_t significand = 0;

    static ExtendedFloat fromDouble(double x);
    // Nearest value to a short decimal constant such as "1.8" or "-273" (at most 19 digits).
    static ExtendedFloat fromDecimal(std::string_view text);
    // Nearest value to 10^power, 0 <= power <= 400.
    static ExtendedFloat powerOfTen(int power);
};

ExtendedFloat operator+(const ExtendedFloat& a, const ExtendedFloat& b);
ExtendedFloat operator-(const ExtendedFloat& a, const ExtendedFloat& b);
ExtendedFloat operator*(const ExtendedFloat& a, const ExtendedFloat& b);
ExtendedFloat operator/(const ExtendedFloat& a, const ExtendedFloat& b);

// Rounds to the nearest double, ties to even; subnormals and infinities as IEEE-754 does.
double toDouble(const ExtendedFloat& x);

// Rounds a non-negative value below 2^64 to the nearest integer, ties to even.
std::uint64_t roundToInteger(const ExtendedFloat& x);

} // namespace zumetra
