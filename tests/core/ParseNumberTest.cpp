// SPDX-License-Identifier: MIT
#include "core/NumberText.h"

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace zumetra {
namespace {

// What a text reads as, as the tables below name it.
enum class Outcome { Value, Syntax, Overflow };

// Folds a parse result into the three outcomes the tables use. An error other than Syntax counts
// as Overflow, so a further ParseError value would pass as Overflow here until it gets its own
// branch.
Outcome outcomeOf(const Result<double, ParseError>& parsed) {
    if (parsed.ok())
        return Outcome::Value;
    return parsed.error() == ParseError::Syntax ? Outcome::Syntax : Outcome::Overflow;
}

// The value is compared only when the outcome is Value; failure rows carry a 0 that is never read.
// The text is an owning string because some rows are joined from thousands of zeros at run time.
struct ParseCase {
    const char* name;
    std::string text;
    Outcome outcome;
    double value;
};

// GoogleTest finds this through the argument's namespace and prints the short name in place of the
// text, which in one row runs past 11,000 characters.
void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr double inf = std::numeric_limits<double>::infinity();

class ParseNumberTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTable, GivesOutcomeAndExactValue) {
    const ParseCase& c = GetParam();
    const auto parsed = parseNumber(c.text);
    // Asserted first, so that value() is read only from a parse that succeeded.
    ASSERT_EQ(outcomeOf(parsed), c.outcome);
    if (c.outcome != Outcome::Value)
        return;
    // Zero equals minus zero under ==, so the sign needs its own check: "-0" and "-." must give
    // minus zero. It also tells the two infinities apart, which the isinf branch does not.
    EXPECT_EQ(std::signbit(parsed.value()), std::signbit(c.value));
    if (std::isinf(c.value))
        EXPECT_TRUE(std::isinf(parsed.value()));
    else
        EXPECT_EQ(parsed.value(), c.value);
}

// Very large exponents follow rules of their own, apart from the real value. 1e400 is an overflow
// failure, yet 1e5200 is accepted as infinity. Decimals are subtracted from the exponent first:
// 0.001e5121 counts as 5121 - 3 = 5118 and stays an overflow. In the other direction, 1 followed
// by 6000 zeros and e-5120 is really 1e880 but reads as 0, because integer digits are not counted.
// Zeros closing the fraction are ignored by the zero rule but still count for the infinity rule:
// 1.0000000000e5125 counts as 5115.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ParseNumberTable,
    testing::Values(
        ParseCase{"Plain", "5", Outcome::Value, 5},
        ParseCase{"LeadingBlank", " 5", Outcome::Value, 5},
        ParseCase{"ManyLeadingBlanks", "    5", Outcome::Value, 5},
        ParseCase{"TrailingBlank", "5 ", Outcome::Syntax, 0},
        ParseCase{"PlusSign", "+5", Outcome::Value, 5},
        ParseCase{"MinusSign", "-5", Outcome::Value, -5},
        ParseCase{"LeadingPoint", ".5", Outcome::Value, 0.5},
        ParseCase{"TrailingPoint", "5.", Outcome::Value, 5},
        ParseCase{"LonePoint", ".", Outcome::Value, 0},
        ParseCase{"MinusPoint", "-.", Outcome::Value, -0.0},
        ParseCase{"MinusZero", "-0", Outcome::Value, -0.0},
        ParseCase{"ExponentOnly", "e5", Outcome::Value, 0},
        ParseCase{"MinusPointExponent", "-.e2", Outcome::Value, -0.0},
        ParseCase{"Exponent", "1e3", Outcome::Value, 1000},
        ParseCase{"CapitalNegativeExponent", "1E-3", Outcome::Value, 0.001},
        ParseCase{"PositiveExponent", "1e+3", Outcome::Value, 1000},
        ParseCase{"ExponentWithoutDigits", "1e", Outcome::Syntax, 0},
        ParseCase{"ExponentSignWithoutDigits", "1e+", Outcome::Syntax, 0},
        ParseCase{"DecimalComma", "1,5", Outcome::Syntax, 0},
        ParseCase{"Empty", "", Outcome::Syntax, 0},
        ParseCase{"SingleBlank", " ", Outcome::Syntax, 0},
        ParseCase{"LoneMinus", "-", Outcome::Syntax, 0},
        ParseCase{"LonePlusAfterBlanks", "  +", Outcome::Syntax, 0},
        ParseCase{"BlankAfterSign", "- 5", Outcome::Syntax, 0},
        ParseCase{"DoubleSign", "--5", Outcome::Syntax, 0},
        ParseCase{"TwoPoints", "1.2.3", Outcome::Syntax, 0},
        ParseCase{"LeadingTab", "\t5", Outcome::Syntax, 0},
        ParseCase{"TrailingTab", "5\t", Outcome::Syntax, 0},
        ParseCase{"Hexadecimal", "0x10", Outcome::Syntax, 0},
        ParseCase{"TrailingLetters", "12abc", Outcome::Syntax, 0},
        ParseCase{"ThousandsSeparator", "1 000", Outcome::Syntax, 0},
        ParseCase{"Infinity word", "inf", Outcome::Syntax, 0},
        ParseCase{"NanWord", "nan", Outcome::Syntax, 0},
        ParseCase{"NonAsciiDigit", "\xd9\xa3", Outcome::Syntax, 0},
        ParseCase{"Overflow", "1e400", Outcome::Overflow, 0},
        ParseCase{"NegativeOverflow", "-1e400", Outcome::Overflow, 0},
        ParseCase{"Infinite", "1e5200", Outcome::Value, inf},
        ParseCase{"MinusInfinite", "-1e5200", Outcome::Value, -inf},
        ParseCase{"ZeroWithHugeExponent", "0e5200", Outcome::Value, 0},
        ParseCase{"Underflow", "1e-400", Outcome::Value, 0},
        ParseCase{"NegativeUnderflow", "-1e-400", Outcome::Value, -0.0},
        ParseCase{"Subnormal", "4.9406564584124654e-324", Outcome::Value, 0x1p-1074},
        ParseCase{"HalfSmallestSubnormalTiesToZero", "2.4703282292062327e-324", Outcome::Value, 0},
        ParseCase{"LargestDouble", "1.7976931348623157e308", Outcome::Value,
                  std::numeric_limits<double>::max()},
        ParseCase{"HalfUlpAboveLargestOverflows", "1.7976931348623158079372897141e308",
                  Outcome::Overflow, 0},
        ParseCase{"JustBelowHalfUlpAboveLargest", "1.7976931348623158e308", Outcome::Value,
                  std::numeric_limits<double>::max()},
        // The exponent test counts only digits after the point, so these cross the limit
        // differently from their values.
        ParseCase{"ExponentLimitCountsFractionDigits", "0.001e5121", Outcome::Overflow, 0},
        ParseCase{"ExponentLimitIgnoresIntegerDigits", "10e5119", Outcome::Overflow, 0},
        ParseCase{"LongFractionReadsAsZero", "0." + std::string(5119, '0') + "1", Outcome::Value,
                  0},
        // Zeros closing the fraction are left out of the zero rule, and only there.
        ParseCase{"ClosingZerosKeepTheValue", "1." + std::string(5120, '0'), Outcome::Value, 1},
        ParseCase{"ClosingZerosBeforeExponent", "1." + std::string(6000, '0') + "e5",
                  Outcome::Value, 100000},
        ParseCase{"ClosingZerosKeepSignAndDigits", "-2.5" + std::string(6000, '0'), Outcome::Value,
                  -2.5},
        ParseCase{"ClosingZerosOfSubnormal",
                  "4.9406564584124654" + std::string(6000, '0') + "e-324", Outcome::Value,
                  0x1p-1074},
        ParseCase{"ClosingZerosThenUnderflow", "1." + std::string(6000, '0') + "e-400",
                  Outcome::Value, 0},
        ParseCase{"ClosingZerosThenZeroRule", "-1." + std::string(6000, '0') + "e-5120",
                  Outcome::Value, -0.0},
        ParseCase{"InnerZerosStillCount",
                  "0." + std::string(5119, '0') + "1" + std::string(6000, '0'), Outcome::Value, 0},
        ParseCase{"AllZeroLongFraction", "0." + std::string(6000, '0'), Outcome::Value, 0},
        ParseCase{"IntegerZerosStillCount", "1" + std::string(6000, '0') + "e-5120", Outcome::Value,
                  0},
        ParseCase{"InfinityRuleKeepsWrittenExponent", "1." + std::string(10, '0') + "e5125",
                  Outcome::Overflow, 0},
        ParseCase{"ClosingZerosThenOverflow", "1." + std::string(6000, '0') + "e400",
                  Outcome::Overflow, 0},
        ParseCase{"CorrectlyRoundedTie", "9007199254740993", Outcome::Value, 9007199254740992.0},
        ParseCase{"CorrectlyRoundedAboveTie", "9007199254740993.0000000001", Outcome::Value,
                  9007199254740994.0}),
    [](const testing::TestParamInfo<ParseCase>& info) {
        // GoogleTest wants letters, digits and underscores in a test name, so the blank in
        // "Infinity word" becomes an underscore.
        std::string name = info.param.name;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return name;
    });

// There is no exponent here, so the infinity rule does not apply: the value, near 1e100000, is far
// above the largest double and must fail as an overflow.
TEST(ParseNumberHostile, HundredThousandDigitsOverflow) {
    EXPECT_EQ(outcomeOf(parseNumber(std::string(100'000, '9'))), Outcome::Overflow);
}

// The zero rule looks only at the exponent and the count of decimals up to the last nonzero one.
TEST(ParseNumberHostile, HundredThousandClosingZerosKeepTheValue) {
    const auto parsed = parseNumber("-1." + std::string(100'000, '0'));
    ASSERT_EQ(outcomeOf(parsed), Outcome::Value);
    EXPECT_EQ(parsed.value(), -1.0);
}

// One nonzero digit after the zeros makes all 100,001 decimals count, so the text reads as minus
// zero although its value lies next to -1. The sign is checked apart, since 0.0 equals -0.0.
TEST(ParseNumberHostile, HundredThousandDecimalsReadAsZero) {
    const auto parsed = parseNumber("-1." + std::string(100'000, '0') + "1");
    ASSERT_EQ(outcomeOf(parsed), Outcome::Value);
    EXPECT_EQ(parsed.value(), 0.0);
    EXPECT_TRUE(std::signbit(parsed.value()));
}

// Twenty nines do not fit a 64-bit integer, and an exponent that wrapped round could land
// anywhere. It has to stay huge with its sign: infinity upwards, zero downwards, and a zero
// mantissa still a value.
TEST(ParseNumberHostile, HugeExponentsSaturate) {
    EXPECT_TRUE(std::isinf(parseNumber("1e99999999999999999999").value()));
    EXPECT_EQ(parseNumber("1e-99999999999999999999").value(), 0.0);
    EXPECT_EQ(outcomeOf(parseNumber("-0e99999999999999999999")), Outcome::Value);
}

// The length is passed so that the zero byte stays in the string, where it must fail instead of
// ending the text. The second literal is split because \05 would be one octal escape.
TEST(ParseNumberHostile, EmbeddedNulIsASyntaxFailure) {
    EXPECT_EQ(outcomeOf(parseNumber(std::string("5\0", 2))), Outcome::Syntax);
    EXPECT_EQ(outcomeOf(parseNumber(std::string("\0"
                                                "5",
                                                2))),
              Outcome::Syntax);
}

// A number text within the grammar that strtod reads too: at least one mantissa digit, an
// exponent that keeps every text clear of the infinity and zero rules, sometimes a long run of
// zeros closing the fraction.
std::string randomNumberText(std::mt19937_64& random) {
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    std::string text(static_cast<std::size_t>(pick(0, 2)), ' ');
    const auto appendSign = [&] {
        if (const int sign = pick(0, 2); sign != 0)
            text += sign == 1 ? '+' : '-';
    };
    appendSign();
    const auto appendDigits = [&](int count) {
        // Zeros come up in about one digit of three (1/4 + 3/4 x 1/10), which gives more leading,
        // inner and closing zeros to read.
        for (int i = 0; i < count; ++i)
            text += static_cast<char>('0' + (pick(0, 3) == 0 ? 0 : pick(0, 9)));
    };
    const std::size_t mantissaBegin = text.size();
    appendDigits(pick(0, 20));
    if (pick(0, 1) == 1) {
        text += '.';
        appendDigits(pick(0, 20));
        // About one text in 200 gets this run. With 5120 zeros or more it would trip the zero rule
        // if closing zeros were counted.
        if (pick(0, 99) == 0)
            text.append(static_cast<std::size_t>(pick(5120, 6000)), '0');
    }
    // Without a mantissa digit the two readers differ: parseNumber takes a lone point as 0, while
    // strtod rejects it. A lone point thus becomes a text such as .7, and an empty mantissa
    // becomes 7.
    if (text.find_first_of("0123456789", mantissaBegin) == std::string::npos)
        text += static_cast<char>('0' + pick(0, 9));
    if (pick(0, 1) == 1) {
        text += pick(0, 1) == 1 ? 'e' : 'E';
        appendSign();
        // Up to 400 either way passes the range of a double, so overflow and underflow both occur,
        // yet it stays far from the exponents in the thousands that the special rules act on.
        text += std::to_string(pick(0, 400));
    }
    return text;
}

// Both read correctly rounded, so wherever the exponent rules do not decide they agree bit for
// bit, and strtod's infinity is exactly the overflow failure.
TEST(ParseNumberDifferential, AgreesWithStrtodOnSeededRandomTexts) {
    // strtod follows the locale's decimal mark, so with a comma in force it would stop at the
    // point and the comparison would mean nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ".");
    std::mt19937_64 random(20261215);
    for (int i = 0; i < 300'000; ++i) {
        const std::string text = randomNumberText(random);
        char* end = nullptr;
        const double expected = std::strtod(text.c_str(), &end);
        // Shows that strtod took the whole text; otherwise its value would belong to a prefix.
        ASSERT_EQ(end, text.c_str() + text.size()) << text;
        const auto parsed = parseNumber(text);
        // The texts never spell out infinity, so an infinite result means the value was out of
        // range.
        if (std::isinf(expected)) {
            ASSERT_EQ(outcomeOf(parsed), Outcome::Overflow) << text;
            continue;
        }
        ASSERT_EQ(outcomeOf(parsed), Outcome::Value) << text;
        // Compared as bits so that minus zero and zero count as different, which == would miss.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(parsed.value()),
                  std::bit_cast<std::uint64_t>(expected))
            << text;
    }
}

TEST(ParseNumberLocale, DecimalCommaLocaleChangesNothing) {
    // Linux's names, then Windows' own.
    const char* locales[] = {"de_DE.UTF-8", "sk_SK.UTF-8",          "fr_FR.UTF-8",
                             "cs_CZ.UTF-8", "Slovak_Slovakia.1250", "German_Germany.1252"};
    const char* chosen = nullptr;
    for (const char* name : locales) {
        // setlocale returns null and changes nothing when a locale is not installed, so the first
        // hit is the one in force.
        if (std::setlocale(LC_ALL, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    const auto point = parseNumber("1.5");
    const auto comma = parseNumber("1,5");
    // Put back before the checks, because the locale is global to the process and the strtod
    // comparison needs a point.
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(outcomeOf(point), Outcome::Value);
    EXPECT_EQ(point.value(), 1.5);
    EXPECT_EQ(outcomeOf(comma), Outcome::Syntax);
}

} // namespace
} // namespace zumetra
