// SPDX-License-Identifier: MIT
#include "core/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace zumetra {
namespace {

// Pins the exact text written for chosen doubles. Each row holds a test name, an input and the
// expected string; the suite at the end feeds the rows to one parameterised test, which formats
// the input and compares the whole string. The rows cover signed zeros, rounding at the sixth
// decimal, long integers, the exponent form and infinities.
struct FormatCase {
    const char* name;
    double value;
    const char* text;
};

// GoogleTest finds this overload through the namespace of FormatCase, so a failure shows the row's
// name instead of its raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatResultTable : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatResultTable, WritesExactText) {
    EXPECT_EQ(formatResult(GetParam().value), GetParam().text);
}

// Rounding can carry through the whole number: 9.9999996 becomes 10.000000, and dropping the
// closing zeros and the point leaves 10. A negative value that rounds away keeps its sign, so
// -1e-9 gives -0. From 2^120 on the text has two significant digits and a four-digit exponent,
// with a blank in the sign's place for positive numbers; 9.96e40 rounds to 10.0e40 and is written
// as 1.0E+0041.
INSTANTIATE_TEST_SUITE_P(
    SixDecimals, FormatResultTable,
    testing::Values(
        FormatCase{"Zero", 0.0, "0"}, FormatCase{"NegativeZero", -0.0, "-0"},
        FormatCase{"Integer", 5.0, "5"}, FormatCase{"NegativeInteger", -5.0, "-5"},
        FormatCase{"Half", 0.5, "0.5"}, FormatCase{"TwelveAndAHalf", 12.5, "12.5"},
        FormatCase{"Thousand", 1000.0, "1000"}, FormatCase{"Thousandth", 0.001, "0.001"},
        FormatCase{"OneThird", 1.0 / 3.0, "0.333333"},
        FormatCase{"TwoThirdsRoundsUp", 2.0 / 3.0, "0.666667"},
        FormatCase{"BelowSixDecimals", 1e-7, "0"},
        FormatCase{"NegativeBelowSixDecimals", -1e-9, "-0"},
        FormatCase{"TieBelowDoubleStillRoundsUp", 5e-7, "0.000001"},
        FormatCase{"NegativeTieRoundsAway", -5e-7, "-0.000001"},
        FormatCase{"RoundingCarriesIntoNewDigit", 9.9999996, "10"},
        FormatCase{"RoundingCarriesIntoInteger", 0.9999996, "1"},
        FormatCase{"IntegerZerosKept", 1196000.0, "1196000"},
        FormatCase{"Factor", 0.03937, "0.03937"},
        FormatCase{"SixthDecimalRoundedUp", 1.0332227, "1.033223"},
        FormatCase{"TenToTheFifteen", 1e15, "1000000000000000"},
        FormatCase{"LargeFixedFormRunsOutOfDigits", 1e30, "1000000000000000020000000000000"},
        FormatCase{"LargeIntegerKeepsDigitString", 123456789012345678.0, "123456789012345680"},
        FormatCase{"Subnormal", 0x1p-1074, "0"}, FormatCase{"NegativeSubnormal", -0x1p-1074, "-0"},
        FormatCase{"JustBelowTwoToThe120", std::nextafter(0x1p120, 0.0),
                   "1329227995784915725000000000000000000"},
        FormatCase{"TwoToThe120", 0x1p120, " 1.3E+0036"},
        FormatCase{"ExponentForm", 1.5e40, " 1.5E+0040"},
        FormatCase{"NegativeExponentForm", -2.5e50, "-2.5E+0050"},
        FormatCase{"ExponentFormRoundsUp", 9.96e40, " 1.0E+0041"},
        FormatCase{"LargestDouble", std::numeric_limits<double>::max(), " 1.8E+0308"},
        FormatCase{"Infinity", std::numeric_limits<double>::infinity(), "+Inf"},
        FormatCase{"MinusInfinity", -std::numeric_limits<double>::infinity(), "-Inf"}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zumetra
