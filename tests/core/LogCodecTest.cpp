// SPDX-License-Identifier: MIT
#include "core/LogCodec.h"

#include "support/LogCodecSupport.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zumetra {
namespace {

using testing::decodedLog;
using testing::encodedLog;

// Checks how log text travels between UTF-16 with LF line ends and single-byte text with CR LF
// line ends. Two tables run literal cases, one through decodedLog and one through encodedLog, and
// the long-run test moves one special character through plain text in both directions. The last
// two tests tie uncarriedCharacters and toLogCharacters to the encoder: what they report or
// replace has to agree with what encoding turns into a question mark.
TEST(LogCodec, AllBytesInOneFileSurvive) {
    std::string bytes;
    // Starts at 0x01 because a zero byte ends the text when read, which would hide the rest. The
    // counter is an int so that it can pass 0xFF and stop.
    for (int b = 0x01; b <= 0xFF; ++b)
        bytes += static_cast<char>(b);
    std::string expected;
    // Line feed and carriage return stand three places apart in this run, so they never pair up:
    // each is its own line end and comes back as two bytes, 255 bytes in and 257 out.
    for (char c : bytes)
        expected += (c == '\r' || c == '\n') ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(encodedLog(decodedLog(bytes)), expected);
}

struct LineEndCase {
    const char* name;
    // Rows holding a zero byte need the sv suffix; a plain literal would be cut at that byte.
    std::string_view bytes;
    std::u16string_view text;
};

void PrintTo(const LineEndCase& c, std::ostream* os) {
    *os << c.name;
}

class LineEnds : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, BecomeLf) {
    EXPECT_EQ(decodedLog(GetParam().bytes), GetParam().text);
}

using namespace std::string_view_literals;

// In CrCrLfIsTwo the first CR ends a line alone and the second joins the LF. In CrBeforeNul the CR
// has ended its line before the zero byte stops the reading, so the LF behind it adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, LineEnds,
    ::testing::Values(
        LineEndCase{"CrLf", "a\r\nb\r\n", u"a\nb\n"}, LineEndCase{"LoneLf", "a\nb\n", u"a\nb\n"},
        LineEndCase{"LoneCr", "a\rb\r", u"a\nb\n"}, LineEndCase{"LfCrIsTwo", "a\n\rb", u"a\n\nb"},
        LineEndCase{"CrCrLfIsTwo", "a\r\r\nb", u"a\n\nb"},
        LineEndCase{"CrLfLfIsTwo", "a\r\n\nb", u"a\n\nb"}, LineEndCase{"LeadingLf", "\nb", u"\nb"},
        LineEndCase{"NoLineEnd", "abc", u"abc"}, LineEndCase{"Empty", "", u""},
        LineEndCase{"NulEndsText", "ab\0cd"sv, u"ab"}, LineEndCase{"NulFirst", "\0abc"sv, u""},
        LineEndCase{"CrBeforeNul", "a\r\0\nb"sv, u"a\n"}),
    [](const ::testing::TestParamInfo<LineEndCase>& info) { return std::string(info.param.name); });

struct EncodeCase {
    const char* name;
    std::u16string_view text;
    std::string_view bytes;
};

void PrintTo(const EncodeCase& c, std::ostream* os) {
    *os << c.name;
}

class Encode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Encode, GivesBytes) {
    EXPECT_EQ(encodedLog(GetParam().text), GetParam().bytes);
}

// Split literals keep a hex escape from swallowing the next letter: after \x9D an a would count as
// another digit. A zero character becomes a question mark; written as a zero byte it would end the
// text on reading.
INSTANTIATE_TEST_SUITE_P(
    Table, Encode,
    ::testing::Values(EncodeCase{"Slovak", u"Dĺžka ťaháň Ľ\n",
                                 "D\xE5\x9Eka \x9D"
                                 "ah\xE1\xF2 \xBC\r\n"},
                      EncodeCase{"EveryLineEnd", u"\n\na\n", "\r\n\r\na\r\n"},
                      EncodeCase{"EuroAndQuotes", u"€„“", "\x80\x84\x93"},
                      EncodeCase{"OutsideBecomesQuestionMark", u"añb", "a?b"},
                      EncodeCase{"SurrogatePairIsOneQuestionMark", u"a😀b", "a?b"},
                      EncodeCase{"ZeroCharacter", u"a\0b"sv, "a?b"},
                      EncodeCase{"LoneHighSurrogate",
                                 u"a\xD83D"
                                 u"b",
                                 "a?b"},
                      EncodeCase{"LoneLowSurrogate", u"\xDE00x", "?x"},
                      EncodeCase{"HighSurrogateLast", u"a\xD83D", "a?"},
                      EncodeCase{"ParagraphSeparatorEndsALine", u"a\u2029b", "a\r\nb"},
                      EncodeCase{"LineSeparatorEndsALine", u"a\u2028b", "a\r\nb"}),
    [](const ::testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.name); });

// Long plain runs are converted many characters at a time: one other character at each place
// of a long run, on either side of every block boundary, comes out as it does alone.
TEST(LogCodec, OneOtherCharacterAnywhereInALongRun) {
    constexpr std::size_t runLength = 40;
    const std::pair<std::string_view, std::u16string_view> decoded[] = {
        {"\r\n", u"\n"}, {"\r", u"\n"}, {"\n", u"\n"}, {"\xE1", u"á"}, {"\x80", u"€"}};
    for (const auto& [bytes, text] : decoded) {
        // Runs to 40 inclusive, so the character also stands first and last, 41 places in all.
        for (std::size_t at = 0; at <= runLength; ++at) {
            std::string file(runLength, 'a');
            file.insert(at, bytes);
            std::u16string expected(runLength, u'a');
            expected.insert(at, text);
            EXPECT_EQ(decodedLog(file), expected) << at;
        }
    }
    // The emoji is two units but one byte, so 42 units give 41 bytes.
    const std::pair<std::u16string_view, std::string_view> encoded[] = {
        {u"\n", "\r\n"}, {u"á", "\xE1"},      {u"ñ", "?"},         {u"😀", "?"},
        {u"\0"sv, "?"},  {u"\u2029", "\r\n"}, {u"\u2028", "\r\n"}, {u"\x7F", "\x7F"}};
    for (const auto& [text, bytes] : encoded) {
        for (std::size_t at = 0; at <= runLength; ++at) {
            std::u16string log(runLength, u'a');
            log.insert(at, text);
            std::string expected(runLength, 'a');
            expected.insert(at, bytes);
            EXPECT_EQ(encodedLog(log), expected) << at;
        }
    }
}

TEST(LogCodec, UncarriedCharactersArePlacedAndSized) {
    const std::vector<UncarriedCharacter> found =
        uncarriedCharacters(u"añ😀\t\n\u2028\u2029\u02D9\u2027\0"sv);
    ASSERT_EQ(found.size(), 4u);
    // Positions count UTF-16 units: the emoji takes 2 and 3, so U+2027 stands at 9 and the zero at
    // 10. Tab, line ends and U+02D9 are carried and not listed.
    const std::size_t expected[][2] = {{1, 1}, {2, 2}, {9, 1}, {10, 1}};
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].position, expected[i][0]) << i;
        EXPECT_EQ(found[i].length, expected[i][1]) << i;
    }
    EXPECT_EQ(toLogCharacters(u"žltý kôň ñ 😀 \xD800\n™"), u"žltý kôň ? ? ?\n™");
}

// Seeded random input: a read text is a fixed point of save-then-read and holds only what a
// file carries; replacing the uncarried characters first changes nothing in the file.
TEST(LogCodec, Idempotent) {
    std::mt19937 random(20260101);
    std::uniform_int_distribution<int> byteOf(0, 255);
    std::uniform_int_distribution<int> unitOf(0, 0xFFFF);
    for (int round = 0; round < 500; ++round) {
        std::string bytes(static_cast<std::size_t>(byteOf(random) % 64), '\0');
        for (char& c : bytes)
            c = static_cast<char>(byteOf(random));
        // Compared as text and not as bytes, because line ends are rewritten and a zero byte drops
        // what follows.
        const std::u16string text = decodedLog(bytes);
        ASSERT_EQ(decodedLog(encodedLog(text)), text);
        ASSERT_TRUE(uncarriedCharacters(text).empty());

        std::u16string units(bytes.size(), u'\0');
        // Even rounds draw from all 16-bit units, odd rounds from 0 to 255, where more units are
        // carried.
        for (char16_t& unit : units)
            unit = static_cast<char16_t>(round % 2 == 0 ? unitOf(random) : byteOf(random));
        const std::u16string subset = toLogCharacters(units);
        ASSERT_TRUE(uncarriedCharacters(subset).empty());
        ASSERT_EQ(encodedLog(subset), encodedLog(units));
    }
}

} // namespace
} // namespace zumetra
