// SPDX-License-Identifier: MIT
#include "cli/CliConversion.h"

#include "quantities/Quantities.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace zumetra {
namespace {

struct BatchCase {
    const char* name;
    std::string line;
    std::string answer;
};

void PrintTo(const BatchCase& c, std::ostream* os) {
    *os << c.name;
}

class BatchLines : public testing::TestWithParam<BatchCase> {};

TEST_P(BatchLines, AnswerAsTheWindowWould) {
    EXPECT_EQ(answerBatchLine(GetParam().line), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, BatchLines,
    testing::Values(BatchCase{"Syntax", "D\tMM\tPalec\t1,5", "!syntax"},
                    BatchCase{"EmptyValue", "D\tMM\tPalec\t", "!syntax"},
                    BatchCase{"TabInValue", "D\tMM\tPalec\t1\t2", "!syntax"},
                    BatchCase{"OverflowOfInput", "D\tMM\tPalec\t1e400", "!overflow"},
                    BatchCase{"OverflowOfProduct", "D\tKM\tStopa\t1e305", "!overflow"},
                    BatchCase{"OverflowOfFormula", "T\tReaumur\tFahrenheit\t1e308", "!overflow"},
                    BatchCase{"PairNotOffered", "D\tMM\tCM\tabc", "!pair"},
                    BatchCase{"UnknownQuantity", "X\tMM\tPalec\t1", "!pair"},
                    BatchCase{"UnknownUnit", "D\tmmm\tPalec\t1", "!pair"},
                    BatchCase{"Symbols", "D\tmm\tin\t1", "0.03937\t1  milimeter = 0.03937 palec"},
                    BatchCase{"QuantityByName", "dlzka\tmeter\tstopa\t2",
                              "6.56168\t2  meter = 6.56168 stopa"},
                    BatchCase{"AmbiguousUnit", "O\tgalon\tl\t1", "!pair"},
                    BatchCase{"WordOfOneUnit", "P\tpalec\tm2\t1", "!pair"},
                    BatchCase{"NumberAsTheWindowReadsIt", "D\tmm\tin\t 1e3",
                              "39.37\t 1e3  "
                              "milimeter = 39.37 palec"},
                    BatchCase{"TooFewFields", "D\tMM\tPalec", "!pair"},
                    BatchCase{"Empty", "", "!pair"},
                    BatchCase{"InvalidUtf8", "D\tMM\tPalec\t\xff\xfe", "!syntax"}),
    [](const testing::TestParamInfo<BatchCase>& info) { return std::string(info.param.name); });

TEST(CliConversion, PairProblemNamesThePermittedTargets) {
    const auto conversion = convert("D", "KM", "Palec", "1");
    ASSERT_FALSE(conversion.ok());
    EXPECT_EQ(conversion.error().kind, CliProblem::Kind::Pair);
    EXPECT_NE(conversion.error().text.find("Stopa, Yard, Mila, NMila"), std::string::npos)
        << conversion.error().text;
}

// The usage text names every quantity in button order, in lines that fit a terminal.
TEST(CliUsage, NamesEveryQuantityInButtonOrder) {
    const std::string usage = usageText();
    const std::string opening = "QUANTITY is a window suffix: ";
    const std::size_t start = usage.find(opening);
    ASSERT_NE(start, std::string::npos);
    const std::size_t end = usage.find(").\n", start);
    ASSERT_NE(end, std::string::npos);
    std::istringstream lines(usage.substr(start, end + 2 - start));
    std::string sentence;
    for (std::string line; std::getline(lines, line);) {
        const auto characters = std::count_if(line.begin(), line.end(), [](char byte) {
            return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        });
        EXPECT_LT(characters, 80) << line;
        sentence += (sentence.empty() ? "" : " ") + line;
    }
    std::string expected = opening;
    for (const QuantityTable* table : quantitiesInButtonOrder())
        expected += std::string(table->suffix) + " (" + quantityName(*table) + "), ";
    expected.replace(expected.size() - 2, 2, ".");
    EXPECT_EQ(sentence, expected);
}

struct CapitalCase {
    const char* caption;
    const char* name;
};

class QuantityNames : public testing::TestWithParam<CapitalCase> {};

// A caption may start with any Slovak capital; the name starts with its small letter.
TEST_P(QuantityNames, StartWithASmallLetter) {
    QuantityTable table{};
    table.caption = GetParam().caption;
    EXPECT_EQ(quantityName(table), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, QuantityNames,
    testing::Values(CapitalCase{" Dĺžka", "dĺžka"}, CapitalCase{" Čas", "čas"},
                    CapitalCase{" Ťah", "ťah"}, CapitalCase{" Ľad", "ľad"},
                    CapitalCase{" Ďalšie", "ďalšie"}, CapitalCase{" Žiarenie", "žiarenie"},
                    CapitalCase{" Šírka", "šírka"}, CapitalCase{" Ňufák", "ňufák"},
                    CapitalCase{" Ŕ", "ŕ"}, CapitalCase{" Ĺ", "ĺ"}, CapitalCase{" Ústie", "ústie"},
                    CapitalCase{" Ýb", "ýb"}, CapitalCase{" Ó", "ó"}, CapitalCase{" Ôsmy", "ôsmy"},
                    CapitalCase{" Ä", "ä"}, CapitalCase{" Éter", "éter"}, CapitalCase{" Íl", "íl"},
                    CapitalCase{" Rôzne", "rôzne"}, CapitalCase{" čas", "čas"}));

} // namespace
} // namespace zumetra
