// SPDX-License-Identifier: MIT
#include "core/ExtendedFloat.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace zumetra {
namespace {

__extension__ using u128 = unsigned __int128;

constexpr std::uint64_t topBit = std::uint64_t{1} << 63;

// Position of the highest set bit, counted from 1: 5 gives 3, 2^64 gives 128 - 63 = 65, and 0
// gives 0.
constexpr int bitLength(u128 value) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    if (high != 0)
        return 128 - std::countl_zero(high);
    return 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

constexpr ExtendedFloat zero(bool negative) {
    return {ExtendedFloat::Kind::Zero, negative, 0, 0};
}

ExtendedFloat infinity(bool negative) {
    return {ExtendedFloat::Kind::Infinite, negative, 0, 0};
}

ExtendedFloat notANumber() {
    return {ExtendedFloat::Kind::NaN, false, 0, 0};
}

// The value magnitude * 2^lsbExponent, where `sticky` stands for nonzero bits below bit 0,
// rounded once to 64 significant bits.
constexpr ExtendedFloat roundToExtended(bool negative, std::int64_t lsbExponent, u128 magnitude,
                                        bool sticky) {
    if (magnitude == 0)
        return zero(negative);
    const int bits = bitLength(magnitude);
    // The exponent belongs to the leading bit: the integer 5 has 3 bits, so it becomes exponent 2
    // with significand 5 << 61, which is 1.25 * 4.
    std::int64_t exponent = lsbExponent + bits - 1;
    std::uint64_t significand = 0;
    // Up to 64 bits fit exactly. sticky is not consulted here, so a caller that has lost bits must
    // pass a magnitude longer than 64 bits.
    if (bits <= 64) {
        significand = static_cast<std::uint64_t>(magnitude) << (64 - bits);
    } else {
        const int shift = bits - 64;
        significand = static_cast<std::uint64_t>(magnitude >> shift);
        const u128 rest = magnitude & ((u128{1} << shift) - 1);
        const u128 half = u128{1} << (shift - 1);
        // Sticky bits matter only at an apparent tie, where they show that the value lies above
        // the half.
        const bool roundUp = rest > half || (rest == half && (sticky || (significand & 1) != 0));
        // An all-ones significand wraps to 0 when incremented; the rounded value is then the next
        // power of two.
        if (roundUp && ++significand == 0) {
            significand = topBit;
            ++exponent;
        }
    }
    return {ExtendedFloat::Kind::Finite, negative, static_cast<std::int32_t>(exponent),
            significand};
}

ExtendedFloat fromInteger(std::uint64_t value) {
    return roundToExtended(false, 0, value, false);
}

constexpr int largestPower = 400;

// Every 10^p up to 10^400 as the nearest 64-bit-significand value, computed by the compiler
// from exact big integers, so the program pays nothing for it at run time.
constexpr std::array<ExtendedFloat, largestPower + 1> computePowersOfTen() {
    std::array<ExtendedFloat, largestPower + 1> powers{};
    std::array<std::uint32_t, 48> limbs{1}; // little-endian; 10^400 needs 42
    std::size_t used = 1;
    for (int power = 0; power <= largestPower; ++power) {
        if (power > 0) {
            std::uint64_t carry = 0;
            for (std::size_t i = 0; i < used; ++i) {
                const std::uint64_t product = std::uint64_t{limbs[i]} * 10 + carry;
                limbs[i] = static_cast<std::uint32_t>(product);
                carry = product >> 32;
            }
            // A limb is added only for a nonzero carry, so the top limb is never zero, which the
            // bit count below depends on.
            if (carry != 0)
                limbs[used++] = static_cast<std::uint32_t>(carry);
        }
        const int totalBits =
            static_cast<int>(used - 1) * 32 + 32 - std::countl_zero(limbs[used - 1]);
        // The top 128 bits, with everything below them folded into the sticky flag; limb by
        // limb, since compilers cap the steps of a constant evaluation.
        const int lowBits = totalBits > 128 ? totalBits - 128 : 0;
        // 10^100 has 333 bits, so the low 205 are cut off: 6 whole limbs and 13 bits of the
        // seventh.
        const auto limbShift = static_cast<std::size_t>(lowBits / 32);
        const int bitShift = lowBits % 32;
        bool sticky = (limbs[limbShift] & ((std::uint32_t{1} << bitShift) - 1)) != 0;
        for (std::size_t i = 0; i < limbShift; ++i)
            sticky = sticky || limbs[i] != 0;
        u128 top = limbs[limbShift] >> bitShift;
        for (std::size_t i = limbShift + 1; i < used; ++i)
            top |= u128{limbs[i]} << (32 * static_cast<int>(i - limbShift) - bitShift);
        powers[static_cast<std::size_t>(power)] = roundToExtended(false, lowBits, top, sticky);
    }
    return powers;
}

constexpr std::array<ExtendedFloat, largestPower + 1> powersOfTen = computePowersOfTen();

} // namespace

ExtendedFloat ExtendedFloat::fromDouble(double x) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF)
        return fraction == 0 ? infinity(negative) : notANumber();
    if (biased == 0) {
        if (fraction == 0)
            return zero(negative);
        // A subnormal has no implied leading bit, and its bit 0 weighs 2^-1074; the wider exponent
        // range lets it be normalized without loss.
        return roundToExtended(negative, -1074, fraction, false);
    }
    // The 1075 is the bias 1023 plus 52 fraction bits: 1.0 has biased 1023 and gives 2^52 * 2^-52.
    // All 53 bits fit, so nothing is rounded.
    return roundToExtended(negative, biased - 1075, fraction | (std::uint64_t{1} << 52), false);
}

// Collects the digits as one integer and divides once: "1.8" is 18 / 10. The integer and the
// powers up to 10^27 are exact in 64 bits, so the division is then the only rounding. After the
// sign the text must hold only digits and a point; empty text gives zero.
ExtendedFloat ExtendedFloat::fromDecimal(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::uint64_t digits = 0;
    int decimals = 0;
    bool afterPoint = false;
    for (const char c : text) {
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (afterPoint)
            ++decimals;
    }
    ExtendedFloat value = fromInteger(digits);
    if (decimals > 0)
        value = value / powerOfTen(decimals);
    // The sign can wait until here because rounding ties to even is symmetric about zero; "-0"
    // gives negative zero.
    if (value.kind == Kind::Zero || value.kind == Kind::Finite)
        value.negative = negative;
    return value;
}

ExtendedFloat ExtendedFloat::powerOfTen(int power) {
    return powersOfTen[static_cast<std::size_t>(power)];
}

ExtendedFloat operator+(const ExtendedFloat& a, const ExtendedFloat& b) {
    using Kind = ExtendedFloat::Kind;
    if (a.kind == Kind::NaN || b.kind == Kind::NaN)
        return notANumber();
    if (a.kind == Kind::Infinite || b.kind == Kind::Infinite) {
        if (a.kind == Kind::Infinite && b.kind == Kind::Infinite && a.negative != b.negative)
            return notANumber();
        return a.kind == Kind::Infinite ? a : b;
    }
    if (a.kind == Kind::Zero)
        return b.kind == Kind::Zero ? zero(a.negative && b.negative) : b;
    if (b.kind == Kind::Zero)
        return a;

    // Ordering by magnitude keeps the subtraction below from going under zero. Comparing exponents
    // first is valid because both significands have their top bit set.
    const ExtendedFloat* larger = &a;
    const ExtendedFloat* smaller = &b;
    if (b.exponent > a.exponent || (b.exponent == a.exponent && b.significand > a.significand))
        std::swap(larger, smaller);
    const std::int64_t distance = std::int64_t{larger->exponent} - smaller->exponent;

    // 62 guard bits below the larger operand keep cancellation exact; bits shifted out of the
    // smaller one are jammed into bit 0, far below the rounding position.
    const u128 big = u128{larger->significand} << 62;
    const u128 small = u128{smaller->significand} << 62;
    u128 aligned = 1;
    // From a distance of 127 on, nothing of the smaller operand is left but the jammed bit; the
    // test also keeps the shift below the 128-bit width.
    if (distance < 127) {
        const int shift = static_cast<int>(distance);
        aligned = small >> shift;
        if (shift > 0 && (small & ((u128{1} << shift) - 1)) != 0)
            aligned |= 1;
    }
    const u128 magnitude = larger->negative == smaller->negative ? big + aligned : big - aligned;
    // Only equal magnitudes of opposite sign get here, and their sum is positive zero.
    if (magnitude == 0)
        return zero(false);
    return roundToExtended(larger->negative, std::int64_t{larger->exponent} - 63 - 62, magnitude,
                           false);
}

ExtendedFloat operator-(const ExtendedFloat& a, const ExtendedFloat& b) {
    ExtendedFloat negated = b;
    if (negated.kind != ExtendedFloat::Kind::NaN)
        negated.negative = !negated.negative;
    return a + negated;
}

ExtendedFloat operator*(const ExtendedFloat& a, const ExtendedFloat& b) {
    using Kind = ExtendedFloat::Kind;
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::NaN || b.kind == Kind::NaN)
        return notANumber();
    if (a.kind == Kind::Infinite || b.kind == Kind::Infinite) {
        if (a.kind == Kind::Zero || b.kind == Kind::Zero)
            return notANumber();
        return infinity(negative);
    }
    if (a.kind == Kind::Zero || b.kind == Kind::Zero)
        return zero(negative);
    // The product fits in 128 bits exactly, and each factor contributes 63 to the 126. For 2 * 3
    // it is 3 * 2^125 with bit 0 weighing 2^-124, which gives 6.
    const u128 product = u128{a.significand} * b.significand;
    return roundToExtended(negative, std::int64_t{a.exponent} + b.exponent - 126, product, false);
}

ExtendedFloat operator/(const ExtendedFloat& a, const ExtendedFloat& b) {
    using Kind = ExtendedFloat::Kind;
    const bool negative = a.negative != b.negative;
    if (a.kind == Kind::NaN || b.kind == Kind::NaN)
        return notANumber();
    if (a.kind == Kind::Infinite)
        return b.kind == Kind::Infinite ? notANumber() : infinity(negative);
    if (b.kind == Kind::Infinite)
        return zero(negative);
    if (b.kind == Kind::Zero)
        return a.kind == Kind::Zero ? notANumber() : infinity(negative);
    if (a.kind == Kind::Zero)
        return zero(negative);

    const u128 dividend = u128{a.significand} << 64;
    u128 quotient = dividend / b.significand;
    u128 remainder = dividend % b.significand;
    std::int64_t lsbExponent = std::int64_t{a.exponent} - b.exponent - 64;
    // A 64-bit quotient needs one more bit to decide the rounding.
    if (quotient >> 64 == 0) {
        // Carries the long division on by one binary digit: 1 / 10 first gives 64 bits with bit 0
        // at 2^-67, then 65 bits with bit 0 at 2^-68.
        remainder <<= 1;
        quotient <<= 1;
        if (remainder >= b.significand) {
            quotient |= 1;
            remainder -= b.significand;
        }
        --lsbExponent;
    }
    return roundToExtended(negative, lsbExponent, quotient, remainder != 0);
}

double toDouble(const ExtendedFloat& x) {
    using Kind = ExtendedFloat::Kind;
    switch (x.kind) {
    case Kind::NaN:
        return std::numeric_limits<double>::quiet_NaN();
    case Kind::Infinite:
        return x.negative ? -std::numeric_limits<double>::infinity()
                          : std::numeric_limits<double>::infinity();
    case Kind::Zero:
        return x.negative ? -0.0 : 0.0;
    case Kind::Finite:
        break;
    }
    const std::uint64_t signBit = x.negative ? topBit : 0;
    const auto asDouble = [](std::uint64_t bits) {
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    };
    const std::uint64_t infinityBits = std::uint64_t{0x7FF} << 52;
    if (x.exponent > 1023)
        return asDouble(signBit | infinityBits);

    // Normal results keep 53 bits; subnormal ones fewer, down to none.
    const int kept = x.exponent >= -1022 ? 53 : x.exponent + 1075;
    // Exponent -1022 keeps 53 bits and shifts by 11; -1074 keeps one bit and shifts by 63.
    const int shift = 64 - kept;
    std::uint64_t mantissa = 0;
    if (shift <= 63) {
        mantissa = x.significand >> shift;
        const std::uint64_t rest = x.significand & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (rest > half || (rest == half && (mantissa & 1) != 0))
            ++mantissa;
    } else if (shift == 64) {
        // The value is at least half the smallest subnormal and less than the whole; exactly half
        // is a tie and goes to zero. Larger shifts leave the mantissa at 0.
        mantissa = x.significand > topBit ? 1 : 0;
    }
    if (x.exponent < -1022) // a carry into bit 52 lands exactly on the smallest normal
        return asDouble(signBit | mantissa);

    std::int64_t exponent = x.exponent;
    // Rounding up 53 one bits gives 2^53, so the exponent moves up by one; from exponent 1023 this
    // carries the value to infinity.
    if (mantissa == (std::uint64_t{1} << 53)) {
        mantissa >>= 1;
        ++exponent;
    }
    if (exponent > 1023)
        return asDouble(signBit | infinityBits);
    const auto biased = static_cast<std::uint64_t>(exponent + 1023);
    return asDouble(signBit | (biased << 52) | (mantissa & ((std::uint64_t{1} << 52) - 1)));
}

std::uint64_t roundToInteger(const ExtendedFloat& x) {
    if (x.kind != ExtendedFloat::Kind::Finite || x.exponent < -1)
        return 0;
    if (x.exponent >= 63)
        return x.significand;
    // The value is at least one half and below 1; exactly one half is a tie and goes to the even
    // 0.
    if (x.exponent == -1)
        return x.significand > topBit ? 1 : 0;
    // 2.5 has exponent 1, so the low 62 bits are fraction: integer is 2, rest equals half, and the
    // even 2 stays. In the same way 3.5 becomes 4.
    const int shift = 63 - x.exponent;
    std::uint64_t integer = x.significand >> shift;
    const std::uint64_t rest = x.significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (integer & 1) != 0))
        ++integer;
    return integer;
}

} // namespace zumetra
