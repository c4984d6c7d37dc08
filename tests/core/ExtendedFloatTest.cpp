// SPDX-License-Identifier: MIT
// The software arithmetic against the x87 80-bit unit, which rounds to the same 64-bit
// significand in hardware: every operation and the whole result text must agree bit for bit.
#include "core/ExtendedFloat.h"

#include "core/NumberText.h"
#include "support/X87Reference.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace zumetra {
namespace {

#if LDBL_MANT_DIG == 64

// Checks the software floating point against the host's long double by turning each hardware
// result into the software's kind, sign, exponent and significand and matching these one by one. A
// seeded source feeds the same doubles to both sides, and the result text is compared with a
// reference formatter in the same way. These tests compile only where long double has a 64-bit
// significand; elsewhere one skipped test takes their place. The last two tests use chosen values
// with known answers and do not need the hardware format.
ExtendedFloat fromLongDouble(long double x) {
    ExtendedFloat e;
    if (std::isnan(x)) {
        e.kind = ExtendedFloat::Kind::NaN;
        return e;
    }
    // signbit also sees the sign of -0.0, which a comparison with zero would miss. It is read
    // before the kind is chosen, so zeros and infinities carry their sign too.
    e.negative = std::signbit(x);
    if (std::isinf(x)) {
        e.kind = ExtendedFloat::Kind::Infinite;
    } else if (x == 0) {
        e.kind = ExtendedFloat::Kind::Zero;
    } else {
        int exponent = 0;
        const long double fraction = std::frexp(std::fabs(x), &exponent); // in [0.5, 1)
        e.kind = ExtendedFloat::Kind::Finite;
        // frexp puts the leading bit just below the point, while the software format counts from
        // the leading bit itself. 1.0 comes back as 0.5 with exponent 1, so it is stored as
        // exponent 0 and significand 2^63.
        e.exponent = exponent - 1;
        // Scaling by 2^64 gives a whole number from 2^63 up to 2^64 - 1, so the cast drops no
        // bits.
        e.significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    }
    return e;
}

void expectSame(const ExtendedFloat& software, long double hardware, const char* what, double a,
                double b) {
    const ExtendedFloat expected = fromLongDouble(hardware);
    ASSERT_EQ(software.kind, expected.kind) << what << " " << a << " " << b;
    // For a NaN only the kind has to agree; its sign is not compared.
    if (software.kind == ExtendedFloat::Kind::NaN)
        return;
    ASSERT_EQ(software.negative, expected.negative) << what << " " << a << " " << b;
    if (software.kind != ExtendedFloat::Kind::Finite)
        return;
    ASSERT_EQ(software.exponent, expected.exponent) << what << " " << a << " " << b;
    ASSERT_EQ(software.significand, expected.significand) << what << " " << a << " " << b;
}

// Doubles from every corner: arbitrary bit patterns, subnormals, huge values, values whose
// seventh decimal sits on a tie, and small integers.
class DoubleSource {
public:
    explicit DoubleSource(std::uint64_t seed) : engine_(seed) {}

    // The low three bits of one draw choose the kind of value. Remainders 4 to 7 keep the raw
    // pattern, so about half of the results are arbitrary doubles.
    double next() {
        std::uint64_t bits = engine_();
        double x = 0;
        switch (bits % 8) {
        case 0: // subnormal
            // Clearing the eleven exponent bits keeps the sign and the fraction, which leaves a
            // subnormal, or a zero if the fraction is zero too.
            bits &= 0x800F'FFFF'FFFF'FFFFULL;
            break;
        case 1: { // 2^120 and above
            // 1143 is the exponent bias 1023 plus 120. 2046 is the largest exponent field of a
            // finite double, so no infinity or NaN is built here.
            const std::uint64_t exponent = 1143 + (engine_() % (2046 - 1143 + 1));
            bits = (bits & 0x800F'FFFF'FFFF'FFFFULL) | (exponent << 52);
            break;
        }
        case 2: { // a tie at the seventh decimal, read as the nearest double
            const auto micro = static_cast<std::int64_t>(engine_() % 20'000'000'000ULL);
            // Adding a half to a count of millionths puts a 5 in the seventh decimal: 1 becomes
            // 1.5 / 1e6 = 0.0000015.
            x = (static_cast<double>(micro) + 0.5) / 1e6;
            // The sign comes from bit 4 because the low three bits are fixed by the choice of this
            // case.
            return (bits & 16) != 0 ? -x : x;
        }
        case 3: // small integers and simple fractions
            x = static_cast<double>(static_cast<std::int64_t>(engine_() % 2'000'001) - 1'000'000) /
                static_cast<double>(1 + engine_() % 1000);
            return x;
        default:
            break;
        }
        std::memcpy(&x, &bits, sizeof x);
        // A raw pattern with all exponent bits set is a NaN here, since its low bits are not all
        // zero. With 1.0 in its place, every value handed out is finite.
        if (std::isnan(x))
            return 1.0;
        return x;
    }

private:
    std::mt19937_64 engine_;
};

constexpr int sampleCount = 1'000'000;

TEST(ExtendedFloatDifferential, ArithmeticMatchesX87) {
    DoubleSource source(20261215);
    for (int i = 0; i < sampleCount; ++i) {
        const double a = source.next();
        const double b = source.next();
        const ExtendedFloat ea = ExtendedFloat::fromDouble(a);
        const ExtendedFloat eb = ExtendedFloat::fromDouble(b);
        const long double la = a;
        const long double lb = b;
        expectSame(ea * eb, la * lb, "mul", a, b);
        expectSame(ea / eb, la / lb, "div", a, b);
        expectSame(ea + eb, la + lb, "add", a, b);
        expectSame(ea - eb, la - lb, "sub", a, b);
        // Products and quotients exercise rounding to double from the full extended range.
        const long double product = la * lb;
        const long double quotient = la / lb;
        // The value is rounded twice, to 64 bits by the multiplication and to 53 by this cast. The
        // software result must go through the same two steps to match.
        const double roundedProduct = static_cast<double>(product);
        const double roundedQuotient = static_cast<double>(quotient);
        const double softProduct = toDouble(ea * eb);
        const double softQuotient = toDouble(ea / eb);
        if (!std::isnan(roundedProduct)) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(softProduct),
                      std::bit_cast<std::uint64_t>(roundedProduct))
                << a << " * " << b;
        }
        // 0 / 0 gives a NaN, for which bit equality means nothing. Signed zeros and infinities do
        // go through the bit comparison.
        if (!std::isnan(roundedQuotient)) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(softQuotient),
                      std::bit_cast<std::uint64_t>(roundedQuotient))
                << a << " / " << b;
        }
        // A fatal assertion inside expectSame leaves only that helper. Without this check the loop
        // would carry on through the remaining samples after a mismatch.
        if (HasFailure())
            return;
    }
}

TEST(ExtendedFloatDifferential, DecimalConstantsAndPowersMatchStrtold) {
    for (const char* constant :
         {"1.8", "0.8", "0.555555", "0.444444", "1.25", "2.25", "-273", "32"})
        expectSame(ExtendedFloat::fromDecimal(constant), std::strtold(constant, nullptr), constant,
                   0, 0);
    // 1e27 is the last power that fits 64 significant bits exactly, so rounding matters from 1e28
    // on. Powers above 1e308 lie beyond the range of double.
    for (int power = 0; power <= 400; ++power) {
        const std::string text = "1e" + std::to_string(power);
        expectSame(ExtendedFloat::powerOfTen(power), std::strtold(text.c_str(), nullptr),
                   text.c_str(), 0, 0);
    }
}

TEST(ExtendedFloatDifferential, FormatResultMatchesX87Steps) {
    DoubleSource source(7);
    for (int i = 0; i < sampleCount; ++i) {
        const double x = source.next();
        ASSERT_EQ(formatResult(x), reference::referenceFormat(x)) << std::hexfloat << x;
    }
}

#else

TEST(ExtendedFloatDifferential, NeedsX87LongDouble) {
    GTEST_SKIP() << "long double is not the 80-bit format here";
}

#endif

TEST(ExtendedFloat, ToDoubleRoundsTiesToEvenAndOverflows) {
    // 1 + 2^-53 is a tie between 1 and 1 + 2^-52: even wins.
    const ExtendedFloat tie = ExtendedFloat::fromDouble(1.0) + ExtendedFloat::fromDouble(0x1p-53);
    EXPECT_EQ(toDouble(tie), 1.0);
    // Twice the largest double still fits the extended exponent range, so it is the conversion to
    // double that overflows.
    const ExtendedFloat aboveMax = ExtendedFloat::fromDouble(std::numeric_limits<double>::max()) *
                                   ExtendedFloat::fromDouble(2.0);
    EXPECT_TRUE(std::isinf(toDouble(aboveMax)));
    // Half of the smallest subnormal is a tie between 0 and 2^-1074 and goes to the even zero.
    // Three quarters of it lies past the tie and rounds back up.
    EXPECT_EQ(toDouble(ExtendedFloat::fromDouble(0x1p-1074) / ExtendedFloat::fromDouble(2.0)), 0.0);
    EXPECT_EQ(toDouble(ExtendedFloat::fromDouble(0x1p-1074) * ExtendedFloat::fromDouble(0.75)),
              0x1p-1074);
}

TEST(ExtendedFloat, RoundToIntegerTiesToEven) {
    EXPECT_EQ(roundToInteger(ExtendedFloat::fromDouble(2.5)), 2U);
    EXPECT_EQ(roundToInteger(ExtendedFloat::fromDouble(3.5)), 4U);
    EXPECT_EQ(roundToInteger(ExtendedFloat::fromDouble(0.5)), 0U);
    EXPECT_EQ(roundToInteger(ExtendedFloat::fromDouble(0.75)), 1U);
    // 2^63 sets the top bit of the unsigned result, so a signed 64-bit step on the way could not
    // hold it.
    EXPECT_EQ(roundToInteger(ExtendedFloat::fromDouble(0x1p63)), std::uint64_t{1} << 63);
}

} // namespace
} // namespace zumetra
