// SPDX-License-Identifier: MIT
#include "core/FactorText.h"

#include "core/NumberText.h"
#include "quantities/Quantities.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace zumetra {
namespace {

struct FactorCase {
    const char* name;
    double factor;
    const char* text;
};

void PrintTo(const FactorCase& c, std::ostream* os) {
    *os << c.name;
}

class ShortestDecimalTable : public testing::TestWithParam<FactorCase> {};

TEST_P(ShortestDecimalTable, WritesTheTablesDecimal) {
    EXPECT_EQ(shortestDecimal(GetParam().factor), GetParam().text);
}

// 0.000238844 has 11 characters, as many as 2.38844e-04, so the fixed form wins; 2.77778e-07 is
// shorter than its fixed form. The exponent is then written without plus or leading zero: E-7,
// E22. The last value is the next double after 1 and takes all 17 digits to tell apart.
INSTANTIATE_TEST_SUITE_P(
    Factors, ShortestDecimalTable,
    testing::Values(FactorCase{"plain", 0.03937, "0.03937"}, FactorCase{"integer", 1000, "1000"},
                    FactorCase{"one", 1, "1"},
                    FactorCase{"fixed_when_as_short", 0.000238844, "0.000238844"},
                    FactorCase{"negative_exponent", 2.77778e-07, "2.77778E-7"},
                    FactorCase{"two_digit_exponent", 1.01972e-15, "1.01972E-15"},
                    FactorCase{"positive_exponent", 1e22, "1E22"},
                    FactorCase{"three_digit_exponent", 1.5e300, "1.5E300"},
                    FactorCase{"nearest_double_not_its_binary_value", 0.1, "0.1"},
                    FactorCase{"seventeen_digits", 0x1.0000000000001p0, "1.0000000000000002"}),
    [](const testing::TestParamInfo<FactorCase>& info) { return std::string(info.param.name); });

// The three keys look the pair up in the program's own tables, so a renamed key fails the lookup
// before any text is compared.
struct PairCase {
    const char* suffix;
    const char* from;
    const char* to;
    const char* text;
};

void PrintTo(const PairCase& c, std::ostream* os) {
    *os << c.suffix << ' ' << c.from << ' ' << c.to;
}

class FactorTextOfPair : public testing::TestWithParam<PairCase> {};

TEST_P(FactorTextOfPair, IsTheTablesFactorOrFormula) {
    const QuantityTable* table = findQuantity(GetParam().suffix);
    ASSERT_NE(table, nullptr);
    const PairFactor* pair = findPair(*table, GetParam().from, GetParam().to);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(factorText(*pair), GetParam().text);
}

// Temperatures with an offset give a formula in x, the typed number. An offset taken off before
// the multiplication needs parentheses: for 273 Kelvin, (x - 273) * 1.8 + 32 is 32.
INSTANTIATE_TEST_SUITE_P(
    Pairs, FactorTextOfPair,
    testing::Values(PairCase{"D", "MM", "Palec", "0.03937"},
                    PairCase{"E", "Joule", "KWh", "2.77778E-7"},
                    PairCase{"RO", "BA", "KgL", "1.388"}, PairCase{"RO", "NM", "MKT", "0.82"},
                    PairCase{"T", "Celzius", "Kelvin", "x + 273"},
                    PairCase{"T", "Kelvin", "Celzius", "x - 273"},
                    PairCase{"T", "Celzius", "Reaumur", "x * 0.8"},
                    PairCase{"T", "Celzius", "Fahrenheit", "x * 1.8 + 32"},
                    PairCase{"T", "Kelvin", "Fahrenheit", "(x - 273) * 1.8 + 32"},
                    PairCase{"T", "Fahrenheit", "Kelvin", "(x - 32) * 0.555555 + 273"}),
    [](const testing::TestParamInfo<PairCase>& info) {
        return std::string(info.param.suffix) + '_' + info.param.from + '_' + info.param.to;
    });

TEST(FactorText, NoPairForAnUnpermittedOrUnknownPair) {
    // Both keys exist here, but no pair leads from a unit to itself; the next key exists nowhere.
    // Either way the answer is null, which callers must check.
    EXPECT_EQ(findPair(lengthTable, "MM", "MM"), nullptr);
    EXPECT_EQ(findPair(lengthTable, "MM", "Nothing"), nullptr);
}

// Comparing bits is stricter than ==, which takes 0.0 and -0.0 as equal.
std::uint64_t bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// "0.03937" and "3.937E-2" both have four, "1000" one.
std::size_t significantDigits(const std::string& text) {
    // Without an E, find gives npos and substr the whole text. 0.03937 becomes 003937, whose first
    // and last nonzero digits are at 2 and 5: 5 + 1 - 2 = 4. The text must have no sign, as a
    // minus would count as a digit.
    std::string digits = text.substr(0, text.find('E'));
    std::erase(digits, '.');
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? 0 : digits.find_last_not_of('0') + 1 - first;
}

// Every stored factor: the text reads back, by the program's own reading, as the very double,
// and no shorter %g text does.
TEST(FactorText, EveryFactorReadsBackAsItsDoubleAndIsShortest) {
    for (const QuantityTable* table : allQuantities()) {
        for (const PairFactor& pair : table->pairs) {
            // A pair with a formula has a text that is no plain number to read back.
            if (!pair.formula.empty())
                continue;
            SCOPED_TRACE(std::string(table->suffix) + ' ' + std::string(pair.from) + ' ' +
                         std::string(pair.to));
            const std::string text = factorText(pair);
            const Result<double, ParseError> read = parseNumber(text);
            ASSERT_TRUE(read.ok()) << text;
            EXPECT_EQ(bits(read.value()), bits(pair.factor)) << text;
            // Finds the fewest digits with which %g still reads back as the factor: 1000 needs
            // one, as 1e+03. 17 digits are enough for any double, so the loop ends there without
            // trying, and `digits` is declared outside to outlive it.
            int digits = 1;
            for (char shorter[40]; digits < 17; ++digits) {
                std::snprintf(shorter, sizeof shorter, "%.*g", digits, pair.factor);
                if (std::strtod(shorter, nullptr) == pair.factor)
                    break;
            }
            EXPECT_EQ(significantDigits(text), static_cast<std::size_t>(digits)) << text;
        }
    }
}

} // namespace
} // namespace zumetra
