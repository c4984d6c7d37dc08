// SPDX-License-Identifier: MIT
#include "cli/QuotedWord.h"

#include <gtest/gtest.h>
#include <string>

namespace zumetra {
namespace {

// `word` is a std::string because it may hold a zero byte. `shown` includes the surrounding
// quotes, and `quote` is the character used for them.
struct QuotingCase {
    const char* name;
    std::string word;
    char quote;
    std::string shown;
};

void PrintTo(const QuotingCase& c, std::ostream* os) {
    *os << c.name;
}

class QuotedWords : public testing::TestWithParam<QuotingCase> {};

TEST_P(QuotedWords, ShowNothingATerminalActsOn) {
    EXPECT_EQ(quotedWord(GetParam().word, GetParam().quote), GetParam().shown);
}

// Bytes that are no valid UTF-8 are written one by one in octal: a lone c3 is \303. The C1 control
// U+009B, bytes c2 9b, is valid but still becomes \302\233, while U+00A0, just past that range,
// stays. Only the chosen quote is escaped, so b' keeps its quote between double ones. The C1
// literal is split since a hex escape would take in the 2 after \x9b; the length 4 keeps the
// string from ending at its zero byte.
INSTANTIATE_TEST_SUITE_P(
    Cli, QuotedWords,
    testing::Values(
        QuotingCase{"Plain", "mm", '"', "\"mm\""},
        QuotingCase{"Slovak", "námorná míla °C", '"', "\"námorná míla °C\""},
        QuotingCase{"Empty", "", '\'', "''"},
        QuotingCase{"ClearScreen", "1\x1b[2J", '"', "\"1\\e[2J\""},
        QuotingCase{"NamedControls", "\a\b\t\n\v\f\r", '"', "\"\\a\\b\\t\\n\\v\\f\\r\""},
        QuotingCase{"OtherControls", std::string("\x00\x01\x1f\x7f", 4), '"',
                    "\"\\000\\001\\037\\177\""},
        QuotingCase{"C1Control",
                    "a\xc2\x9b"
                    "2J",
                    '"', "\"a\\302\\2332J\""},
        QuotingCase{"FirstCharacterAfterC1", "\xc2\xa0", '"', "\"\xc2\xa0\""},
        QuotingCase{"InvalidByte", "caf\xc3", '"', "\"caf\\303\""},
        QuotingCase{"StrayContinuation", "\x80x", '"', "\"\\200x\""},
        QuotingCase{"Overlong", "\xc0\xaf\xe0\x80\xaf", '"', "\"\\300\\257\\340\\200\\257\""},
        QuotingCase{"Surrogate", "\xed\xa0\x80", '"', "\"\\355\\240\\200\""},
        QuotingCase{"BeyondUnicode", "\xf4\x90\x80\x80", '"', "\"\\364\\220\\200\\200\""},
        QuotingCase{"LargestCharacter", "\xf4\x8f\xbf\xbf", '"', "\"\xf4\x8f\xbf\xbf\""},
        QuotingCase{"CutSequence", "\xe2\x82", '"', "\"\\342\\202\""},
        QuotingCase{"BackslashAndQuote", "a\\\"b'", '"', "\"a\\\\\\\"b'\""},
        QuotingCase{"SingleQuote", "it's", '\'', "'it\\'s'"}),
    [](const testing::TestParamInfo<QuotingCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace zumetra
